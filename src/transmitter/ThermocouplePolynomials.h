#pragma once

// The fixed polynomials that a thermocouple input needs in the transmitter: the
// cold-junction sensor's temperature in °C from its resistance in Ω (a Pt100
// curve), and each thermocouple's EMF in V from the temperature in °C.

// The cold-junction polynomial to 175 and 176, then, when NazevVstupu names one
// of the nine thermocouples as a whole string, its polynomial to 207 and 208.
// Stops at the first failed request.
bool ZapisTermoclanek();
