/*
 * Runs the configuration read against a simulated transmitter and checks the outcome from every
 * side: widget texts, the globals the read fills, message boxes, the frames sent and the progress
 * bar. Each test puts a configuration into the simulator's memory, sets whatever text or global
 * the read should meet, and only then calls read(). Data functions describe the stored bytes and
 * the expected display, so most tests are one body run over many rows. Tests that must act or look
 * in the middle of a read hook the simulator's requestReceived signal. init and cleanup build and
 * drop the simulator around each row, so nothing set on it carries over.
 */
#include <limits>
#include <memory>
#include <stdexcept>

#include <QLocale>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QTest>

#include "DemoConfiguration.h"
#include "StoredConfiguration.h"
#include "TransmitterSimulator.h"
#include "curves/SensorCurves.h"
#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/CommPortDriver.h"
#include "platform/Numbers.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/NoteState.h"
#include "ui/MainWindow.h"

using stored::load;

namespace {

// The messages are compared in full, down to the space before the exclamation mark, so a change of
// wording in the program has to be followed here.
const QString NoAnswer = QStringLiteral("No answer from transmitter !");
const QString NotCarriedOut = QStringLiteral("Příkaz nebyl proveden !!!");
const QString BadLinearization = QStringLiteral("špatně zadaný způsob linearizace");


// The sensor's signal at a temperature, as the write stores it: a single.
float curveValue(Byte curve, Extended temperature)
{
    // The curve routine takes its input and gives its result through globals. KodKrivky and
    // Teplota therefore stay changed after the call.
    KodKrivky = curve;
    Teplota = temperature;
    PrubehCidla();
    return static_cast<float>(HodnotaCidla);
}

// Start address of a memory read frame.
int readAddress(const QByteArray &frame)
{
    // The address is sent high byte first: 400 travels as 0x01, 0x90 and comes back as 1 * 256 +
    // 144. The frame must have at least four bytes.
    return (Byte(frame[2]) << 8) | Byte(frame[3]);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

} // namespace

// Reading the configuration from the simulated transmitter into the main
// window: the blocks in their order, what each field and code shows, the
// handlers run on what was read, the range's rounding and inversion, and
// how the read ends when a block fails.
class TestConfigurationRead : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    // Values in the order the bar signalled them. QProgressBar signals a change only, so setting
    // the value it already has leaves no entry.
    QList<int> progress;

    bool portOpen() const { return Form2->CommPortDriver->IsPortOpen(); }
    bool measurementEnabled() const
    {
        return Form1->Button2->isEnabled() && Form1->Start_Mer->isEnabled() && Form1->Stop_mer->isEnabled();
    }
    bool measurementDisabled() const
    {
        // Not the plain negation of measurementEnabled(): with the three buttons in a mixed state
        // both functions return false, and a test asking for either one fails.
        return !Form1->Button2->isEnabled() && !Form1->Start_Mer->isEnabled() && !Form1->Stop_mer->isEnabled();
    }

    // The tests look at the results straight after this call, so they rely on the whole read
    // having run inside the click.
    void read() { Form1->Precist->click(); }

    // Fails the n-th request from now (1-based): no answer at all, or an
    // exception reply.
    void failRequest(int n, bool silently)
    {
        // The counter has to outlive this function, because the requests come later; the lambda
        // shares ownership of it. Counting starts at the connection, so requests of an earlier
        // read don't count.
        auto count = std::make_shared<int>(0);
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this, count, n, silently] {
            if (++*count != n)
                return;
            // Silence is switched on and not off again here, while the exception is sent for the
            // n-th request alone.
            if (silently)
                t->sim.setSilent(true);
            else
                t->sim.sendException(2);
        });
    }

    // The read ended as every read must: port closed, button usable.
    void verifyCleanedUp()
    {
        // A failed check returns from this helper only, not from the test that called it. The test
        // is still reported as failed.
        QVERIFY(!portOpen());
        QVERIFY(Form1->Precist->isEnabled());
    }

private slots:
    // The expected texts are written with a decimal point, as the C locale gives it.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        // QtTest calls init for each data row, so each row meets a new simulator. If the check
        // below fails, the row's test body is not run.
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        // The test object itself lives through all the rows, so the values of the previous one
        // have to be dropped.
        progress.clear();
        connect(Form1->Prenos, &QProgressBar::valueChanged, Form1, [this](int value) { progress << value; });
    }

    void cleanup()
    {
        // cleanup runs after a failed test too, so the Czech locale of commaSeparator() can't leak
        // into the tests that follow.
        t.reset();
        QLocale::setDefault(QLocale::c());
    }

    void blocksProgressAndButtons()
    {
        load(t->sim, Stored{});
        // Moves the bar off zero so that the read's first 0 is a change and gets signalled; the 50
        // itself is then dropped from the list.
        Form1->Prenos->setValue(50);
        progress.clear();
        // One request that finds the button enabled turns this false for good, so the check below
        // covers the whole read.
        bool disabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { disabledMeanwhile &= !Form1->Precist->isEnabled(); });
        // The buttons start out disabled, so finding them enabled at the end shows that the read
        // did it.
        QVERIFY(measurementDisabled());

        read();

        QList<int> addresses;
        for (const QByteArray &frame : t->sim.requests()) {
            QCOMPARE(Byte(frame[1]), Byte(0x42));
            addresses << readAddress(frame);
        }
        // One request each for the header, the damping, the codes and the range, then the note in
        // four pieces of 15 bytes: 512, 527, 542 and 557, which together cover 512 to 571.
        QCOMPARE(addresses, (QList<int>{400, 96, 408, 60, 512, 527, 542, 557}));
        QVERIFY(disabledMeanwhile);
        // The input-type handler resets the bar after the header's 11.
        QCOMPARE(progress, (QList<int>{0, 11, 0, 44, 67, 33, 78, 100}));
        QVERIFY(measurementEnabled());
        QVERIFY(t->boxes.entries.isEmpty());
        QCOMPARE(UkazPrenos, Byte(0));
        verifyCleanedUp();
    }

    void inputClasses_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("linearization");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");

        // The defaults of Stored are what this row shows: three-wire Pt100, internal
        // linearization, 0 to 100 °C. The other rows name only what differs from them or from the
        // row before.
        Stored s;
        QTest::newRow("Pt100 internal") << s << "Pt100/3850" << "nadproud" << "třívodičově" << "interní"
                                        << "°C" << "0" << "100";
        s = Stored{};
        s.fault = 2;
        s.connection = 4;
        s.rangeCode = 1;
        s.unit = 37;
        s.sensor = 16;
        s.linearization = 0;
        // A Pt100 has 100 ohms at 0 °C and 138.5 at 100 °C. Sensor and curve codes differ in this
        // row, so the read turns the stored ohms back into temperatures and shows 0 and 100.
        s.begin = 100.0f;
        s.end = 138.5f;
        QTest::newRow("Pt100 not linearized") << s << "Pt100/3850" << "podproud" << "čtyřvodičově"
                                              << "nelinearizováno" << "Ohm" << "0" << "100";
        s = Stored{};
        s.input = 5;
        s.fault = 3;
        s.connection = 2;
        s.unit = 37;
        s.sensor = 16;
        s.curve = 16;
        s.linearization = 0;
        // Sensor and curve are both 16 here, so the limit is shown as stored, with no curve
        // between.
        s.end = 350.25f;
        QTest::newRow("reostat") << s << "reostat" << "vyřazen" << "dvouvodičově" << "nelinearizováno"
                                 << "Ohm" << "0" << "350.25";
        s = Stored{};
        s.input = 11;
        s.rangeCode = 31;
        s.connection = 0;
        s.sensor = 16;
        s.curve = 1;
        s.linearization = 0;
        // Stored as the curve's EMFs in volts.
        s.begin = curveValue(s.curve, 0);
        s.end = curveValue(s.curve, 1000);
        QTest::newRow("thermocouple K not linearized") << s << "termočlánek K" << "nadproud" << ""
                                                       << "nelinearizováno" << "°C" << "0" << "1000";
        // Only the end changes; the start at 0 °C and all the codes are those of the row above.
        s.end = curveValue(s.curve, 100);
        QTest::newRow("thermocouple K to 100 °C") << s << "termočlánek K" << "nadproud" << ""
                                                  << "nelinearizováno" << "°C" << "0" << "100";
        s = Stored{};
        s.input = 17;
        s.rangeCode = 28;
        s.connection = 0;
        s.unit = 58;
        s.sensor = 16;
        s.curve = 16;
        s.linearization = 0;
        // Seven significant digits against a display of six decimals: 0.0123456 must show as
        // 0.012346.
        s.begin = 0.0123456f;
        s.end = 1.0f;
        QTest::newRow("napětí") << s << "napětí" << "nadproud" << "" << "nelinearizováno" << "V"
                                << "0.012346" << "1";
        // s is not reset from here on, so range code, sensor, curve and linearization stay those
        // of the voltage row.
        s.input = 18;
        s.unit = 39;
        s.begin = 4;
        s.end = 20;
        QTest::newRow("proud") << s << "proud" << "nadproud" << "" << "nelinearizováno" << "mA" << "4"
                               << "20";
        s.input = 23;
        s.rangeCode = 50;
        // The end of 20 and the unit of the current row are kept.
        s.begin = 0;
        QTest::newRow("special input") << s << "0...20 mA-spec. vstup U/I" << "nadproud" << ""
                                       << "nelinearizováno" << "mA" << "0" << "20";
        s = Stored{};
        s.input = 12;
        s.connection = 0;
        s.sensor = 8;
        s.curve = 8;
        s.end = 800;
        QTest::newRow("thermocouple L internal, input byte 12")
            << s << "termočlánek L" << "nadproud" << "" << "interní" << "°C" << "0" << "800";
        // The end of 800 is inherited from the row above, as is the internal linearization.
        s.input = 13;
        s.sensor = 0;
        s.curve = 0;
        QTest::newRow("thermocouple N internal, input byte 13")
            << s << "termočlánek N" << "nadproud" << "" << "interní" << "°C" << "0" << "800";
    }

    // Every field the read names, and the codes it keeps for the transmitter.
    void inputClasses()
    {
        QFETCH(Stored, stored);
        QFETCH(QString, input);
        QFETCH(QString, fault);
        QFETCH(QString, connection);
        QFETCH(QString, linearization);
        QFETCH(QString, unit);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        load(t->sim, stored);
        // Setting the text marks the note as changed, so the mark has to be cleared after it, not
        // before. The 1 checked at the end then comes from the read.
        Form1->EditUzPozn->SetText(QStringLiteral("stará poznámka"));
        PoznZmenena = 0;

        read();

        QVERIFY(t->boxes.entries.isEmpty());
        QCOMPARE(Form1->Vstup->Text(), input);
        QCOMPARE(Form1->Chybproud->Text(), fault);
        QCOMPARE(Form1->PripCidl->Text(), connection);
        // Rows with an empty connection are inputs without a choice of wiring. For them the box
        // must be hidden as well as disabled, and its label hidden with it.
        QCOMPARE(IsShown(Form1->PripCidl), !connection.isEmpty());
        QCOMPARE(Form1->PripCidl->isEnabled(), !connection.isEmpty());
        QCOMPARE(IsShown(Form1->Label3), !connection.isEmpty());
        QCOMPARE(Form1->Tlumeni->Text(), QStringLiteral("2.5"));
        QCOMPARE(Form1->Linearizace->Text(), linearization);
        QCOMPARE(Form1->Label8->text(), unit);
        QCOMPARE(Form1->Label9->text(), unit);
        QCOMPARE(Form1->Pocatek->Text(), begin);
        QCOMPARE(Form1->Konec->Text(), end);
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("Kotel 2"));
        // The casts give the braced list one element type, which the loop needs, since the widgets
        // are of different classes. The object name in the message tells which one failed.
        for (QWidget *w : {static_cast<QWidget *>(Form1->Label4), static_cast<QWidget *>(Form1->Label6),
                           static_cast<QWidget *>(Form1->Label7), static_cast<QWidget *>(Form1->Label8),
                           static_cast<QWidget *>(Form1->Label9), static_cast<QWidget *>(Form1->Label15),
                           static_cast<QWidget *>(Form1->Label18), static_cast<QWidget *>(Form1->S_Dolmez),
                           static_cast<QWidget *>(Form1->S_Hormez), static_cast<QWidget *>(Form1->Pocatek),
                           static_cast<QWidget *>(Form1->Konec)})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

        QCOMPARE(KodRozsahu, stored.rangeCode);
        QCOMPARE(KodCidla, stored.sensor);
        QCOMPARE(KodKrivky, stored.curve);
        QCOMPARE(KodLinearizace, stored.linearization);
        QCOMPARE(ZvolenaJednotka, stored.unit);
        QCOMPARE(TlumeniHod, Extended(2.5));
        // The number kept is the rounded one, not the raw single: 0.0123456 stored is 0.012346
        // here too.
        QCOMPARE(rtl::FloatToStrG(HodPocatek), begin);
        QCOMPARE(rtl::FloatToStrG(HodKonec), end);
        // The note field changed, so the next write sends the note read.
        QCOMPARE(PoznZmenena, Byte(1));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // A first read against the simulator's own start fills the tab.
    void simulatorsConfiguration()
    {
        qrtsim::loadDemoConfiguration(t->sim);

        read();

        QVERIFY(t->boxes.entries.isEmpty());
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("Pt100/3850"));
        QCOMPARE(Form1->PripCidl->Text(), QStringLiteral("třívodičově"));
        QCOMPARE(Form1->Linearizace->Text(), QStringLiteral("interní"));
        QCOMPARE(Form1->Chybproud->Text(), QStringLiteral("nadproud"));
        // Damping keeps one decimal even for a whole number, unlike the range limits below.
        QCOMPARE(Form1->Tlumeni->Text(), QStringLiteral("1.0"));
        QCOMPARE(Form1->Pocatek->Text(), QStringLiteral("0"));
        QCOMPARE(Form1->Konec->Text(), QStringLiteral("100"));
        QCOMPARE(Form1->Label8->text(), QStringLiteral("°C"));
        // Trimmed, so that spaces padding the stored note don't matter.
        QCOMPARE(Form1->EditUzPozn->Text().trimmed(), QStringLiteral("Simulovany prevodnik QRTG"));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    void sensorRangeReadsBackAsWritten_data()
    {
        QTest::addColumn<Byte>("input");
        QTest::addColumn<Byte>("curve");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::newRow("K -200 to 1000") << Byte(11) << codes::curve::ThermocoupleK << -200 << 1000;
        QTest::newRow("J -100 to 1200") << Byte(10) << codes::curve::ThermocoupleJ << -100 << 1200;
        QTest::newRow("R -50 to 1000") << Byte(14) << codes::curve::ThermocoupleR << -50 << 1000;
        QTest::newRow("T -200 to 400") << Byte(16) << codes::curve::ThermocoupleT << -200 << 400;
        // inputTypeByte() shows that input 25 is turned down by the input handler. The range must
        // come back all the same, through the curve code.
        QTest::newRow("Ni1000/5000 -70 to 250") << Byte(25) << codes::curve::Ni1000_5000 << -70 << 250;
    }

    // A non-linearized sensor range is stored as its signals (EMFs, ohms);
    // the read shows the range in °C as it was written.
    void sensorRangeReadsBackAsWritten()
    {
        QFETCH(Byte, input);
        QFETCH(Byte, curve);
        QFETCH(int, begin);
        QFETCH(int, end);
        Stored s;
        s.input = input;
        s.rangeCode = 31;
        s.connection = 0;
        s.sensor = 16;
        s.curve = curve;
        s.linearization = 0;
        // The signal is cut to a single here, so the way back can't be exact by itself; the read
        // has to land on the whole degree again, such as -200 and not a fraction beside it.
        s.begin = curveValue(curve, begin);
        s.end = curveValue(curve, end);
        load(t->sim, s);

        read();

        QVERIFY(t->boxes.entries.isEmpty());
        QCOMPARE(Form1->Pocatek->Text(), QString::number(begin));
        QCOMPARE(Form1->Konec->Text(), QString::number(end));
        QCOMPARE(HodPocatek, Extended(begin));
        QCOMPARE(HodKonec, Extended(end));
        verifyCleanedUp();
    }

    void fileLinearization()
    {
        QTemporaryFile points;
        QVERIFY(points.open());
        // The table is the line y = x, so the expected range of 0 to 100 is not bent by it.
        points.write("0 0\n50 50\n100 100\n");
        // Closing flushes the points to disk. The file itself stays until the object goes out of
        // scope, which is after the read.
        points.close();
        Stored s;
        s.curve = 14;
        s.linearization = 4;
        load(t->sim, s);
        // A points file already counts as loaded, yet the read must ask for one again.
        SouborNacten = 1;
        // The dialog opens in the middle of the read, so its answer has to be waiting beforehand.
        t->boxes.fileAnswers.enqueue(points.fileName());
        QList<int> dialogsAtRequest;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { dialogsAtRequest << int(t->boxes.fileRequests.size()); });

        read();

        QCOMPARE(t->boxes.fileRequests.size(), 1);
        // The points file is chosen between the codes block and the range.
        QCOMPARE(dialogsAtRequest, (QList<int>{0, 0, 0, 1, 1, 1, 1, 1}));
        QCOMPARE(Form1->Linearizace->Text(), QStringLiteral("ze souboru"));
        QCOMPARE(KodLinearizace, Byte(4));
        QCOMPARE(SouborNacten, Byte(1));
        QCOMPARE(Form1->Pocatek->Text(), QStringLiteral("0"));
        QCOMPARE(Form1->Konec->Text(), QStringLiteral("100"));
        QCOMPARE(Form1->Label8->text(), QStringLiteral("°C"));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    void inputTypeByte_data()
    {
        QTest::addColumn<Byte>("input");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0 keeps a name") << Byte(0) << "termočlánek J" << "termočlánek J";
        QTest::newRow("7 keeps a name") << Byte(7) << "proud" << "proud";
        // "Pt100" is not a full input name, as "Pt100/3850" is, so a type byte without a name of
        // its own clears it instead of keeping it.
        QTest::newRow("0 empties another text") << Byte(0) << "Pt100" << "";
        QTest::newRow("26") << Byte(26) << "" << "";
        QTest::newRow("22 special voltage input") << Byte(22) << "" << "0...10 V-spec. vstup U/I";
        QTest::newRow("25 rejected by the input handler") << Byte(25) << "napětí" << "";
    }

    void inputTypeByte()
    {
        QFETCH(Byte, input);
        QFETCH(QString, before);
        QFETCH(QString, shown);
        Stored s;
        s.input = input;
        s.sensor = s.curve = 16;
        s.linearization = 0;
        load(t->sim, s);
        // Set before the read, because for some type bytes the outcome depends on the text already
        // there.
        Form1->Vstup->SetText(before);

        read();

        QCOMPARE(Form1->Vstup->Text(), shown);
        // The range fields are usable only when an input is named. The read still runs to its end
        // and enables the measurement.
        QCOMPARE(Form1->Pocatek->isEnabled(), !shown.isEmpty());
        QCOMPARE(Form1->Label4->isEnabled(), !shown.isEmpty());
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    void linearizationByte_data()
    {
        QTest::addColumn<Byte>("linearization");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("referenceEnabled");
        QTest::newRow("2") << Byte(2) << "interní" << QStringList{} << true;
        // 3 and 9 bring up the same message but differ in effect: 3 is stored and disables the
        // reference widgets, while 9 leaves both the widgets and the old code alone.
        QTest::newRow("3 square root, rejected") << Byte(3) << "" << QStringList{BadLinearization} << false;
        QTest::newRow("9 unknown") << Byte(9) << "" << QStringList{BadLinearization} << true;
    }

    void linearizationByte()
    {
        QFETCH(Byte, linearization);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(bool, referenceEnabled);
        Stored s;
        s.input = 17;
        s.sensor = s.curve = 16;
        s.linearization = linearization;
        // A value that no row stores, so a code left untouched can be told from one that was read.
        KodLinearizace = 7;
        load(t->sim, s);

        read();

        QCOMPARE(Form1->Linearizace->Text(), shown);
        QCOMPARE(t->boxes.messages(), messages);
        // The code is taken over up to 4, even the rejected 3. For 9 the 7 set above must survive.
        QCOMPARE(KodLinearizace, linearization <= 4 ? linearization : Byte(7));
        QCOMPARE(Form1->Label18->isEnabled(), referenceEnabled);
        QCOMPARE(Form1->S_Dolmez->isEnabled(), referenceEnabled);
        QCOMPARE(Form1->S_Hormez->isEnabled(), referenceEnabled);
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    void rangeRounding_data()
    {
        QTest::addColumn<Byte>("input");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("voltage to millionths") << Byte(17) << 0.0123456f << "0.012346";
        QTest::newRow("current to millionths") << Byte(18) << 4.0000004f << "4";
        QTest::newRow("resistance to thousandths") << Byte(5) << -50.00001f << "-50";
        // The nearest single to 0.1 is about 0.1000000015; rounding to thousandths removes the
        // tail.
        QTest::newRow("single 0.1 shows as 0.1") << Byte(5) << 0.1f << "0.1";
        // The ties use fractions that a single holds exactly, so they are true ties. 0.0625 is
        // 62.5 thousandths and goes to the even 62; 0.1875 is 187.5 and goes to 188. The
        // millionths do the same: 7812.5 gives 7812 and 23437.5 gives 23438.
        QTest::newRow("tie to even down") << Byte(5) << 0.0625f << "0.062";
        QTest::newRow("tie to even up") << Byte(5) << 0.1875f << "0.188";
        QTest::newRow("millionth tie to even down") << Byte(17) << 0.0078125f << "0.007812";
        QTest::newRow("millionth tie to even up") << Byte(17) << 0.0234375f << "0.023438";
        // 1e20 is 1e23 thousandths, far more than a 64-bit integer holds, so the value is shown
        // unrounded. The digits after the 1 are the single's own error, not the read's.
        QTest::newRow("beyond a 64-bit count") << Byte(5) << 1e20f << "1.00000002004088E20";
        QTest::newRow("negative beyond a 64-bit count") << Byte(17) << -3e38f << "-3.00000000549776E38";
    }

    // Limits shown as they are stored: equal curve codes.
    void rangeRounding()
    {
        QFETCH(Byte, input);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        Stored s;
        s.input = input;
        s.connection = 4;
        s.sensor = s.curve = 16;
        s.linearization = 0;
        // Both limits get the same value, so start and end must be rounded alike.
        s.begin = stored;
        s.end = stored;
        load(t->sim, s);

        read();

        QCOMPARE(Form1->Pocatek->Text(), shown);
        QCOMPARE(Form1->Konec->Text(), shown);
        QCOMPARE(rtl::FloatToStrG(HodPocatek), shown);
        QVERIFY(t->boxes.entries.isEmpty());
        verifyCleanedUp();
    }

    void commaSeparator()
    {
        // Changes the separator for this test alone; cleanup() puts the C locale back.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
        Stored s;
        s.input = 17;
        s.sensor = s.curve = 16;
        s.linearization = 0;
        s.begin = 0.0123456f;
        load(t->sim, s);

        read();

        QCOMPARE(Form1->Pocatek->Text(), QStringLiteral("0,012346"));
        QCOMPARE(Form1->Tlumeni->Text(), QStringLiteral("2,5"));
        // With the comma in force the flag is 0.
        QCOMPARE(DesetinnaTecka, Byte(0));
    }

    void notFiniteValues_data()
    {
        QTest::addColumn<float>("value");
        QTest::newRow("NaN") << NaN;
        QTest::newRow("infinity") << Infinity;
        QTest::newRow("minus infinity") << -Infinity;
    }

    // Garbage on the line gives empty fields and no number to keep.
    void notFiniteValues()
    {
        QFETCH(float, value);
        // Two ways to the display: curve 16 equals the sensor code, so the limit is taken as
        // stored, while curve 1 differs from it and sends the limit back through the sensor's
        // curve. Neither may let a value that is not finite through.
        for (const Byte curve : {Byte(16), Byte(1)}) {
            Stored s;
            s.input = curve == 16 ? 17 : 11;
            s.sensor = 16;
            s.curve = curve;
            s.linearization = 0;
            s.damping = value;
            s.begin = value;
            s.end = 1.0f;
            load(t->sim, s);
            // Non-zero beforehand, so the zeros checked below must come from the read.
            HodPocatek = 5;
            TlumeniHod = 5;

            read();

            QCOMPARE(Form1->Tlumeni->Text(), QString());
            QCOMPARE(Form1->Pocatek->Text(), QString());
            // The finite end limit is still shown; one bad value does not empty its neighbour.
            QVERIFY(!Form1->Konec->Text().isEmpty());
            QCOMPARE(HodPocatek, Extended(0));
            QCOMPARE(TlumeniHod, Extended(0));
            QVERIFY(t->boxes.entries.isEmpty());
            QVERIFY(measurementEnabled());
            verifyCleanedUp();
        }
    }

    void units_data()
    {
        QTest::addColumn<Byte>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("58 V") << Byte(58) << "V";
        QTest::newRow("57 %") << Byte(57) << "%";
        QTest::newRow("251 none") << Byte(251) << "";
        QTest::newRow("200 unknown") << Byte(200) << "";
    }

    // With an input the handlers reject, the unit labels come from the read alone.
    void units()
    {
        QFETCH(Byte, unit);
        QFETCH(QString, shown);
        Stored s;
        s.input = 25;
        s.unit = unit;
        s.sensor = s.curve = 16;
        s.linearization = 0;
        load(t->sim, s);

        read();

        // The code is kept even when it has no text: 200 leaves both labels empty but stays in
        // ZvolenaJednotka.
        QCOMPARE(ZvolenaJednotka, unit);
        QCOMPARE(Form1->Label8->text(), shown);
        QCOMPARE(Form1->Label9->text(), shown);
    }

    void failedBlock_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("silently");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("progressLeft");
        QTest::addColumn<bool>("typed");
        // The request number counts from 1 in the order header, damping, codes, range, note
        // pieces. progressLeft is the value at which the bar stands still.
        QTest::newRow("no answer at the header") << 1 << true << NoAnswer << 0 << true;
        QTest::newRow("no answer at the codes") << 3 << true << NoAnswer << 44 << true;
        QTest::newRow("exception at the codes") << 3 << false << NotCarriedOut << 44 << true;
        QTest::newRow("no answer at the range") << 4 << true << NoAnswer << 67 << true;
        QTest::newRow("exception at the note") << 6 << false << NotCarriedOut << 78 << true;
        QTest::newRow("no answer at the note, note as read before") << 5 << true << NoAnswer << 78 << false;
    }

    // The read stops at the failed block with the link's message alone and
    // keeps what it showed; the note field, emptied for the note it did not
    // read, gets the operator's note and its edit mark back.
    void failedBlock()
    {
        QFETCH(int, request);
        QFETCH(bool, silently);
        QFETCH(QString, message);
        QFETCH(int, progressLeft);
        QFETCH(bool, typed);
        Stored s;
        s.input = 17;
        s.sensor = s.curve = 16;
        s.linearization = 0;
        load(t->sim, s);
        Form1->EditUzPozn->SetText(QStringLiteral("operátorova poznámka"));
        // SetText has already set the mark, which is the typed case; the other case clears it, as
        // if the note had come from a read.
        if (!typed)
            PoznZmenena = 0;
        failRequest(request, silently);

        read();

        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(t->boxes.errors().isEmpty());
        QCOMPARE(Form1->Prenos->value(), progressLeft);
        // The last frame must be the failed block's, which shows that nothing after it was asked
        // for. Request 4, for one, is the range at address 60.
        const int lastAddress = readAddress(t->sim.requests().last());
        QCOMPARE(lastAddress, (QList<int>{400, 96, 408, 60, 512, 527})[request - 1]);
        // After a failure at the header nothing has been read, so there is no input or damping to
        // check.
        if (request > 1) {
            QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
            QCOMPARE(Form1->Tlumeni->Text(), request > 2 ? QStringLiteral("2.5") : QString());
        }
        // In the row that fails at request 6 one piece of the stored note has already arrived; it
        // must not show in the field either.
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("operátorova poznámka"));
        QCOMPARE(PoznZmenena, Byte(typed));
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }

    void failedReadKeepsEnabledMeasurement()
    {
        load(t->sim, Stored{});
        read();
        QVERIFY(measurementEnabled());
        // Counted from here, so this is the damping request of the second read, although the first
        // read has already sent its own requests.
        failRequest(2, true);
        read();
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // An error that nothing catches inside a handler the read runs ends the
    // read; the clean-up runs all the same and the error box shows it.
    void uncaughtErrorCleansUp()
    {
        Stored s;
        // Linearization 3 is rejected with a message, and that message box is the point where the
        // hook below throws.
        s.linearization = 3;
        load(t->sim, s);
        Form1->EditUzPozn->SetText(QStringLiteral("poznámka"));
        t->boxes.onInformation = [](const QString &text) {
            // Only this message throws, so a different box would not pass for the expected
            // failure.
            if (text == BadLinearization)
                throw std::runtime_error("handler failed");
        };

        read();

        QCOMPARE(t->boxes.errors(), QStringList{QStringLiteral("handler failed")});
        // Header, damping and codes. The error comes while the codes are handled, so the range is
        // never requested.
        QCOMPARE(t->sim.requests().size(), 3);
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("poznámka"));
        QCOMPARE(PoznZmenena, Byte(1));
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }

    void withoutTransmitter()
    {
        // The device path doesn't exist, so opening the port fails before any frame can be sent.
        t->settings.setDevice(1, QStringLiteral("/nonexistent/tty"));
        load(t->sim, Stored{});
        read();
        QCOMPARE(t->boxes.messages().size(), 1);
        // Only the start of the message is compared; the rest is left open.
        QVERIFY(t->boxes.messages().first().startsWith(QStringLiteral("Není možno inicializovat comm ")));
        QVERIFY(t->sim.requests().isEmpty());
        verifyCleanedUp();
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below or
// the test won't link.
QTEST_MAIN(TestConfigurationRead)
#include "tst_configuration_read.moc"
