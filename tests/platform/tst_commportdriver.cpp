/*
 * Runs TCommPortDriver against a simulator at the other end of a pseudo-terminal, whose path is
 * entered in the settings as device 3. Received bytes come through OnReceiveData, which the driver
 * calls from its polling, so the tests must let the event loop run before they look at deliveries.
 * The other tests cover opening, failing to open, closing, changing line settings and losing the
 * device.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TransmitterSimulator.h"
#include "platform/CommPortDriver.h"
#include "platform/Dialogs.h"
#include "support/SettingsSandbox.h"

// The serial component on a real pseudo-terminal.
class TestCommPortDriver : public QObject {
    Q_OBJECT

    struct Delivery {
        QObject *sender;
        QByteArray bytes;
    };

    // Declared in the order in which they depend on each other, so that destruction, like cleanup,
    // takes the port first and the settings last.
    std::unique_ptr<SettingsSandbox> settings;
    std::unique_ptr<qrtsim::TransmitterSimulator> sim;
    std::unique_ptr<TCommPortDriver> port;
    QList<Delivery> deliveries;

private slots:
    void init()
    {
        settings = std::make_unique<SettingsSandbox>();
        sim = std::make_unique<qrtsim::TransmitterSimulator>();
        QVERIFY(sim->open());
        settings->setDevice(3, sim->devicePath());
        port = std::make_unique<TCommPortDriver>();
        deliveries.clear();
        // Copies the bytes during the call, so the list doesn't rely on the driver's buffer
        // afterwards.
        port->OnReceiveData = [this](QObject *sender, const void *data, int size) {
            deliveries.append({sender, QByteArray(static_cast<const char *>(data), size)});
        };
        // The driver counts ports from 0, so 2 selects the device stored under number 3.
        port->SetComPort(2);
    }

    void cleanup()
    {
        port.reset();
        sim.reset();
        settings.reset();
    }

    void opensTheDeviceBehindItsComNumber()
    {
        QVERIFY(!port->IsPortOpen());
        QVERIFY(port->OpenPort());
        QVERIFY(port->IsPortOpen());
        // Opening a port that is already open succeeds.
        QVERIFY(port->OpenPort());
        QCOMPARE(sim->lineSettings(), QStringLiteral("9600 8N1"));
    }

    void aFailedOpeningNamesTheDeviceAndTheReason_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "No such file or directory";
        QTest::newRow("a folder") << "folder" << "Is a directory";
        QTest::newRow("no serial device") << "plain.txt" << "Inappropriate ioctl for device";
    }
    // No box of its own; one line on standard error.
    void aFailedOpeningNamesTheDeviceAndTheReason()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString device = dir.filePath(entry);
        settings->setDevice(3, device);
        const unsigned boxes = dialogs::boxesShown();

        // Has to stand before the call that logs the line. The test also fails if this exact
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(device + QStringLiteral(": ") + reason));
        QVERIFY(!port->OpenPort());

        QVERIFY(!port->IsPortOpen());
        QCOMPARE(dialogs::boxesShown(), boxes);
        // On a closed port SendBytes reports 0 bytes sent.
        QCOMPARE(port->SendBytes("\x01", 1), 0);
    }

    // A choice made while the port is open is dropped and not kept for later, so the caller has to
    // repeat it after ClosePort.
    void ignoresAPortChosenWhileOpen()
    {
        QVERIFY(port->OpenPort());
        port->SetComPort(5);
        QCOMPARE(port->ComPort(), 2);
        port->ClosePort();
        port->SetComPort(5);
        QCOMPARE(port->ComPort(), 5);
    }

    void appliesLineSettingsAtOnceWhenOpen()
    {
        QVERIFY(port->OpenPort());
        port->SetComPortSpeed(19200);
        QCOMPARE(sim->lineSettings(), QStringLiteral("19200 8N1"));
        port->SetComPortSpeed(1200);
        port->SetComPortStopBits(TCommPortDriver::TStopBits::Two);
        QCOMPARE(sim->lineSettings(), QStringLiteral("1200 8N2"));
        // A pseudo-terminal has no parity; the port holds it all the same.
        port->SetComPortParity(TCommPortDriver::TParity::Odd);
        QCOMPARE(port->ComPortParity(), TCommPortDriver::TParity::Odd);
    }

    // A pseudo-terminal has no DTR or RTS line. Setting them must neither close the port nor
    // disturb sending, which the request afterwards proves.
    void modemLinesOnAPseudoTerminalAreNoFailure()
    {
        QVERIFY(port->OpenPort());
        port->SetDTRLine(true);
        port->SetRTSLine(true);
        QVERIFY(port->IsPortOpen());
        const QByteArray request = qrtsim::TransmitterSimulator::withCrc(QByteArray::fromHex("014400000001"));
        QCOMPARE(port->SendBytes(request.constData(), int(request.size())), int(request.size()));
        QTRY_COMPARE(sim->requests().size(), 1);
    }

    void sendsTheBytesAndDeliversTheReply()
    {
        QVERIFY(port->OpenPort());
        const QByteArray request = qrtsim::TransmitterSimulator::withCrc(QByteArray::fromHex("014100000018"));
        // Six bytes and the two of the CRC.
        QCOMPARE(port->SendBytes(request.constData(), int(request.size())), 8);
        QTRY_VERIFY(!deliveries.isEmpty());
        QCOMPARE(sim->requests(), QList<QByteArray>{request});
        QCOMPARE(deliveries.size(), 1);
        QCOMPARE(deliveries[0].sender, port.get());
        // Three bytes ahead of the data, the 24 asked for by 0x18 in the request, and two of CRC,
        // all in one delivery.
        QCOMPARE(deliveries[0].bytes.size(), 3 + 24 + 2);
    }

    void deliversOncePerPollingPeriod()
    {
        QVERIFY(port->OpenPort());
        sim->sendBytes("abc");
        sim->sendBytes("def");
        // Three periods leave time for a second delivery, so a count of 1 shows that both writes
        // were collected by one poll.
        QTest::qWait(3 * TCommPortDriver::ComPortPollingDelay);
        QCOMPARE(deliveries.size(), 1);
        QCOMPARE(deliveries[0].bytes, QByteArray("abcdef"));
        sim->sendBytes("g");
        QTRY_COMPARE(deliveries.size(), 2);
        QCOMPARE(deliveries[1].bytes, QByteArray("g"));
    }

    // 3000 bytes need exactly two deliveries, a full buffer and the rest. That holds while
    // ComPortInBufSize is at least 1500 and below 3000, so changing the size may mean changing
    // this number.
    void deliversAtMostTheBufferSizeAtOnce()
    {
        QVERIFY(port->OpenPort());
        sim->sendBytes(QByteArray(3000, 'x'));
        QTRY_COMPARE(deliveries.size(), 2);
        QCOMPARE(deliveries[0].bytes.size(), TCommPortDriver::ComPortInBufSize);
        QCOMPARE(deliveries[1].bytes.size(), 3000 - TCommPortDriver::ComPortInBufSize);
    }

    // Bytes that arrive after closing aren't delivered. A second ClosePort does no harm, and the
    // port can be opened again.
    void closingStopsThePolling()
    {
        QVERIFY(port->OpenPort());
        port->ClosePort();
        QVERIFY(!port->IsPortOpen());
        sim->sendBytes("abc");
        QTest::qWait(3 * TCommPortDriver::ComPortPollingDelay);
        QVERIFY(deliveries.isEmpty());
        port->ClosePort();
        QVERIFY(port->OpenPort());
    }

    // Two drivers can't hold one device together; the second gets it as soon as the first has
    // closed.
    void isExclusive()
    {
        QVERIFY(port->OpenPort());
        TCommPortDriver other;
        other.SetComPort(2);
        QVERIFY(!other.OpenPort());
        port->ClosePort();
        QVERIFY(other.OpenPort());
    }

    void aVanishedDeviceLeavesThePortClosed()
    {
        QVERIFY(port->OpenPort());
        // Takes away the other end while the port is open. Nobody calls ClosePort here: the driver
        // has to notice the loss itself while QTRY_VERIFY runs the event loop.
        sim.reset();
        QTRY_VERIFY(!port->IsPortOpen());
    }
};

QTEST_GUILESS_MAIN(TestCommPortDriver)
#include "tst_commportdriver.moc"
