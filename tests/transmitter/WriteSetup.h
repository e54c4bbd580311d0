#pragma once

#include <QStringList>

#include "TransmitterSimulator.h"

// A configuration write that needs no fit and no points file, set up as an
// operator does it: a four-wire rheostat of 100 to 300 Ohm without
// linearization, fault current "podproud", damping 2 s.
namespace writesetup {

// What the write reads before it writes: a QRTG type code and the output
// calibration constants.
void prepareTransmitter(qrtsim::TransmitterSimulator &sim);

// Fills the configuration tab through the window, as the operator would; the
// note field is left alone. True when every field took its entry.
bool fillTab();

// The requests of that write as kind and address ("R 273", "W 96", "F 74"),
// without the note blocks and with them.
QStringList requests(bool withNote);

// Each memory request as kind and address, in the order it came.
QStringList layout(const QList<QByteArray> &frames);

} // namespace writesetup
