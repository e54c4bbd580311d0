#pragma once

#include <memory>

#include <QString>

#include "TransmitterSimulator.h"
#include "support/MainWindowFixture.h"
#include "support/SettingsSandbox.h"

// Everything a test of the link or of an operation with the transmitter
// needs, set up as the program starts:
//   - the settings in a temporary folder of the test's own (never the user's);
//   - a simulated transmitter (slave address 1) on a pseudo-terminal, put
//     behind COM1 (settings key Devices/Com1);
//   - every box recorded and confirmations answered by BoxRecorder;
//   - then the windows as MainWindowFixture makes them (module state reset,
//     Form1 shown and active, Form4, Form2), so the link has restored the
//     stored port choice.
//
//   SimulatedTransmitter t;
//   QVERIFY2(t.isReady(), qPrintable(t.sim.errorString()));
//   t.sim.loadMemory(273, QByteArray("\x0D\xE4", 2));
//   TFrameBuf data;
//   QVERIFY(Form2->ReadMemory(data, 273, 2));
//   QCOMPARE(t.sim.requests().size(), 1);
//   QVERIFY(t.boxes.messages().isEmpty());
//
// storedComPort is the value "ComPort" that the link finds at its creation
// ("Com5", "5", ...); a null text means none stored. Other COM numbers name
// whatever t.settings.setDevice() puts behind them (by default /dev/ttySn).
// The members are destroyed in reverse order: windows and boxes, simulator,
// settings.
class SimulatedTransmitter {
public:
    explicit SimulatedTransmitter(const QString &storedComPort = QString());
    ~SimulatedTransmitter();
    SimulatedTransmitter(const SimulatedTransmitter &) = delete;
    SimulatedTransmitter &operator=(const SimulatedTransmitter &) = delete;

    // The settings folder and the pseudo-terminal could be made, and Form1 is
    // active.
    bool isReady() const { return lineReady_ && ui.ready(); }

    SettingsSandbox settings;
    qrtsim::TransmitterSimulator sim;

private:
    bool prepareLine(const QString &storedComPort);
    bool lineReady_;

public:
    MainWindowFixture ui;
    BoxRecorder &boxes;
};
