/*
 * Follows the port choice from the stored setting through the box on Form1 to the device that
 * receives the frames. Creating the transmitter only loads the choice; the first request sets the
 * port up, opens it and stores the name. Speed and parity are taken from their boxes during that
 * set-up. Each test creates its own SimulatedTransmitter, so the state of one doesn't reach the
 * next.
 */
#include <QTest>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

// The port choice kept in the settings, the port set-up before a request,
// and when a newly chosen port takes effect.
class TestPortChoice : public QObject {
    Q_OBJECT

private slots:
    // Only an exact name from Com1 to Com8 counts, and its index is the number less one: Com5
    // gives 4. Other case, a blank at the end or a number out of range falls back to index 0.
    void theStoredChoiceSelectsThePort_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("Com1") << QStringLiteral("Com1") << 0;
        QTest::newRow("Com5") << QStringLiteral("Com5") << 4;
        QTest::newRow("Com8") << QStringLiteral("Com8") << 7;
        QTest::newRow("other case") << QStringLiteral("COM5") << 0;
        QTest::newRow("beyond 8") << QStringLiteral("Com9") << 0;
        QTest::newRow("bare digit") << QStringLiteral("5") << 0;
        QTest::newRow("trailing blank") << QStringLiteral("Com5 ") << 0;
        QTest::newRow("empty") << QStringLiteral("") << 0;
    }

    void theStoredChoiceSelectsThePort()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        SimulatedTransmitter t(stored);
        QVERIFY(t.isReady());
        QCOMPARE(Form1->SEtCom->ItemIndex(), index);
        QCOMPARE(ModbAddr, Byte(1));
        // Loading the choice neither sets up nor opens the port; both wait for the first request.
        QCOMPARE(PortSetUp, Byte(0));
        QVERIFY(!Form2->CommPortDriver->IsPortOpen());
    }

    void theFirstOpeningStoresCom1()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        QVERIFY(t.settings.comPort().isNull());
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t.settings.comPort().toString(), QStringLiteral("Com1"));
        QCOMPARE(CommOK, Byte(1));
    }

    // The new choice is stored at the click, but an open port keeps its device, so the second
    // command still reaches the first simulator. After ClosePort the next request opens Com3: the
    // first simulator stays at two frames and com3 gets one.
    void aPortChosenWhileOpenTakesEffectAfterClosing()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        qrtsim::TransmitterSimulator com3;
        QVERIFY(com3.open());
        t.settings.setDevice(3, com3.devicePath());

        QVERIFY(Form2->SendCommand44());
        // Index 2 is Com3, the device entered above under number 3. The test emits Click itself to
        // run the handler that stores the choice.
        Form1->SEtCom->SetItemIndex(2);
        emit Form1->SEtCom->Click();
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t.sim.requests().size(), 2);
        QVERIFY(com3.requests().isEmpty());
        QCOMPARE(t.settings.comPort().toString(), QStringLiteral("Com3"));

        Form2->ClosePort();
        QVERIFY(!Form2->CommPortDriver->IsPortOpen());
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t.sim.requests().size(), 2);
        QCOMPARE(com3.requests().size(), 1);
    }

    void theClickAsksForASetUp()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        // Set by hand, so that the 0 below can only come from the click; the next request then
        // goes through the set-up again.
        PortSetUp = 1;
        emit Form1->SEtCom->Click();
        QCOMPARE(PortSetUp, Byte(0));
    }

    void theSpeedFollowsTheBaudBox_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("1200 Bd") << 0 << QStringLiteral("1200 8N1");
        QTest::newRow("2400 Bd") << 1 << QStringLiteral("2400 8N1");
        QTest::newRow("4800 Bd") << 2 << QStringLiteral("4800 8N1");
        QTest::newRow("9600 Bd") << 3 << QStringLiteral("9600 8N1");
        QTest::newRow("19200 Bd") << 4 << QStringLiteral("19200 8N1");
        // Index -1 means that nothing is selected; the port then keeps the 4800 Bd it was given
        // before the request.
        QTest::newRow("none selected keeps the speed") << -1 << QStringLiteral("4800 8N1");
    }

    void theSpeedFollowsTheBaudBox()
    {
        QFETCH(int, index);
        QFETCH(QString, line);
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        Form2->CommPortDriver->SetComPortSpeed(4800);
        Form1->ComboBdRate->SetItemIndex(index);
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t.sim.lineSettings(), line);
    }

    void theParityFollowsTheParityBox_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("parity");
        QTest::newRow("bez parity") << 0 << int(TCommPortDriver::TParity::None);
        QTest::newRow("lichá") << 1 << int(TCommPortDriver::TParity::Odd);
        QTest::newRow("sudá") << 2 << int(TCommPortDriver::TParity::Even);
        QTest::newRow("none selected keeps it") << -1 << int(TCommPortDriver::TParity::Odd);
    }

    void theParityFollowsTheParityBox()
    {
        QFETCH(int, index);
        QFETCH(int, parity);
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        // Odd is the value that the row with index -1 must find unchanged.
        Form2->CommPortDriver->SetComPortParity(TCommPortDriver::TParity::Odd);
        Form1->ComboPar->SetItemIndex(index);
        QVERIFY(Form2->SendCommand44());
        // Asked of the driver and not of the simulator, because a pseudo-terminal doesn't keep a
        // parity.
        QCOMPARE(int(Form2->CommPortDriver->ComPortParity()), parity);
    }

    void forcedDefaultsGive9600AndNoParity()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        // 19200 Bd and even parity differ from the forced values, so 9600 8N1 shows that the boxes
        // were passed over.
        Form1->ComboBdRate->SetItemIndex(4);
        Form1->ComboPar->SetItemIndex(2);
        ForceDefaultComm = 1;
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t.sim.lineSettings(), QStringLiteral("9600 8N1"));
        QCOMPARE(Form2->CommPortDriver->ComPortParity(), TCommPortDriver::TParity::None);
    }
};

QTEST_MAIN(TestPortChoice)
#include "tst_port_choice.moc"
