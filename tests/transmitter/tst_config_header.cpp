/*
 * Checks the blocks that Form1->ZapisKonfigurace() sends, calling it directly instead of clicking
 * through a whole write. Each test builds a HeaderSetup, and prepare() turns it into form texts
 * and shared variables and runs the range choice and range calculation on them. The call's result
 * is then compared with the simulator's request log, its memory and the recorded boxes. The shared
 * variables are global, so prepare() has to run before each call.
 */
#include <QtTest>

#include <cstring>
#include <memory>

#include "RangeSetup.h"
#include "TransmitterSimulator.h"
#include "platform/Exceptions.h"
#include "shared/ConfigState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/RangeChoice.h"
#include "transmitter/RangeChoiceState.h"
#include "transmitter/RangeValues.h"
#include "transmitter/RangeValuesState.h"
#include "transmitter/MemoryWrites.h"
#include "transmitter/WireSingles.h"
#include "ui/MainWindow.h"

namespace {

// Copies each single in the host's byte order, which equals the order on the line, least
// significant byte first, on a little-endian machine.
QByteArray singles(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (const float v : values) {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
    }
    return bytes;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

using Blocks = QList<QPair<int, QByteArray>>;

// What the write holds when it reaches the header: the fields, the range
// choice and the range values, and the codes of its linearization set-up.
struct HeaderSetup {
    RangeSetup range;
    QString faultCurrent;
    QString damping;
    Byte linearizationCode;
    Byte sensorCode; // as the linearization set-up leaves it
};

} // namespace

// Has to stand at global scope and ahead of the first addColumn or QFETCH of the type. Blocks
// needs no such line, as Qt handles lists and pairs of known types itself.
Q_DECLARE_METATYPE(HeaderSetup)

// The seven header blocks as the simulated transmitter receives them, and
// where a failure or a value that cannot be written stops them.
class TestConfigHeader : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    // A write frame has 0x43 in byte 1, the address in bytes 2 and 3 with the high byte first, the
    // data length in byte 4 and the data from byte 5. Address 355 arrives as 01 63, that is 256 +
    // 99. Other requests are skipped, so their absence has to be checked separately.
    Blocks writes() const
    {
        Blocks blocks;
        for (const QByteArray &frame : t->sim.requests())
            if (Byte(frame[1]) == 0x43)
                blocks.append({(Byte(frame[2]) << 8) | Byte(frame[3]), frame.mid(5, Byte(frame[4]))});
        return blocks;
    }

    // The texts go in first because the range choice and then the range calculation work from this
    // state. The two codes are assigned by hand since the linearization set-up is not run here. A
    // failing QCOMPARE leaves only this helper; the calling test carries on.
    void prepare(const HeaderSetup &h)
    {
        h.range.apply();
        Form1->Chybproud->SetText(h.faultCurrent);
        Form1->Tlumeni->SetText(h.damping);
        VolbaHwRozsahu();
        QCOMPARE(int(RozsahNalezen), 1);
        VypocetPrebuzeni();
        QCOMPARE(int(ChybaVypoctu), 0);
        KodLinearizace = h.linearizationCode;
        KodCidla = h.sensorCode;
    }

    static HeaderSetup reostat()
    {
        RangeSetup r = setup("reostat", "nelinearizováno").range(100, 300).wires(QStringLiteral("třívodičově"));
        r.chosenUnit(37);
        return {r, QStringLiteral("nadproud"), QStringLiteral("0.5"), 0, 16};
    }

private slots:
    void init()
    {
        // Set before the windows are created, so that texts with a decimal point such as "0.5" are
        // read as numbers.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
    }
    void cleanup()
    {
        // The windows go first, while the locale they were created under still holds.
        t.reset();
        QLocale::setDefault(QLocale::c());
    }

    void blocks_data()
    {
        QTest::addColumn<HeaderSetup>("h");
        QTest::addColumn<Blocks>("expected");

        // With the span end - begin = 200, the first pair at 355 is the end plus and minus a fifth
        // of it: 300 + 40 and 300 - 40. The second pair lies a twentieth outside the range: 100 -
        // 10 and 300 + 10. The fifth, 40, also closes the block at 340. The other rows follow the
        // same arithmetic.
        QTest::newRow("reostat 100..300")
            << reostat()
            << Blocks{{400, bytes({5, 1, 6, 3})},
                      {355, singles({340, 260})},
                      {340, bytes({37}) + singles({100, 300, 40})},
                      {355, singles({90, 310})},
                      {354, bytes({37})},
                      {363, singles({0.5f})},
                      {408, bytes({37, 16, 16, 0})}};

        // The span is now -200, so both pairs at 355 turn round: 100 - 40 and 100 + 40, then 300 +
        // 10 and 100 - 10. The 40 at 340 stays positive.
        HeaderSetup reversed = reostat();
        reversed.range.range(300, 100);
        QTest::newRow("reostat 300..100")
            << reversed
            << Blocks{{400, bytes({5, 1, 6, 3})},
                      {355, singles({60, 140})},
                      {340, bytes({37}) + singles({300, 100, 40})},
                      {355, singles({310, 90})},
                      {354, bytes({37})},
                      {363, singles({0.5f})},
                      {408, bytes({37, 16, 16, 0})}};

        RangeSetup k = setup("termočlánek K", "interní").range(0, 1000);
        k.chosenUnit(32);
        QTest::newRow("thermocouple K")
            << HeaderSetup{k, QStringLiteral("vyřazen"), QStringLiteral("2"), 1, 1}
            << Blocks{{400, bytes({11, 3, 31, 0})},
                      {355, singles({1200, 800})},
                      {340, bytes({32}) + singles({0, 1000, 200})},
                      {355, singles({-50, 1050})},
                      {354, bytes({32})},
                      {363, singles({2})},
                      {408, bytes({32, 1, 1, 1})}};

        // The damping 0.1 has no exact single; the nearest one is 0x3DCCCCCD, expected here least
        // significant byte first.
        RangeSetup special = setup("0...20 mA-spec. vstup U/I", "nelinearizováno").range(0, 20);
        special.chosenUnit(39);
        QTest::newRow("0..20 mA special, no fault current")
            << HeaderSetup{special, QStringLiteral("jiný"), QStringLiteral("0.1"), 0, 16}
            << Blocks{{400, bytes({23, 0, 50, 0})},
                      {355, singles({24, 16})},
                      {340, bytes({39}) + singles({0, 20, 4})},
                      {355, singles({-1, 21})},
                      {354, bytes({39})},
                      {363, bytes({0xCD, 0xCC, 0xCC, 0x3D})},
                      {408, bytes({39, 16, 16, 0})}};
    }

    void blocks()
    {
        QFETCH(HeaderSetup, h);
        QFETCH(Blocks, expected);
        prepare(h);

        QVERIFY(Form1->ZapisKonfigurace());

        QCOMPARE(writes(), expected);
        // Counts requests of every kind, so a read or command among the writes would show.
        QCOMPARE(t->sim.requests().size(), 7);
        // Address 355 is written twice; the pair of the second write, at index 3, must be the one
        // that remains.
        QCOMPARE(t->sim.memory(355, 8), expected[3].second);
        QVERIFY(t->boxes.entries.isEmpty());
    }

    void stopsAtFailedBlock_data()
    {
        QTest::addColumn<int>("failing");
        for (int n = 1; n <= 7; ++n)
            QTest::addRow("block %d", n) << n;
    }

    void stopsAtFailedBlock()
    {
        QFETCH(int, failing);
        prepare(reostat());
        // Shared because the lambda outlives this function: the connection lasts until the
        // simulator is destroyed in cleanup().
        auto count = std::make_shared<int>(0);
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this, count, failing] {
            if (++*count == failing)
                t->sim.sendException(4);
        });

        QVERIFY(!Form1->ZapisKonfigurace());

        // A refused block is neither repeated nor followed by another: with failing = 3 the log
        // holds exactly three requests.
        QCOMPARE(t->sim.requests().size(), failing);
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Příkaz nebyl proveden !!!")});
    }

    // Nothing of the header goes out when one of its values cannot be written.
    void valueNotFiniteSendsNothing_data()
    {
        QTest::addColumn<QString>("damping");
        QTest::addColumn<int>("index"); // of ZadHod made infinite; 0 for none
        // 1e39 is finite as an Extended but lies above the largest single, about 3.4e38.
        QTest::newRow("damping beyond the singles") << "1e39" << 0;
        QTest::newRow("range value 2") << "0.5" << 2;
        QTest::newRow("range value 5, through the marks") << "0.5" << 5;
        QTest::newRow("range value 7") << "0.5" << 7;
    }

    void valueNotFiniteSendsNothing()
    {
        QFETCH(QString, damping);
        QFETCH(int, index);
        HeaderSetup h = reostat();
        h.damping = damping;
        prepare(h);
        // Done after prepare(), whose calculations are finished by then and cannot replace the
        // infinity.
        if (index)
            ZadHod[index] = std::numeric_limits<Single>::infinity();

        QVERIFY(!Form1->ZapisKonfigurace());

        // The damping belongs to the sixth block, so an empty log shows that the values are
        // checked before the first block goes out.
        QVERIFY(t->sim.requests().isEmpty());
        QCOMPARE(t->boxes.messages(), QStringList{QString::fromUtf8(ZpravaNekonecnaHodnota)});
    }

    // A text that is no number ends the call with an exception instead of a false result, again
    // before any request.
    void dampingNotANumberSendsNothing()
    {
        HeaderSetup h = reostat();
        h.damping = QStringLiteral("0,5s");
        prepare(h);
        QVERIFY_THROWS_EXCEPTION(EConvertError, Form1->ZapisKonfigurace());
        QVERIFY(t->sim.requests().isEmpty());
    }
};

QTEST_MAIN(TestConfigHeader)
#include "tst_config_header.moc"
