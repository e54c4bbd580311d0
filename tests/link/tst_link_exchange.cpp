/*
 * Runs whole exchanges between the link window and a simulated transmitter, to check how tries,
 * delays and failures are handled and reported. Each test gets a new simulator with four known
 * bytes in memory, sets a fault or a delay on it, and then makes a request that returns when the
 * exchange is over. The outcome is compared from several sides: the requests that the simulator
 * saw, the message boxes, the output buffer, the progress bar and the link's globals.
 */
#include <functional>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

using qrtsim::TransmitterSimulator;
using Request = std::function<bool()>;
using Fault = std::function<void(TransmitterSimulator &, int tries)>;
// Both function types travel as test columns, and QFETCH can fetch them only if they are declared
// as metatypes.
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Fault)

namespace {

const QString kNoAnswer = QStringLiteral("No answer from transmitter !");

// A fill that is neither zero nor the answer shows whether a request wrote to the buffer: a failed
// read must leave all zeros, not 0xAA.
TFrameBuf filled()
{
    TFrameBuf buf;
    buf.fill(0xAA);
    return buf;
}

// What a read of 4 bytes at 0 returns.
const TFrameBuf Answer = [] {
    // The bytes after the fourth are zero, so comparing whole buffers also proves that a
    // successful read clears the rest of the 0xAA fill.
    TFrameBuf buf{};
    buf[0] = 0x11;
    buf[1] = 0x22;
    buf[2] = 0x33;
    buf[3] = 0x44;
    return buf;
}();

} // namespace

// One exchange on the line: tries, time-outs, the reports, and a port that
// cannot be opened.
class TestLinkExchange : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    // A member rather than a local, because the requests stored in the data rows write to it
    // through this when they run later, after init has filled it.
    TFrameBuf out{};

private slots:
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        t->sim.loadMemory(0, QByteArray("\x11\x22\x33\x44", 4));
        out = filled();
    }

    void cleanup() { t.reset(); }

    void noAnswerIsReportedOnceAfterTheThirdTry_data()
    {
        QTest::addColumn<Request>("request");
        Byte len = 0;
        // len is captured by value because the local is gone when the row runs; mutable lets the
        // call write to the lambda's own copy.
        QTest::newRow("registers") << Request([this, len]() mutable {
            return Form2->ReadHoldingRegisters(out, 0, 0, 1, len);
        });
        QTest::newRow("measurement") << Request([this] { return Form2->ReadMeasurement(out, 1, 0, 24); });
        QTest::newRow("memory") << Request([this] { return Form2->ReadMemory(out, 0, 4); });
    }

    void noAnswerIsReportedOnceAfterTheThirdTry()
    {
        QFETCH(Request, request);
        t->sim.setSilent(true);
        // Any value other than 0 would do: it makes the reset of the progress bar visible.
        Form1->Transfer1->setValue(37);
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        int triesAtMessage = -1;
        // The time and the number of requests are taken as the message appears, so that a message
        // shown before the third try would be caught. The tries add up to 50 + 3 × 701 = 2153 ms,
        // just above the lower bound; the upper one leaves room for a slow machine.
        t->boxes.onInformation = [&](const QString &) {
            shownAfter = clock.elapsed();
            triesAtMessage = int(t->sim.requests().size());
        };
        clock.start();
        QVERIFY(!request());
        QCOMPARE(t->boxes.messages(), QStringList{kNoAnswer});
        QCOMPARE(triesAtMessage, 3);
        QCOMPARE(TryCount, Byte(3));
        // 50 ms after the line signals, then three tries of 1 + 500 + 200 ms.
        QVERIFY2(shownAfter >= 2150 && shownAfter < 3500, qPrintable(QString::number(shownAfter)));
        QCOMPARE(out, TFrameBuf{});
        QCOMPARE(Form1->Transfer1->value(), 0);
        QCOMPARE(CommError, Byte(1));
    }

    void aCorruptedFirstTryIsMendedByTheSecond()
    {
        t->sim.corruptCrc(1);
        QVERIFY(Form2->ReadMemory(out, 0, 4));
        QCOMPARE(t->sim.requests().size(), 2);
        // A repeated try must send the same bytes as the first.
        QCOMPARE(t->sim.requests()[0], t->sim.requests()[1]);
        QCOMPARE(out[3], Byte(0x44));
        QCOMPARE(t->boxes.messages(), QStringList());
    }

    // Tries that bring something other than the answer count as tries
    // without a reply: the next try mends one, three are reported once.
    void aTryWithoutTheAnswer_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("faultyTries");
        const QList<QPair<const char *, Fault>> faults = {
            {"stray byte after the frame", [](TransmitterSimulator &s, int n) { s.addByteAfterReply(0x00, n); }},
            {"another function code", [](TransmitterSimulator &s, int n) { s.replyWithFunction(0x43, n); }},
            {"another slave address", [](TransmitterSimulator &s, int n) { s.replyFromAddress(2, n); }},
            {"fewer data bytes", [](TransmitterSimulator &s, int n) { s.shortenReplies(0x42, 0, 2, n); }},
        };
        // Each fault runs twice: for one try, which the second mends, and for all three, which
        // ends in the report.
        for (const auto &f : faults) {
            QTest::addRow("%s, once", f.first) << f.second << 1;
            QTest::addRow("%s, every try", f.first) << f.second << 3;
        }
        // Completed by a byte after a failed CRC test, in the same try.
        QTest::newRow("frame completed after a failed test") << Fault([](TransmitterSimulator &s, int) {
            // A reply from slave 1 to function 0x42 with its 4 data bytes, sent with a wrong last
            // CRC byte and then the right one. The frame does complete, but the failed test before
            // it still makes the try count as failed. The raw reply spoils one try, so the number
            // of tries passed in is not used.
            QByteArray frame = TransmitterSimulator::withCrc(QByteArray::fromHex("01420411223344"));
            const char last = frame.back();
            frame.back() = static_cast<char>(last ^ 1);
            s.replyRaw(frame + last);
        }) << 1;
    }

    void aTryWithoutTheAnswer()
    {
        QFETCH(Fault, fault);
        QFETCH(int, faultyTries);
        fault(t->sim, faultyTries);
        // Three tries are the limit: one faulty try gives two requests and the answer, while three
        // give three requests, a cleared buffer and a single message.
        const bool mended = faultyTries < 3;
        QCOMPARE(Form2->ReadMemory(out, 0, 4), mended);
        QCOMPARE(t->sim.requests().size(), mended ? faultyTries + 1 : 3);
        QCOMPARE(t->boxes.messages(), mended ? QStringList() : QStringList{kNoAnswer});
        QCOMPARE(out, mended ? Answer : TFrameBuf{});
        QCOMPARE(CommError, Byte(mended ? 0 : 1));
    }

    void aByteCountAbove46NeverCompletes()
    {
        // The reply to 47 bytes would be 52 bytes long, beyond the longest frame that can
        // complete, so a working transmitter still ends in the no-answer report after three tries.
        QVERIFY(!Form2->ReadMemory(out, 0, 47));
        QCOMPARE(t->sim.requests().size(), 3);
        QCOMPARE(CommOK, Byte(0));
        QCOMPARE(t->boxes.messages(), QStringList{kNoAnswer});
    }

    void aLateReply_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("tries");
        // A delay of 300 ms fits into the first try's 500 ms; 600 ms does not, and the reply to
        // the first request then serves the second try, so the read succeeds with two requests
        // sent.
        QTest::newRow("within the try") << 300 << 1;
        QTest::newRow("after it, taken by the next try") << 600 << 2;
    }

    void aLateReply()
    {
        QFETCH(int, delay);
        QFETCH(int, tries);
        t->sim.setReplyDelay(delay);
        QVERIFY(Form2->ReadMemory(out, 0, 4));
        QCOMPARE(t->sim.requests().size(), tries);
        QCOMPARE(out[0], Byte(0x11));
        QCOMPARE(t->boxes.messages(), QStringList());
    }

    void theFirstTryWaitsForTheLineSignals()
    {
        QElapsedTimer clock;
        qint64 sentAfter = -1;
        int progressMeanwhile = -1;
        // Samples the state when the request reaches the transmitter: at least 50 ms must have
        // passed, and the progress bar must already be back at 0. It reaches 100 only once the
        // command has succeeded.
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, this, [&] {
            sentAfter = clock.elapsed();
            progressMeanwhile = Form1->Transfer1->value();
        });
        Form1->Transfer1->setValue(37);
        clock.start();
        QVERIFY(Form2->SendCommand74());
        QVERIFY(sentAfter >= 50);
        QCOMPARE(progressMeanwhile, 0);
        QCOMPARE(Form1->Transfer1->value(), 100);
    }

    void aPortThatCannotBeOpened()
    {
        t->settings.setDevice(4, QStringLiteral("/nonexistent/ttyQRT4"));
        // The list counts from 0, so index 3 selects Com4, the port whose device was just set to a
        // path that does not exist.
        Form1->SEtCom->SetItemIndex(3);
        Form1->Transfer1->setValue(37);
        const QString message = QStringLiteral("Není možno inicializovat comm 4");
        // Besides the box, each failed opening tells why on standard error.
        const char *reason = "/nonexistent/ttyQRT4: No such file or directory";
        // One expected warning for each of the two failing calls below; QTest fails the test if
        // either does not come. A call therefore tries the opening once, not once for each try.
        QTest::ignoreMessage(QtWarningMsg, reason);
        QTest::ignoreMessage(QtWarningMsg, reason);

        QVERIFY(!Form2->ReadMemory(out, 0, 4));
        QCOMPARE(t->boxes.messages(), QStringList{message});
        QCOMPARE(out, TFrameBuf{});
        QCOMPARE(CommOK, Byte(0));
        QCOMPARE(CommError, Byte(1));
        // The progress bar keeps its 37, unlike after an unanswered request: the exchange gives up
        // before the reset. The output buffer is cleared all the same.
        QCOMPARE(Form1->Transfer1->value(), 37);
        QVERIFY(t->settings.comPort().isNull());

        // A second failure is reported again; the first does not silence it.
        QVERIFY(!Form2->SendCommand44());
        QCOMPARE(t->boxes.messages(), QStringList({message, message}));

        // The same port number now leads to the simulator, which shows that a failed opening does
        // not block a later one. The single request proves that nothing was sent before, and the
        // port is saved to the settings only now that it has opened.
        t->settings.setDevice(4, t->sim.devicePath());
        QVERIFY(Form2->ReadMemory(out, 0, 4));
        QCOMPARE(t->sim.requests().size(), 1);
        QCOMPARE(t->settings.comPort().toString(), QStringLiteral("Com4"));
    }
};

QTEST_MAIN(TestLinkExchange)
#include "tst_link_exchange.moc"
