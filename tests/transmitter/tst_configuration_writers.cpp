/*
 * Calls each block writer directly and compares the decoded request log with a list built by hand.
 * The writers take their input from global variables, such as the coefficient table, the resulting
 * degree and the input name, so a test sets these first and then checks the return value, the log
 * and the message boxes. A fresh simulated transmitter is made for every test row, but the globals
 * keep their values from row to row. Failure tests build the full sequence and cut it with one
 * shared helper.
 */
#include <functional>
#include <limits>
#include <memory>

#include <QTest>

#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "curves/FitState.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/FaultCurrentWriters.h"
#include "transmitter/LinearizationWriters.h"
#include "transmitter/ThermocouplePolynomials.h"

using memreq::Failure;
using Writer = std::function<bool()>;
// Lets a writer function travel through a test data column, which needs a type known to the Qt
// meta-object system.
Q_DECLARE_METATYPE(Writer)

namespace {

const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");
const QString BadDegree =
    QStringLiteral("Stupeň polynomu linearizace je mimo rozsah 0 až 8, polynom nebyl zapsán.");

// The bytes that go on the line for the fixed polynomials.
const char *const ColdJunctionBytes = "E9D46432" "AD51BBB6" "F9F8F43A" "B9251340" "9E5B74C3";

// The two requests that open every thermocouple write: the degree at 175, then all twenty
// coefficient bytes in one request at 176.
QStringList coldJunctionWrites()
{
    return {memreq::write(175, memreq::hex("04")), memreq::write(176, memreq::hex(ColdJunctionBytes))};
}

// Row n of KoefPol: c0..cn.
void setPolynomial(int n, std::initializer_list<Extended> coefficients)
{
    // The list starts with the constant term and should hold n + 1 values. The count is not
    // checked here, and a shorter list would leave old coefficients in the row.
    int power = 0;
    for (Extended c : coefficients)
        KoefPol[n][power++] = c;
    // The writer takes both the row of the table and the number of coefficients from this degree.
    StupenVysl = n;
}

} // namespace

// The small block writers of a configuration write against the simulated
// transmitter: the linearization polynomial and switch, the cold-junction and
// thermocouple polynomials, the fault-current byte; each stops at its first
// failed request, and the polynomial writer refuses what does not fit the
// transmitter before sending anything.
class TestConfigurationWriters : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    QStringList requests() const { return memreq::decode(t->sim.requests()); }

    // The expected log when request `failing` of `all` fails.
    static QStringList upToFailure(const QStringList &all, int failing, Failure how)
    {
        // The failed request is repeated once for each try. With failing 4 and a single try, the
        // result is the first three requests and one copy of the fourth.
        QStringList expected = all.mid(0, failing - 1);
        for (int k = 0; k < memreq::triesOf(how); ++k)
            expected << all[failing - 1];
        return expected;
    }

private slots:
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
    }

    void cleanup() { t.reset(); }

    void polynomialDegreeFour()
    {
        // 0.1 as the nearest single is CDCCCC3D.
        setPolynomial(4, {-2, 0.1L, 1, 20, 0.5});
        QVERIFY(ZapisPolynom());
        QCOMPARE(requests(), QStringList({
                                 memreq::write(127, memreq::hex("04")),
                                 memreq::write(128, memreq::hex("0000003F")),
                                 memreq::write(132, memreq::hex("0000A041")),
                                 memreq::write(136, memreq::hex("0000803F")),
                                 memreq::write(140, memreq::hex("CDCCCC3D")),
                                 memreq::write(144, memreq::hex("000000C0")),
                             }));
        QVERIFY(t->boxes.messages().isEmpty());
    }

    void polynomialDegrees_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("lastAddress");
        // The last address is 128 + 4 * degree, as each coefficient takes four bytes: degree 3
        // ends at 140 and degree 8 at 160.
        QTest::newRow("constant") << 0 << 128;
        QTest::newRow("least from a file") << 3 << 140;
        QTest::newRow("most from a file") << 8 << 160;
    }

    void polynomialDegrees()
    {
        QFETCH(int, degree);
        QFETCH(int, lastAddress);
        // Each coefficient is its power plus one, so a swapped or shifted coefficient shows up as
        // a wrong value.
        for (int power = 0; power <= degree; ++power)
            KoefPol[degree][power] = power + 1;
        KoefPol[degree][degree + 1] = 99; // beyond the polynomial, never sent
        StupenVysl = degree;

        QVERIFY(ZapisPolynom());

        const QStringList log = requests();
        // One request for the degree and degree + 1 for the coefficients.
        QCOMPARE(log.size(), degree + 2);
        QCOMPARE(log.first(), memreq::write(127, QByteArray(1, char(degree))));
        // Address 128 + 4 * k takes the coefficient of power degree - k. For degree 3 the values
        // 4, 3, 2, 1 go to 128, 132, 136 and 140.
        for (int k = 0; k <= degree; ++k)
            QCOMPARE(log[k + 1], memreq::write(128 + 4 * k, memreq::single(float(degree - k + 1))));
        QVERIFY(log.last().startsWith(QStringLiteral("W %1 ").arg(lastAddress)));
    }

    void polynomialStopsAtFailure_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        QTest::newRow("degree unanswered") << 1 << Failure::NoAnswer;
        QTest::newRow("degree refused") << 1 << Failure::Refused;
        // Request 1 is the degree and request 2 the coefficient at 128, so the one at 136 is
        // request 4 and the last, at 144, is request 6.
        QTest::newRow("coefficient at 136 refused") << 4 << Failure::Refused;
        QTest::newRow("last coefficient refused") << 6 << Failure::Refused;
    }

    void polynomialStopsAtFailure()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        // Given from the constant term up, these values go out as 1, 2, 3, 4, 5, which is why the
        // expected list below uses k + 1.
        setPolynomial(4, {5, 4, 3, 2, 1});
        memreq::failRequest(t->sim, failing, how);

        QVERIFY(!ZapisPolynom());

        QStringList all{memreq::write(127, memreq::hex("04"))};
        for (int k = 0; k <= 4; ++k)
            all << memreq::write(128 + 4 * k, memreq::single(float(k + 1)));
        QCOMPARE(requests(), upToFailure(all, failing, how));
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
    }

    // What the transmitter's polynomial area cannot take is refused whole:
    // not even the degree goes out.
    void polynomialRefusedUnsent_data()
    {
        constexpr Extended inf = std::numeric_limits<Extended>::infinity();
        constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
        QTest::addColumn<int>("degree");
        QTest::addColumn<double>("badCoefficient");
        QTest::addColumn<int>("badPower");
        QTest::addColumn<QString>("message");
        QTest::newRow("degree 9") << 9 << 1. << 0 << BadDegree;
        QTest::newRow("degree 20") << 20 << 1. << 0 << BadDegree;
        QTest::newRow("negative degree") << -1 << 1. << 0 << BadDegree;
        QTest::newRow("beyond the table") << 21 << 1. << 0 << BadDegree;
        // The constant term would be the last to go out, so an empty log here shows that all
        // coefficients are examined before the first request.
        QTest::newRow("infinite coefficient") << 4 << double(inf) << 0 << NotFinite;
        QTest::newRow("coefficient not a number") << 4 << double(nan) << 2 << NotFinite;
        // The value 1e39 is finite as a double and overflows only when narrowed to a single, so
        // the check has to consider the narrowed value.
        QTest::newRow("coefficient beyond a single") << 4 << 1e39 << 4 << NotFinite;
    }

    void polynomialRefusedUnsent()
    {
        QFETCH(int, degree);
        QFETCH(double, badCoefficient);
        QFETCH(int, badPower);
        QFETCH(QString, message);
        // Degrees outside the coefficient table have no row to fill, and writing one would run
        // past the array. For them only the degree itself is set.
        if (degree >= 0 && degree <= MaxStupen) {
            for (int power = 0; power <= degree; ++power)
                KoefPol[degree][power] = 1;
            KoefPol[degree][badPower] = badCoefficient;
        }
        StupenVysl = degree;

        QVERIFY(!ZapisPolynom());

        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(t->sim.requests().isEmpty());
    }

    // The fit that a configuration write starts, and its polynomial on the line.
    void fitThenPolynomial()
    {
        KodKrivky = TypKrivkyLin = 9; // Pt100/3850, "interní"
        RezimLin = 1;
        // The fit is started in state 2 and must leave state 5 when it succeeds.
        StavLin = 2;
        StupenPol = 4;
        RozsahPocatek = 0;
        RozsahKonec = 100;
        KrokLin = 1;

        SpustLinearizaci();

        QCOMPARE(ChybaLin, 0);
        QCOMPARE(StupenVysl, 4);
        QCOMPARE(StavLin, 5);
        QVERIFY(ZapisPolynom());
        QByteArray sent;
        // The expected bytes come from the coefficients the fit has just left in the table,
        // highest power first. The test thus checks the transfer of the fit, not its numerical
        // values.
        for (int power = 4; power >= 0; --power)
            sent += memreq::single(float(KoefPol[4][power]));
        QCOMPARE(t->sim.memory(127, 1), memreq::hex("04"));
        QCOMPARE(t->sim.memory(128, 20), sent);
        QVERIFY(t->boxes.messages().isEmpty());

        // With mode 0 and all else unchanged the fit must report an error. The message list was
        // empty until here, so this message can only come from the second run.
        RezimLin = 0;
        SpustLinearizaci();
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Chyba v datech pro linearizaci.")});
    }

    void singleByteWriters_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("request");
        QTest::newRow("linearization on") << Writer(ZapniLinearizaci) << memreq::write(606, memreq::hex("01"));
        QTest::newRow("linearization off") << Writer(VypniLinearizaci) << memreq::write(606, memreq::hex("00"));
        // The three fault-current writers share the byte at 108 and differ only in its value,
        // while the linearization switch is the byte at 606.
        QTest::newRow("nadproud") << Writer(ChybproudNad) << memreq::write(108, memreq::hex("01"));
        QTest::newRow("podproud") << Writer(ChybproudPod) << memreq::write(108, memreq::hex("02"));
        QTest::newRow("vyřazen") << Writer(ChybproudVyrazen) << memreq::write(108, memreq::hex("00"));
    }

    void singleByteWriters()
    {
        QFETCH(Writer, writer);
        QFETCH(QString, request);
        QVERIFY(writer());
        QCOMPARE(requests(), QStringList{request});

        // The same writer runs again with a refusal. The log is emptied first, so the single entry
        // below shows that a refused request is not repeated.
        t->sim.clearRequests();
        t->sim.sendException(2);
        QVERIFY(!writer());
        QCOMPARE(requests(), QStringList{request});
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(Failure::Refused)});
    }

    void thermocouple_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // The cold-junction requests come first whatever the thermocouple. Its own degree then
        // goes to 207 and all its coefficients in one request to 208.
        const auto with = [](const char *degree, const char *bytes) {
            return coldJunctionWrites()
                   << memreq::write(207, memreq::hex(degree)) << memreq::write(208, memreq::hex(bytes));
        };
        // The only polynomial of degree 2 in the table, with three coefficients in twelve bytes.
        // The others have degree 4 and twenty bytes.
        QTest::newRow("B") << QStringLiteral("termočlánek B") << with("02", "B7CDC431" "D55B81B4" "00000017");
        QTest::newRow("E") << QStringLiteral("termočlánek E")
                           << with("04", "B297A22A" "0F4DB6AE" "D9155D33" "D59E7538" "AF4414B5");
        QTest::newRow("J") << QStringLiteral("termočlánek J")
                           << with("04", "600BF529" "ED64BBAE" "26F00233" "04465338" "92CFB6B2");
        QTest::newRow("K") << QStringLiteral("termočlánek K")
                           << with("04", "22050129" "993DFFAE" "4D65E532" "26512538" "D5C1A1B4");
        QTest::newRow("N") << QStringLiteral("termočlánek N")
                           << with("04", "CB0175A9" "C6EA022E" "92BB7C32" "DF6ADA37" "01C805B6");
        QTest::newRow("L") << QStringLiteral("termočlánek L")
                           << with("04", "F180EB29" "6E6DAFAE" "1C267D33" "12938438" "870550B2");
        QTest::newRow("R") << QStringLiteral("termočlánek R")
                           << with("04", "FCE30329" "C0CBD0AD" "B50F6F32" "6577B136" "62E4B1AF");
        QTest::newRow("S") << QStringLiteral("termočlánek S")
                           << with("04", "BE12DF28" "23BFC4AD" "073E5732" "562CB536" "D9E658B1");
        QTest::newRow("T") << QStringLiteral("termočlánek T")
                           << with("04", "A2EC5B29" "7D55CDAD" "04633A33" "D9FC2138" "83846FB5");
        // A name that matches no thermocouple is no error: the cold-junction part is still written
        // and the writer succeeds. The match is exact, so a lower-case letter or a trailing blank
        // is enough to miss.
        QTest::newRow("not a thermocouple") << QStringLiteral("napětí") << coldJunctionWrites();
        QTest::newRow("no name") << QString() << coldJunctionWrites();
        QTest::newRow("other case") << QStringLiteral("termočlánek k") << coldJunctionWrites();
        QTest::newRow("trailing blank") << QStringLiteral("termočlánek K ") << coldJunctionWrites();
    }

    void thermocouple()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        NazevVstupu = name;
        QVERIFY(ZapisTermoclanek());
        QCOMPARE(requests(), expected);
        QVERIFY(t->boxes.messages().isEmpty());
    }

    void thermocoupleStopsAtFailure_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        QTest::newRow("cold-junction degree unanswered") << 1 << Failure::NoAnswer;
        QTest::newRow("cold-junction polynomial refused") << 2 << Failure::Refused;
        QTest::newRow("thermocouple degree refused") << 3 << Failure::Refused;
        QTest::newRow("thermocouple polynomial refused") << 4 << Failure::Refused;
    }

    void thermocoupleStopsAtFailure()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        // Type B is used with its four requests, 175, 176, 207 and 208, one for each row of the
        // data.
        NazevVstupu = QStringLiteral("termočlánek B");
        memreq::failRequest(t->sim, failing, how);

        QVERIFY(!ZapisTermoclanek());

        const QStringList all = coldJunctionWrites()
                                << memreq::write(207, memreq::hex("02"))
                                << memreq::write(208, memreq::hex("B7CDC431D55B81B400000017"));
        QCOMPARE(requests(), upToFailure(all, failing, how));
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
    }
};

QTEST_MAIN(TestConfigurationWriters)
#include "tst_configuration_writers.moc"
