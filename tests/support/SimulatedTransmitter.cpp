/*
 * The initialiser of lineReady_ does the set-up: settings and sim are built before it, and ui,
 * declared after it, finds the stored port.
 */
#include "support/SimulatedTransmitter.h"

SimulatedTransmitter::SimulatedTransmitter(const QString &storedComPort)
    : lineReady_(prepareLine(storedComPort)), boxes(ui.boxes)
{
}

SimulatedTransmitter::~SimulatedTransmitter() = default;

bool SimulatedTransmitter::prepareLine(const QString &storedComPort)
{
    const bool ready = settings.isValid() && sim.open();
    settings.setDevice(1, sim.devicePath());
    if (!storedComPort.isNull())
        settings.setComPort(storedComPort);
    return ready;
}
