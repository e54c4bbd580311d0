/*
 * Drives the measurement tab through its buttons and compares what it shows with what the
 * simulated transmitter was asked. A click on the start button returns only when the continuous
 * loop has ended, so whatever is to happen during the loop, such as "Stop", a second start or
 * closing the window, is set up beforehand as a timer, a slot on the simulator's request signal or
 * a message box callback. The slot made in init() logs the time of each measurement request, and
 * the tests count and space the measurements by that log.
 */
#include <limits>
#include <memory>

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include "TransmitterSimulator.h"
#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "shared/ConfigState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/MeasurementState.h"
#include "ui/MainWindow.h"

namespace {

const QString NoAnswer = QStringLiteral("No answer from transmitter !");

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

// The size is checked first, so a one-byte frame is not indexed past its end. The slave address is
// ignored, which lets the log work for any address.
bool isMeasurementRequest(const QByteArray &frame)
{
    return frame.size() >= 2 && static_cast<Byte>(frame[1]) == 0x41;
}

} // namespace

// The measurement tab against the simulated transmitter: the value shown
// from one request, the continuous loop with its tick, stop and nesting, and
// the main window closed while it runs.
class TestMeasurement : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    // Milliseconds since the start of the test at each measurement request.
    QList<qint64> requestTimes;
    QElapsedTimer clock;

    // Qt ignores click() on a disabled button, so without this the tests would press buttons with
    // no effect.
    void enableMeasurement()
    {
        Form1->Button2->setEnabled(true);
        Form1->Start_Mer->setEnabled(true);
        Form1->Stop_mer->setEnabled(true);
    }

    // Presses "Stop" once n measurement requests have come in.
    void stopAfterRequests(int n)
    {
        // Qt calls slots in the order they were connected, so the one from init() has already
        // logged the current request and n = 3 means during the third. Repeated tries count as
        // requests too.
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this, n] {
            if (requestTimes.size() == n)
                Form1->Stop_mer->click();
        });
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        enableMeasurement();
        // The test object lives on through all tests and rows, so the log of the previous one has
        // to go.
        requestTimes.clear();
        clock.start();
        // The simulator is the context object: the connection goes with it in cleanup(), and slots
        // do not pile up from test to test.
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this](const QByteArray &frame) {
            if (isMeasurementRequest(frame))
                requestTimes << clock.elapsed();
        });
    }

    void cleanup()
    {
        t.reset();
        // A failed comparison leaves valueShown() early, so its regional locale is put back here,
        // where it happens in either case.
        QLocale::setDefault(QLocale::c());
    }

    void valueShown_data()
    {
        QTest::addColumn<float>("measured");
        QTest::addColumn<double>("correction");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        // The text has five significant digits. Plain notation holds down to 0.00012345, with
        // decimal exponent -4; 0.0000123 has -5 and gets an E. At the top, 99999.6 rounds to
        // 100000 and is shown as 1E5.
        QTest::newRow("with correction") << 20.0f << 0.5 << "C" << "20.5";
        QTest::newRow("regional comma") << 20.0f << 0.5 << "cs_CZ" << "20,5";
        QTest::newRow("five digits") << 23.456789f << 0.0 << "C" << "23.457";
        QTest::newRow("small plain") << 0.00012345f << 0.0 << "C" << "0.00012345";
        QTest::newRow("small rounded") << 0.000123456f << 0.0 << "C" << "0.00012346";
        QTest::newRow("large") << 123456.7f << 0.0 << "C" << "1.2346E5";
        QTest::newRow("rounds up to 1E5") << 99999.6f << 0.0 << "C" << "1E5";
        QTest::newRow("tiny") << 0.0000123f << 0.0 << "C" << "1.23E-5";
        QTest::newRow("negative correction") << -10.0f << -0.25 << "C" << "-10.25";
        QTest::newRow("sum rounded to a single") << 1.0f << 1e-9 << "C" << "1";
        QTest::newRow("NaN") << NaN << 0.0 << "C" << "";
        QTest::newRow("infinity") << Infinity << 0.0 << "C" << "";
        // 3.4e38 + 1e38 is 4.4e38, above the largest single of about 3.4028e38, so the field ends
        // up empty as for infinity.
        QTest::newRow("sum beyond a single") << 3.4e38f << 1e38 << "C" << "";
    }

    void valueShown()
    {
        QFETCH(float, measured);
        QFETCH(double, correction);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        t->sim.setMeasuredValue(measured);
        KorekcePVHod = correction;
        // Old text makes the empty results mean something: the field must have been cleared, not
        // just left alone.
        Form1->ZoZmHodn->SetText(QStringLiteral("old"));
        // Starts true and is and-ed at each request, so one moment with the button enabled is
        // enough to fail. The request count checked below rules out that the slot never ran.
        bool correctionDisabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { correctionDisabledMeanwhile &= !Form1->Button1->isEnabled(); });

        Form1->Button2->click();

        QCOMPARE(t->sim.requests().size(), 1);
        QCOMPARE(t->sim.requests().first(), qrtsim::TransmitterSimulator::withCrc(QByteArray::fromHex("014100000018")));
        QCOMPARE(Form1->ZoZmHodn->Text(), shown);
        QVERIFY(correctionDisabledMeanwhile);
        QVERIFY(Form1->Button1->isEnabled());
        QVERIFY(t->boxes.entries.isEmpty());
        // The port stays open for the next request.
        QVERIFY(Form2->CommPortDriver->IsPortOpen());
    }

    void slaveAddress()
    {
        // Both ends get the same number; the first byte of the request shows that the program's
        // setting reached the line.
        t->sim.setAddress(7);
        ModbAddr = 7;
        t->sim.setMeasuredValue(1.5f);
        Form1->Button2->click();
        QCOMPARE(Byte(t->sim.requests().first()[0]), Byte(7));
        QCOMPARE(Form1->ZoZmHodn->Text(), QStringLiteral("1.5"));
    }

    void failedRequest_data()
    {
        QTest::addColumn<bool>("silently");
        QTest::addColumn<QString>("message");
        QTest::newRow("no answer") << true << NoAnswer;
        QTest::newRow("exception reply") << false << QStringLiteral("Příkaz nebyl proveden !!!");
    }

    // The field stays empty and the correction button usable again, also
    // when the input type had hidden it.
    void failedRequest()
    {
        QFETCH(bool, silently);
        QFETCH(QString, message);
        if (silently)
            t->sim.setSilent(true);
        else
            t->sim.sendException(2);
        Form1->ZoZmHodn->SetText(QStringLiteral("12.5"));
        // Hidden as well as disabled, to tell the two apart: the failure has to enable the button
        // again without making it visible.
        Form1->Button1->setVisible(false);
        Form1->Button1->setEnabled(false);

        Form1->Button2->click();

        QCOMPARE(Form1->ZoZmHodn->Text(), QString());
        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(Form1->Button1->isEnabled());
        QVERIFY(!IsShown(Form1->Button1));
    }

    // A "Stop" with nothing running has no effect; the loop measures at once,
    // then at each tick, and one "Stop" ends it.
    void continuous()
    {
        t->sim.setMeasuredValue(21.0f);
        // Pressed before the start, this must leave nothing behind that would end the coming loop
        // before its third request.
        Form1->Stop_mer->click();
        stopAfterRequests(3);
        QList<QString> shown;
        connect(Form1->ZoZmHodn, &TEdit::Change, Form1, [&] { shown << Form1->ZoZmHodn->Text(); });
        const qint64 started = clock.elapsed();

        Form1->Start_Mer->click();

        QCOMPARE(requestTimes.size(), 3);
        QVERIFY2(requestTimes[0] - started < 500, qPrintable(QString::number(requestTimes[0] - started)));
        // The gap is measured from request to request, with wide bounds for a busy machine.
        for (int i = 1; i < 3; ++i) {
            const qint64 gap = requestTimes[i] - requestTimes[i - 1];
            QVERIFY2(gap > 1300 && gap < 2300, qPrintable(QString::number(gap)));
        }
        QVERIFY(!Form1->Timer3->isActive());
        QCOMPARE(StopMereni, Byte(1));
        QCOMPARE(BeziciMereni, 0);
        QCOMPARE(Form1->ZoZmHodn->Text(), QStringLiteral("21"));
        QVERIFY(t->boxes.entries.isEmpty());
        QVERIFY(Form1->Start_Mer->isEnabled());
        QVERIFY(Form1->Stop_mer->isEnabled());
    }

    // A second start inside the running loop nests a loop that measures at
    // once; one "Stop" ends both.
    void nestedStart()
    {
        // Fires while the outer click is still running its loop. At 700 ms the first measurement
        // has been requested and the tick, at least 1300 ms away by the test above, has not come.
        QTimer::singleShot(700, Form1, [] { Form1->Start_Mer->click(); });
        stopAfterRequests(3);

        Form1->Start_Mer->click();

        QCOMPARE(requestTimes.size(), 3);
        // Below the shortest gap allowed between ticks, so the second request must come from the
        // nested start and not from the outer loop's timer.
        QVERIFY2(requestTimes[1] - requestTimes[0] < 1200, qPrintable(QString::number(requestTimes[1])));
        QCOMPARE(BeziciMereni, 0);
        QVERIFY(!Form1->Timer3->isActive());
    }

    // Unplugged: the link's message once for every measurement until "Stop".
    void unplugged()
    {
        t->sim.setSilent(true);
        // Stops by boxes rather than requests, since a silent line brings several requests for one
        // measurement: two boxes here go with 2 x 3 = 6 requests.
        t->boxes.onInformation = [this](const QString &) {
            if (t->boxes.messages().size() == 2)
                Form1->Stop_mer->click();
        };

        Form1->Start_Mer->click();

        QCOMPARE(t->boxes.messages(), (QStringList{NoAnswer, NoAnswer}));
        // Three tries for each measurement.
        QCOMPARE(requestTimes.size(), 6);
        QCOMPARE(Form1->ZoZmHodn->Text(), QString());
    }

    // Closed while measuring, the window stays until "Stop"; then it closes
    // and the program's event loop ends.
    void closedWhileMeasuring()
    {
        // Both flags start at the failing value, so the test also fails if the close or the second
        // request never happens.
        bool closedAtOnce = true;
        bool visibleWhileRunning = false;
        // Runs once exec() below is processing events, which puts the measuring loop inside the
        // program's event loop.
        QTimer::singleShot(0, Form1, [] { Form1->Start_Mer->click(); });
        // close() returns false when the window refuses. At 300 ms the loop is waiting for its
        // second measurement, whose request then finds the window still visible and presses
        // "Stop".
        QTimer::singleShot(300, Form1, [&] { closedAtOnce = Form1->close(); });
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&] {
            if (requestTimes.size() == 2) {
                visibleWhileRunning = Form1->isVisible();
                Form1->Stop_mer->click();
            }
        });
        // Should the program not end, this ends the loop with a failure code.
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });

        const int exitCode = QCoreApplication::exec();

        QCOMPARE(exitCode, 0);
        QVERIFY(!closedAtOnce);
        QVERIFY(visibleWhileRunning);
        // The refused close must be made good after "Stop" without a further measurement.
        QCOMPARE(requestTimes.size(), 2);
        QVERIFY(!Form1->isVisible());
        QCOMPARE(BeziciMereni, 0);
    }

    void closedWhileIdle()
    {
        // With no loop running there is nothing to wait for, so close() succeeds at once.
        QVERIFY(Form1->close());
        QVERIFY(!Form1->isVisible());
    }
};

QTEST_MAIN(TestMeasurement)
#include "tst_measurement.moc"
