#pragma once

// The messages of an empty correction field, shown by the correction buttons
// and by the configuration write.
inline constexpr const char *ZpravaChybiKorekcePV = "Je nutno vyplnit hodnotu korekce PV.";
inline constexpr const char *ZpravaChybiParazitniOdpor = "Je nutno vyplnit hodnotu parazitniho odporu.";
