/*
 * Checks the sensor curves, which take their arguments and give their results through globals:
 * PrubehCidla() reads the code from KodKrivky and the temperature from Teplota, and writes
 * HodnotaCidla. The codes cover sensor polynomials, a spline read from a file (13), the line of
 * the points table (14), a square root over the range (15) and the identity (16). Because a failed
 * curve leaves HodnotaCidla as it was, the failure tests preset it and look at ChybaLin, the boxes
 * or the exception. The spline tests build their binary files from 10-byte records, and init()
 * resets the globals before each test.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>

#include "curves/SensorCurves.h"
#include "curves/Spline.h"
#include "platform/Exceptions.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/BoxRecorder.h"
#include "support/MainWindowFixture.h"

namespace {

// The code has to fit a Byte, 0 to 255. When the curve has no value, the result is whatever
// HodnotaCidla held before the call.
Extended curve(int code, Extended t)
{
    KodKrivky = static_cast<Byte>(code);
    Teplota = t;
    PrubehCidla();
    return HodnotaCidla;
}

// One 10-byte record of the 80-bit format, least significant byte first.
QByteArray record(Extended value)
{
    QByteArray bytes(10, '\0');
    if (value == 0)
        return bytes;
    // frexp gives a fraction from 0.5 up to 1, so scaling by 2^64 sets the top bit, which this
    // format stores explicitly. For 1 the fraction is 0.5 and the exponent 1: the mantissa is 2^63
    // and the top word 1 - 1 + 16383 = 0x3FFF; for -1 the sign bit makes it 0xBFFF. Only finite
    // values fit this path.
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<quint64>(std::ldexp(fraction, 64));
    const unsigned top = static_cast<unsigned>(exponent - 1 + 16383) | (value < 0 ? 0x8000u : 0u);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((mantissa >> (8 * i)) & 0xFF);
    bytes[8] = static_cast<char>(top & 0xFF);
    bytes[9] = static_cast<char>(top >> 8);
    return bytes;
}

// The file is closed on return, so its bytes are on disk before a curve reads them. A failed open
// ends only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSensorCurves : public QObject {
    Q_OBJECT

    BoxRecorder boxes;
    QTemporaryDir dir;

    QString pointsPath() const { return dir.filePath(QStringLiteral("pec.txt")); }
    // Same base name as the points file: the curve finds the spline by changing the extension of
    // the file assigned to LinSoubor.
    QString splinePath() const { return dir.filePath(QStringLiteral("pec.spl")); }

    // Two intervals on the nodes 0, 10, 20: 1 + 2t + 3t^2 + 4t^3 on the
    // first, 5 - t on the second; the count stored as 2.4 rounds to 2.
    QByteArray twoIntervalSpline(Extended storedCount = 2.4L) const
    {
        // Fifteen records: a leading one, the count, then for each interval its node and four
        // coefficients from the cube down to the constant, and last the end node with two more
        // records. 99, 7 and 8 enter no expected value. The powers are of the distance from the
        // interval's own node, so at 12 the second interval gives 5 - 2 = 3.
        QByteArray bytes = record(99);
        bytes += record(storedCount);
        bytes += record(0) + record(4) + record(3) + record(2) + record(1);
        bytes += record(10) + record(0) + record(0) + record(-1) + record(5);
        bytes += record(20) + record(7) + record(8);
        return bytes;
    }

private slots:
    void init()
    {
        // The curves keep their state in globals, so a flag such as ChybaLin would otherwise carry
        // over from one data row to the next.
        MainWindowFixture::resetModuleState();
        boxes.clear();
    }

    void referenceValues_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const double uV = 0.5e-9; // half the last digit of six decimals of a millivolt
        QTest::newRow("Pt100 100") << 9 << 100.0 << 138.5 << 1e-13;
        QTest::newRow("Pt100 -100") << 9 << -100.0 << 60.25413 << 1e-13;
        QTest::newRow("Pt1000 0") << 10 << 0.0 << 1000.0 << 0.0;
        QTest::newRow("Ni100 100") << 11 << 100.0 << 161.7785 << 1e-13;
        QTest::newRow("Ni1000 100") << 12 << 100.0 << 1617.785 << 1e-12;
        QTest::newRow("Ni1000/5000 100") << 18 << 100.0 << 1500.005 << 1e-12;
        QTest::newRow("K 0") << 1 << 0.0 << 0.0 << 0.0;
        // At 0 the K curve is exactly zero; just above it the value has to join that zero within
        // rounding.
        QTest::newRow("K just above 0") << 1 << 1e-300 << 0.0 << 1e-15;
        QTest::newRow("K 100") << 1 << 100.0 << 4.095271e-3 << uV;
        QTest::newRow("K 1000") << 1 << 1000.0 << 41.268712e-3 << uV;
        QTest::newRow("J 500") << 3 << 500.0 << 27.388248e-3 << uV;
        QTest::newRow("J 800") << 3 << 800.0 << 45.498216e-3 << uV;
        QTest::newRow("E 500") << 4 << 500.0 << 36.998973e-3 << uV;
        QTest::newRow("N 1000") << 0 << 1000.0 << 36.248135e-3 << uV;
        QTest::newRow("T 100") << 2 << 100.0 << 4.277343e-3 << uV;
        QTest::newRow("B 1000") << 7 << 1000.0 << 4.832638e-3 << uV;
        QTest::newRow("L 100") << 8 << 100.0 << 6.841750e-3 << uV;
        QTest::newRow("R 1000") << 5 << 1000.0 << 10.503156e-3 << uV;
        QTest::newRow("R 1200") << 5 << 1200.0 << 13.223868e-3 << uV;
        QTest::newRow("R 1700") << 5 << 1700.0 << 20.215110e-3 << uV;
        QTest::newRow("S 1000") << 6 << 1000.0 << 9.584699e-3 << uV;
        QTest::newRow("S 1500") << 6 << 1500.0 << 15.576493e-3 << uV;
    }
    void referenceValues()
    {
        QFETCH(int, code);
        QFETCH(double, t);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const Extended value = curve(code, t);
        // Seventeen digits identify a double uniquely, so a failure prints enough to see how far
        // off the value is.
        QVERIFY2(std::fabs(value - expected) <= tolerance,
                 qPrintable(QString::number(static_cast<double>(value), 'g', 17)));
        QVERIFY(boxes.entries.isEmpty());
    }

    // The pieces disagree at their split by 1e-11 V or more; the value at the
    // split must continue the piece below it.
    void splitPointTakesLowerPiece_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("split");
        QTest::newRow("J 760") << 3 << 760.0;
        QTest::newRow("R 630") << 5 << 630.0;
        QTest::newRow("R 1064") << 5 << 1064.0;
        QTest::newRow("R 1665") << 5 << 1665.0;
        QTest::newRow("S 630") << 6 << 630.0;
        QTest::newRow("S 1064") << 6 << 1064.0;
        QTest::newRow("S 1665") << 6 << 1665.0;
    }
    // The step of 1e-9 degrees moves the voltage very little: type J rises by about 6e-5 V per
    // degree, which makes 6e-14 V, well under the 1e-12 limit. A larger difference can therefore
    // only come from changing the piece.
    void splitPointTakesLowerPiece()
    {
        QFETCH(int, code);
        QFETCH(double, split);
        const Extended at = curve(code, split);
        const Extended below = curve(code, split - 1e-9L);
        const Extended above = curve(code, split + 1e-9L);
        QVERIFY(std::fabs(at - below) < 1e-12L);
        QVERIFY(std::fabs(at - above) > 1e-11L);
    }

    // The coefficients run from the constant upwards and the second argument is the highest power
    // used. With x = -0.55 the sum is 1 - 1.1 + 1.21 = 1.11, then scaled by 1e-6; with degree 1
    // the coefficient 4 is left out and the sum is -0.1.
    void hornerUsesOffsetAndScale()
    {
        Teplota = 1200; // x = (1200 - 1365) / 300 = -0.55
        const TKoefSada koef{1, 2, 4};
        QCOMPARE(HornerCidla(koef, 2, 1365, 300), (1 + 2 * -0.55L + 4 * -0.55L * -0.55L) * 1e-6L);
        QCOMPARE(HornerCidla(koef, 1, 1365, 300), (1 + 2 * -0.55L) * 1e-6L);
    }

    void tableLine()
    {
        SmerniceTab = 2;
        PosunTab = 1;
        // Slope times temperature plus offset: 2 * 3 + 1 = 7.
        QCOMPARE(curve(14, 3), Extended(7));
    }

    // Inside the range the result is start + span * sqrt((t - start) / span): for 20 to 120 and t
    // = 45 that is 20 + 100 * sqrt(0.25) = 70. At the ends, outside them and for a reversed range
    // t comes back unchanged; for 100 to 0 the formula would have turned 50 into about 29.3.
    void squareRoot_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        QTest::newRow("25 %") << 0.0 << 100.0 << 25.0 << 50.0;
        QTest::newRow("50 %") << 0.0 << 100.0 << 50.0 << 70.71067811865476;
        QTest::newRow("below") << 0.0 << 100.0 << -5.0 << -5.0;
        QTest::newRow("at start") << 0.0 << 100.0 << 0.0 << 0.0;
        QTest::newRow("at end") << 0.0 << 100.0 << 100.0 << 100.0;
        QTest::newRow("above") << 0.0 << 100.0 << 150.0 << 150.0;
        QTest::newRow("reversed range") << 100.0 << 0.0 << 50.0 << 50.0;
        QTest::newRow("shifted range") << 20.0 << 120.0 << 45.0 << 70.0;
    }
    void squareRoot()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, t);
        QFETCH(double, expected);
        RozsahPocatek = start;
        RozsahKonec = end;
        QVERIFY(std::fabs(curve(15, t) - expected) < 1e-13);
    }

    void identity()
    {
        QCOMPARE(curve(16, -1.23456L), -1.23456L);
    }

    // 17 and 19 sit on either side of the valid code 18, and 255 is the largest Byte.
    void codeWithoutCurve_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("17") << 17;
        QTest::newRow("19") << 19;
        QTest::newRow("255") << 255;
    }
    void codeWithoutCurve()
    {
        QFETCH(int, code);
        HodnotaCidla = 12.5;
        curve(code, 100);
        QCOMPARE(HodnotaCidla, Extended(12.5));
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Dany prubeh neni v programu jeste zadan")});
    }

    // The outer intervals also serve values beyond the nodes: -1 gives 1 - 2 + 3 - 4 = -2 and 25
    // gives 5 - 15 = -10. A node belongs to the interval it starts, so 10 gives 5, where the first
    // interval would give 4321.
    void splineFromFile_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        QTest::newRow("first node") << 0.0 << 1.0;
        QTest::newRow("inside first") << 1.0 << 10.0;
        QTest::newRow("left of the nodes") << -1.0 << -2.0;
        QTest::newRow("second node") << 10.0 << 5.0;
        QTest::newRow("inside second") << 12.0 << 3.0;
        QTest::newRow("right of the nodes") << 25.0 << -10.0;
    }
    void splineFromFile()
    {
        QFETCH(double, t);
        QFETCH(double, expected);
        // The points file has to exist even though the values come from the spline file;
        // splineWithoutPointsFile() covers its absence.
        writeFile(pointsPath(), "0 0\n");
        writeFile(splinePath(), twoIntervalSpline());
        LinSoubor.Assign(pointsPath());
        QCOMPARE(curve(13, t), Extended(expected));
        QCOMPARE(SouborOK, 1);
        QCOMPARE(ChybaLin, 0);
        QVERIFY(boxes.entries.isEmpty());
    }

    void splineCountRoundsHalfToEven()
    {
        writeFile(pointsPath(), "0 0\n");
        // 2.5 has to become 2; rounding up to 3 would ask for five more records than the file
        // holds.
        writeFile(splinePath(), twoIntervalSpline(2.5L));
        TSplajn splajn;
        QVERIFY(CtiSouborSplajnu(splinePath(), splajn));
        QCOMPARE(splajn.N, 2);
    }

    // Without the points file the curve has no value; the wait for ENTER
    // fails at once, as a window program has no standard input.
    void splineWithoutPointsFile()
    {
        LinSoubor.Assign(dir.filePath(QStringLiteral("chybi.txt")));
        HodnotaCidla = 3;
        try {
            curve(13, 1);
            QFAIL("the read of the standard input must fail");
        } catch (const EInOutError &e) {
            // 104 is the Pascal run-time code for a file not open for input.
            QCOMPARE(e.Code, 104);
        }
        QCOMPARE(HodnotaCidla, Extended(3));
        QCOMPARE(SouborOK, 0);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(),
                 (QStringList{QStringLiteral("Soubor nenalezen"),
                              QStringLiteral("nenalezen soubor ") + dir.filePath(QStringLiteral("chybi.spl"))
                                  + QStringLiteral(" stiskni ENTER")}));
    }

    // Code 2 means file not found, 100 a read past the end. The truncated file stops four bytes
    // into the end node; the other one has all its nodes and coefficients, yet the lack of the two
    // last records is still an error.
    void unreadableSplineFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QByteArray() << 2;
        QTest::newRow("truncated") << twoIntervalSpline().left(10 * 12 + 4) << 100;
        QTest::newRow("without the two last records") << twoIntervalSpline().left(10 * 13) << 100;
    }
    void unreadableSplineFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        writeFile(pointsPath(), "0 0\n");
        // Earlier tests leave a spline file in the shared folder, so it has to go for the
        // "missing" row, where empty content means that no file is written.
        QFile::remove(splinePath());
        if (!content.isEmpty())
            writeFile(splinePath(), content);
        LinSoubor.Assign(pointsPath());
        HodnotaCidla = 3;
        try {
            curve(13, 1);
            QFAIL("a failed read must end the curve");
        } catch (const EInOutError &e) {
            QCOMPARE(e.Code, code);
        }
        QCOMPARE(HodnotaCidla, Extended(3));
        QCOMPARE(ChybaLin, 1);
    }

    // The rows with 21 intervals and with a count that is no number end right after the count, so
    // the count has to be judged before anything more is read; otherwise the read would throw. A
    // count of 0.4 rounds to 0 intervals.
    void splineFileWithBadContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray nanNode = twoIntervalSpline();
        // Byte 20 is where the third record, the first node, starts. The bytes are given raw
        // because record() handles only finite values.
        nanNode.replace(20, 10, QByteArray::fromHex("00000000000000C0FFFF"));
        QTest::newRow("no interval") << (record(0) + record(0.4L) + record(0) + record(1) + record(2));
        QTest::newRow("21 intervals") << (record(0) + record(21));
        QTest::newRow("count not a number") << (record(0) + QByteArray::fromHex("00000000000000C0FFFF"));
        QTest::newRow("node not a number") << nanNode;
    }
    void splineFileWithBadContent()
    {
        QFETCH(QByteArray, content);
        writeFile(pointsPath(), "0 0\n");
        writeFile(splinePath(), content);
        LinSoubor.Assign(pointsPath());
        HodnotaCidla = 3;
        // Bad content, unlike a failed read, ends without an exception: the curve shows one box,
        // sets ChybaLin and returns.
        curve(13, 1);
        QCOMPARE(HodnotaCidla, Extended(3));
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Chybný soubor splajnu ") + splinePath()});
    }
};

// No window is created here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestSensorCurves)
#include "tst_sensor_curves.moc"
