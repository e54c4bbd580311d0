#pragma once

#include <memory>

#include <QString>

#include "TransmitterSimulator.h"
#include "support/BoxRecorder.h"
#include "support/SettingsSandbox.h"

class TForm1;
class TForm2;
class TForm4;

// Everything a test of the link or of an operation with the transmitter
// needs, set up as the program starts:
//   - the settings in a temporary folder of the test's own (never the user's);
//   - a simulated transmitter (slave address 1) on a pseudo-terminal, put
//     behind COM1 (settings key Devices/Com1);
//   - every box recorded and confirmations answered by BoxRecorder;
//   - every shared state reset, then the windows created in the order of the
//     start-up (Form1 shown, Form4, Form2), so Form1, Form4 and Form2 point
//     at them and the link has restored the stored port choice.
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
// The members are destroyed in reverse order: windows, boxes, simulator,
// settings.
class SimulatedTransmitter {
public:
    explicit SimulatedTransmitter(const QString &storedComPort = QString());
    ~SimulatedTransmitter();
    SimulatedTransmitter(const SimulatedTransmitter &) = delete;
    SimulatedTransmitter &operator=(const SimulatedTransmitter &) = delete;

    // The settings folder and the pseudo-terminal could be made.
    bool isReady() const { return ready_; }

    SettingsSandbox settings;
    qrtsim::TransmitterSimulator sim;
    BoxRecorder boxes;

private:
    bool ready_ = false;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm2> form2_;
};
