#pragma once

#include "TransmitterSimulator.h"

namespace qrtsim {

// What a transmitter holds from its maker: the type QRTG and the output
// calibration constants.
void loadFactoryData(TransmitterSimulator &sim);

// A transmitter as a newcomer meets it (the simulator's own start, never a
// test's): the factory data and the configuration the program writes for
// Pt100/3850 three-wire, "interní", 0 to 100 °C, damping 1 s, fault current
// "nadproud" and the note "Simulovany prevodnik QRTG", measuring 21.5 °C.
void loadDemoConfiguration(TransmitterSimulator &sim);

} // namespace qrtsim
