/*
 * Checks the parameter bytes chosen for a hardware range code, both in the program's shared state
 * and in the simulated transmitter's memory. A test picks a code with NastavHwRozsah, which fills
 * that state, then calls ZapisHwRozsah, which sends it as four memory writes; the write takes no
 * code itself, so the order matters. Results come from the simulator's log of requests, its memory
 * and the recorded message boxes. Further tests make the simulator refuse a request or stay
 * silent, to see where the write ends.
 */
#include <QtTest>

#include <cstring>
#include <memory>

#include "TransmitterSimulator.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/HardwareParameterState.h"
#include "transmitter/HardwareParameters.h"

namespace {

// The bytes come out in the host's order: on a little-endian machine 1.1f, which is 0x3F8CCCCD,
// gives CD CC 8C 3F.
QByteArray singleBytes(float value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return QByteArray(bytes, 4);
}

QByteArray limits(float upper, float lower)
{
    return singleBytes(upper) + singleBytes(lower);
}

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

const QByteArray FourWireA = hex("3095C8956800000000000000");
const QByteArray OtherWireA = hex("3082C882A782680000000000");
const QByteArray PotentiometerA = hex("3095C895A795680000000000");
const QByteArray VoltageA = hex("166800000000000000000000");

// The parameter set as the state holds it.
QByteArray parameterSet()
{
    // Joined in the order in which the blocks are sent, so that one comparison covers block A, the
    // single bytes and the limits.
    QByteArray set(reinterpret_cast<const char *>(HwBlokA.data()), int(HwBlokA.size()));
    for (int b : {HwBajtB1, HwBajtB2, HwBajtC1, HwBajtC2, HwBajtC3, HwBajtC4})
        set.append(char(b));
    return set + limits(VstupMezHorni, VstupMezDolni);
}

} // namespace

// The parameter set of each hardware range and the four blocks that carry it
// to the simulated transmitter.
class TestHardwareParameters : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    // Address and data of each memory write that reached the transmitter.
    QList<QPair<int, QByteArray>> writes() const
    {
        // A write frame has its function code at index 1, the address at 2 and 3 with the high
        // byte first, the data length at 4 and the data from 5. Byte() keeps values from 0x80 up
        // from turning negative where char is signed: 01 C0 gives 256 + 192 = 448. Taking just the
        // stated length leaves the checksum out.
        QList<QPair<int, QByteArray>> blocks;
        for (const QByteArray &frame : t->sim.requests()) {
            if (Byte(frame[1]) == 0x43)
                blocks.append({(Byte(frame[2]) << 8) | Byte(frame[3]), frame.mid(5, Byte(frame[4]))});
        }
        return blocks;
    }

    // A failure reply to the n-th request from now (1-based).
    void refuseRequest(int n)
    {
        // Shared, because the slot runs after this function has returned. With the simulator as
        // context, the connection ends when cleanup() destroys it.
        auto count = std::make_shared<int>(0);
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this, count, n] {
            if (++*count == n)
                t->sim.sendException(4);
        });
    }

private slots:
    void init()
    {
        // Every row needs a new start: codeWithoutParameters leaves the set of code 3 behind, yet
        // its next row expects zeros again.
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
    }
    void cleanup() { t.reset(); }

    void blocksOfCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QByteArray>("c");
        QTest::addColumn<QByteArray>("lim");

        // The upper limit is spelled out in bytes, so the byte order is also tested without
        // singleBytes(): 00 00 49 43 is 201 as a little-endian single. Row 28 does the same for
        // both limits.
        QTest::newRow("1") << 1 << FourWireA << hex("1436") << hex("45021000")
                           << hex("00004943") + singleBytes(-0.1f);
        QTest::newRow("2") << 2 << FourWireA << hex("1436") << hex("45020800") << limits(402, -0.1f);
        QTest::newRow("4") << 4 << FourWireA << hex("1436") << hex("45020100") << limits(4020, -0.1f);
        QTest::newRow("5") << 5 << OtherWireA << hex("0C36") << hex("47021000") << limits(201, -0.1f);
        QTest::newRow("7") << 7 << OtherWireA << hex("0C36") << hex("47020200") << limits(2010, -0.1f);
        QTest::newRow("12") << 12 << FourWireA << hex("1436") << hex("45020100") << limits(4020, -0.1f);
        QTest::newRow("17") << 17 << PotentiometerA << hex("9436") << hex("47021000") << limits(201, -0.1f);
        QTest::newRow("20") << 20 << PotentiometerA << hex("9436") << hex("47020100") << limits(4020, -0.1f);
        QTest::newRow("22") << 22 << VoltageA << hex("16FF") << hex("22400100") << limits(0.017f, -0.017f);
        QTest::newRow("24") << 24 << VoltageA << hex("16FF") << hex("22100100") << limits(0.075f, -0.075f);
        QTest::newRow("26") << 26 << VoltageA << hex("16FF") << hex("22040100") << limits(0.28f, -0.28f);
        QTest::newRow("28") << 28 << VoltageA << hex("16FF") << hex("22010100") << hex("CDCC8C3FCDCC8CBF");
        QTest::newRow("29") << 29 << VoltageA << hex("16FF") << hex("A240011E") << limits(0.018f, -0.005f);
        QTest::newRow("31") << 31 << VoltageA << hex("16FF") << hex("A210011E") << limits(0.075f, -0.02f);
        QTest::newRow("32") << 32 << VoltageA << hex("16FF") << hex("A208011E") << limits(0.15f, -0.04f);
    }

    void blocksOfCode()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QByteArray, c);
        QFETCH(QByteArray, lim);

        NastavHwRozsah(Byte(code));
        QVERIFY(ZapisHwRozsah());

        const QList<QPair<int, QByteArray>> expected{{0, a}, {24, b}, {109, c}, {448, lim}};
        QCOMPARE(writes(), expected);
        // writes() skips other function codes, so the total is what proves that no read or
        // repeated request went along.
        QCOMPARE(t->sim.requests().size(), 4);
        QCOMPARE(t->sim.memory(0, 12), a);
        QCOMPARE(t->sim.memory(448, 8), lim);
        QVERIFY(t->boxes.entries.isEmpty());
    }

    void potentiometerFourWiresAsResistanceThermometer()
    {
        // Compares 1 with 9, up to 4 with 12. The first set is a copy, as the second call
        // overwrites the state.
        for (int code = 1; code <= 4; ++code) {
            NastavHwRozsah(Byte(code));
            const QByteArray rtd = parameterSet();
            NastavHwRozsah(Byte(code + 8));
            QCOMPARE(parameterSet(), rtd);
        }
    }

    // Codes without parameters keep the last set: the all-zero set after
    // start-up, or the set of the last code that has parameters.
    void codeWithoutParameters_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {0, 13, 16, 21, 33, 41, 44, 48, 49, 51, 255})
            QTest::addRow("%d", code) << code;
    }

    void codeWithoutParameters()
    {
        QFETCH(int, code);
        NastavHwRozsah(Byte(code));
        QVERIFY(ZapisHwRozsah());
        const QList<QPair<int, QByteArray>> zeros{
            {0, QByteArray(12, 0)}, {24, QByteArray(2, 0)}, {109, QByteArray(4, 0)}, {448, QByteArray(8, 0)}};
        QCOMPARE(writes(), zeros);

        // Code 3 replaces the zeros first; otherwise a code that cleared the set could not be told
        // from one that keeps it.
        NastavHwRozsah(3);
        const QByteArray third = parameterSet();
        NastavHwRozsah(Byte(code));
        QCOMPARE(parameterSet(), third);
    }

    // The first refused block ends the write; the blocks after it are not sent.
    void stopsAtFailedBlock_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("block A") << 1;
        QTest::newRow("bytes B") << 2;
        QTest::newRow("bytes C") << 3;
        QTest::newRow("limits") << 4;
    }

    void stopsAtFailedBlock()
    {
        QFETCH(int, failing);
        NastavHwRozsah(1);
        refuseRequest(failing);

        QVERIFY(!ZapisHwRozsah());

        // A refused request is not repeated: with the second one failing, the log holds block A
        // and bytes B, two requests in all.
        QCOMPARE(t->sim.requests().size(), failing);
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Příkaz nebyl proveden !!!")});
    }

    void stopsWithoutAnswer()
    {
        NastavHwRozsah(1);
        t->sim.setSilent(true);

        QVERIFY(!ZapisHwRozsah());

        // Unanswered requests may be repeated, so the number is left open; address 0 in each frame
        // shows that the write never went on to the block at 24.
        for (const QByteArray &frame : t->sim.requests())
            QCOMPARE((Byte(frame[2]) << 8) | Byte(frame[3]), 0);
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("No answer from transmitter !")});
    }
};

QTEST_MAIN(TestHardwareParameters)
#include "tst_hardware_parameters.moc"
