#include <ctime>
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>

#include "ConfigurationEntry.h"
#include "MemoryRequests.h"
#include "StoredConfiguration.h"
#include "TransmitterSimulator.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

using qrtsim::TransmitterSimulator;

// Sets a fault up for the operation to come: the at-th request (from 1) is
// the first one hit, for as many tries as the row says.
using Fault = std::function<void(TransmitterSimulator &, int at, int tries)>;
Q_DECLARE_METATYPE(Fault)

namespace {

const QString NoAnswer = QStringLiteral("No answer from transmitter !");
const QString Question = QStringLiteral("Opravdu se má zapsat konfigurace ?\r\n\r\n");
// Not the last byte of any reply these operations get, so never a frame's own.
constexpr std::uint8_t Stray = 0xA5;

// A try without the answer: mended by the next try, or on all three.
constexpr int Once = 1;
constexpr int EveryTry = 3;

const Fault strayByte = [](TransmitterSimulator &s, int at, int tries) {
    if (tries == Once)
        s.addByteAfterReplyTo(at, Stray);
    else
        memreq::atRequest(s, at, [&s, tries] { s.addByteAfterReply(Stray, tries); });
};
// From the at-th request on, a stray byte after every reply.
const Fault strayByteAlways = [](TransmitterSimulator &s, int at, int) {
    memreq::atRequest(s, at, [&s] { s.addByteAfterReply(Stray, 1000); });
};
const Fault otherFunction = [](TransmitterSimulator &s, int at, int tries) {
    memreq::atRequest(s, at, [&s, tries] { s.replyWithFunction(0x44, tries); });
};
const Fault otherAddress = [](TransmitterSimulator &s, int at, int tries) {
    memreq::atRequest(s, at, [&s, tries] { s.replyFromAddress(2, tries); });
};
const Fault lineClosed = [](TransmitterSimulator &s, int at, int) { s.closeLineAtRequest(at); };

// A memory read at this address that brings only two of its bytes.
Fault shortRead(int address)
{
    return [address](TransmitterSimulator &s, int, int tries) { s.shortenReplies(0x42, address, 2, tries); };
}

// The memory with the writes among the frames applied, as the transmitter
// stores them.
QByteArray withWrites(QByteArray memory, const QList<QByteArray> &frames)
{
    for (const QByteArray &f : frames)
        if (quint8(f[1]) == 0x43)
            memory.replace((quint8(f[2]) << 8) | quint8(f[3]), quint8(f[4]), f.mid(5, quint8(f[4])));
    return memory;
}

// The frames of a clean run with the at-th one sent tries more times.
QList<QByteArray> retried(const QList<QByteArray> &clean, int at, int tries)
{
    QList<QByteArray> out = clean;
    for (int k = 0; k < tries; ++k)
        out.insert(at, clean.at(at - 1));
    return out;
}

// What the configuration read shows on the tab.
QStringList tab()
{
    TForm1 *f = Form1;
    return {f->Vstup->Text(), f->Chybproud->Text(), f->PripCidl->Text(), f->Linearizace->Text(),
            f->Tlumeni->Text(), f->Pocatek->Text(), f->Konec->Text(), f->EditUzPozn->Text(),
            f->Label8->text()};
}

struct CleanRun {
    QList<QByteArray> frames;
    QByteArray memory;
    QStringList tab;
};

} // namespace

// A noisy line and wrong replies against whole operations: a stray byte
// after a reply, a reply short of data, with another function code or from
// another slave, the line going away. A try hit once is mended by the next
// with no box; a request hit on every try says so once and the operation
// stops there, with nothing sent after it. However it ends, the port is
// closed and the button usable again.
// CTest runs the test functions in the parts that CMakeLists.txt names: a new
// one goes into one of them.
class TestLineFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    QByteArray initialMemory;
    // What the operations send and leave without a fault, made once.
    CleanRun cleanWrite;
    CleanRun cleanRead;

    const cfgentry::Entry written = cfgentry::entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");

    void freshTransmitter()
    {
        t.reset();
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        cfgentry::prepareTransmitter(t->sim);
        stored::load(t->sim, Stored{});
        t->sim.setMeasuredValue(21.5f);
        initialMemory = t->sim.memory(0, TransmitterSimulator::MemorySize);
    }

    void write()
    {
        cfgentry::fill(written, t->boxes);
        t->boxes.clear();
        t->sim.clearRequests();
        QTest::mouseClick(Form1->Poslat, Qt::LeftButton);
    }

    void read()
    {
        t->boxes.clear();
        t->sim.clearRequests();
        Form1->Precist->click();
    }

    CleanRun ran() const
    {
        return {t->sim.requests(), t->sim.memory(0, TransmitterSimulator::MemorySize), tab()};
    }

    void makeCleanWrite()
    {
        write();
        QCOMPARE(t->boxes.messages(), QStringList());
        QCOMPARE(memreq::decode(t->sim.requests()).last(), QStringLiteral("F 44"));
        cleanWrite = ran();
        freshTransmitter();
    }

    void makeCleanRead()
    {
        read();
        QVERIFY(t->boxes.entries.isEmpty());
        cleanRead = ran();
        freshTransmitter();
    }

    void verifyCleanedUp(QPushButton *button)
    {
        QVERIFY(!Form2->CommPortDriver->IsPortOpen());
        QVERIFY(button->isEnabled());
    }

    static void addRows(const char *what, const Fault &fault, std::initializer_list<int> points, int tries)
    {
        for (int at : points)
            QTest::addRow("%s at %d, %s", what, at, tries == Once ? "once" : "every try") << fault << at << tries;
    }

    static void addColumns()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("tries");
    }

    void verifyWrite()
    {
        QFETCH(Fault, fault);
        QFETCH(int, at);
        QFETCH(int, tries);
        if (cleanWrite.frames.isEmpty())
            makeCleanWrite();
        QVERIFY(!cleanWrite.frames.isEmpty());
        const bool closes = QByteArray(QTest::currentDataTag()).startsWith("line closed");
        const bool mended = tries == Once;
        fault(t->sim, at, tries);

        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuBefore = std::clock();
        write();
        const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        const qint64 wallMs = clock.elapsed();

        QCOMPARE(t->boxes.entries.size(), mended ? 1 : 2);
        QCOMPARE(t->boxes.entries[0].text, Question);
        QCOMPARE(t->boxes.messages(), mended ? QStringList() : QStringList{NoAnswer});
        if (mended) {
            QCOMPARE(t->sim.requests(), retried(cleanWrite.frames, at, 1));
            QCOMPARE(t->sim.memory(0, TransmitterSimulator::MemorySize), cleanWrite.memory);
            QCOMPARE(Form1->Prenos->value(), 100);
        } else {
            // The failed request is the last one on the line; what went
            // before it stays written, nothing after it is.
            QCOMPARE(t->sim.requests(), closes ? cleanWrite.frames.mid(0, at) : retried(cleanWrite.frames.mid(0, at), at, 2));
            QCOMPARE(t->sim.memory(0, TransmitterSimulator::MemorySize),
                     withWrites(initialMemory, cleanWrite.frames.mid(0, closes ? at - 1 : at)));
            QVERIFY(Form1->Prenos->value() < 100);
            // Never an output calibration made of what a failed read left.
            if (at <= 4)
                QCOMPARE(t->sim.memory(52, 16), initialMemory.mid(52, 16));
        }
        // The waits wait: no core spun while the line was gone or noisy.
        QVERIFY2(cpuMs < wallMs / 2.0, qPrintable(QStringLiteral("%1 ms CPU in %2 ms").arg(cpuMs).arg(wallMs)));
        verifyCleanedUp(Form1->Poslat);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { freshTransmitter(); }
    void cleanup() { t.reset(); }

    // Requests: the type read (1), the calibration read (2), the output
    // calibration (4), the damping (5), the polynomial's degree (12) and
    // first coefficient (13), the first and second note block (27, 28), the
    // commands (30, 31). A try hit once is mended by the next.
    void configurationWriteMended_data()
    {
        addColumns();
        addRows("stray byte", strayByte, {1, 2, 12, 28, 31}, Once);
        addRows("short calibration read", shortRead(36), {2}, Once);
        addRows("another function code", otherFunction, {12}, Once);
        addRows("another slave address", otherAddress, {27}, Once);
    }
    void configurationWriteMended() { verifyWrite(); }

    // A request hit on every try: the write stops there.
    void configurationWriteStopped_data()
    {
        addColumns();
        addRows("stray byte", strayByte, {2, 28}, EveryTry);
        addRows("stray byte after every reply from", strayByteAlways, {1, 13}, EveryTry);
        addRows("short calibration read", shortRead(36), {2}, EveryTry);
        addRows("another function code", otherFunction, {2, 30}, EveryTry);
        addRows("another slave address", otherAddress, {2, 5}, EveryTry);
        // Whatever tries follow go nowhere.
        addRows("line closed", lineClosed, {1, 4, 12, 28, 31}, EveryTry);
    }
    void configurationWriteStopped() { verifyWrite(); }

    // Requests: the header (1), the damping (2), the codes (3), the range
    // (4), the note blocks (5 to 8).
    void configurationRead_data()
    {
        addColumns();
        addRows("stray byte", strayByte, {1, 4, 8}, Once);
        addRows("stray byte", strayByte, {3}, EveryTry);
        addRows("short block", shortRead(60), {4}, Once);
        addRows("short block", shortRead(408), {3}, EveryTry);
        addRows("another function code", otherFunction, {2}, EveryTry);
        addRows("another slave address", otherAddress, {5}, Once);
        addRows("another slave address", otherAddress, {6}, EveryTry);
    }

    void configurationRead()
    {
        QFETCH(Fault, fault);
        QFETCH(int, at);
        QFETCH(int, tries);
        if (cleanRead.frames.isEmpty())
            makeCleanRead();
        QVERIFY(!cleanRead.frames.isEmpty());
        const bool mended = tries == Once;
        fault(t->sim, at, tries);

        read();

        QCOMPARE(t->boxes.messages(), mended ? QStringList() : QStringList{NoAnswer});
        QCOMPARE(t->boxes.entries.size(), mended ? 0 : 1);
        QCOMPARE(t->sim.requests(), mended ? retried(cleanRead.frames, at, 1)
                                           : retried(cleanRead.frames.mid(0, at), at, 2));
        if (mended)
            QCOMPARE(tab(), cleanRead.tab);
        else
            QVERIFY(tab() != cleanRead.tab);
        QCOMPARE(t->sim.memory(0, TransmitterSimulator::MemorySize), initialMemory);
        verifyCleanedUp(Form1->Precist);
    }

    void measurement_data()
    {
        addColumns();
        const Fault shortBlock = [](TransmitterSimulator &s, int, int tries) { s.shortenReplies(0x41, 0, 20, tries); };
        addRows("stray byte", strayByte, {1}, Once);
        addRows("short block", shortBlock, {1}, Once);
        addRows("short block", shortBlock, {1}, EveryTry);
        addRows("another function code", otherFunction, {1}, EveryTry);
        addRows("another slave address", otherAddress, {1}, EveryTry);
    }

    void measurement()
    {
        QFETCH(Fault, fault);
        QFETCH(int, at);
        QFETCH(int, tries);
        const bool mended = tries == Once;
        fault(t->sim, at, tries);
        Form1->Button2->setEnabled(true);

        Form1->Button2->click();

        QCOMPARE(t->boxes.messages(), mended ? QStringList() : QStringList{NoAnswer});
        QCOMPARE(t->sim.requests().size(), mended ? 2 : 3);
        QCOMPARE(Form1->ZoZmHodn->Text(), mended ? QStringLiteral("21.5") : QString());
        QCOMPARE(t->sim.memory(0, TransmitterSimulator::MemorySize), initialMemory);
        QVERIFY(Form1->Button1->isEnabled());
    }
};

QTEST_MAIN(TestLineFaults)
#include "tst_line_faults.moc"
