/*
 * Drives the request methods of Form2 against a simulated transmitter and compares three things
 * afterwards: the frames that arrived, the caller's buffer, and the message boxes shown. The
 * table-driven tests carry each request as a callable, built in a _data function and run later,
 * when the transmitter exists. The buffer out starts every test full of 0xAA, so a request that
 * cleared it, one that wrote part of it and one that left it alone give different results. The
 * last test also watches the link's global state while two requests overlap.
 */
#include <functional>

#include <QTest>
#include <QTimer>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

using Request = std::function<bool()>;
// QTest keeps the table cells as meta-type values, so the callable needs this declaration, at
// global scope and ahead of the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Request)

namespace {

// Places after the list stay zero. The list must fit into TFrameBuf, because std::copy doesn't
// check the end of its target.
TFrameBuf bytes(std::initializer_list<Byte> list)
{
    TFrameBuf buf{};
    std::copy(list.begin(), list.end(), buf.begin());
    return buf;
}

// 0xAA rather than 0, so that bytes zeroed by a request can be told from bytes it never touched.
TFrameBuf filled()
{
    TFrameBuf buf;
    buf.fill(0xAA);
    return buf;
}

// Copies the first n bytes, so the result stays as it is when the buffer changes later; n may not
// exceed the buffer's size.
QByteArray head(const TFrameBuf &buf, int n)
{
    return QByteArray(reinterpret_cast<const char *>(buf.data()), n);
}

} // namespace

// The seven requests against the simulated transmitter: their frames on the
// line, what they take from the reply, exception replies, and a request that
// starts while another one waits.
class TestLinkRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    // A member and not a local of the _data functions, because the callables built there run after
    // those functions have returned and reach it through this.
    TFrameBuf out{};

private slots:
    // Runs before each test function and again before each table row. The _data functions run
    // earlier, while t is empty, so they may build requests but not call them.
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        out = filled();
    }

    // Releases the transmitter before the next init creates one; assigning the new object in init
    // would otherwise have both alive for a moment.
    void cleanup() { t.reset(); }

    void framesAreExact_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("frame");
        // Both are captured by copy since the callables outlive this function, and the lambdas are
        // mutable because the requests write to them by reference.
        Byte len = 0;
        Byte exc = 0;
        QTest::newRow("read registers 1, 2") << Request([this, len]() mutable {
            return Form2->ReadHoldingRegisters(out, 0, 1, 2, len);
        }) << QByteArray::fromHex("000300010002941A");
        QTest::newRow("read address register") << Request([this, len]() mutable {
            return Form2->ReadHoldingRegisters(out, 0, 0, 1, len);
        }) << QByteArray::fromHex("00030000000185DB");
        QTest::newRow("write register") << Request([exc]() mutable {
            return Form2->WriteSingleRegister(0, 0, bytes({0x00, 0x05}), exc);
        }) << QByteArray::fromHex("0006000000054818");
        QTest::newRow("measurement") << Request([this] { return Form2->ReadMeasurement(out, 1, 0, 24); })
                                     << QByteArray::fromHex("0141000000183DCF");
        // Address and count go out high byte first: 0x111 becomes 01 11 and the count 2 becomes 00
        // 02, followed by the two CRC bytes.
        QTest::newRow("memory read") << Request([this] { return Form2->ReadMemory(out, 0x111, 2); })
                                     << QByteArray::fromHex("014201110002A9FD");
        // Here the count takes one byte: 01 43, then 00 74 for address 116, 04 for the count, the
        // four data bytes and the CRC.
        QTest::newRow("memory write") << Request([] {
            return Form2->WriteMemory(116, 4, bytes({0x00, 0x00, 0x00, 0x3F}));
        }) << QByteArray::fromHex("01430074040000003FF821");
        QTest::newRow("command 0x44") << Request([] { return Form2->SendCommand44(); })
                                      << QByteArray::fromHex("0144000000013005");
        QTest::newRow("command 0x74") << Request([] { return Form2->SendCommand74(); })
                                      << QByteArray::fromHex("0174000000017001");
    }

    void framesAreExact()
    {
        QFETCH(Request, request);
        QFETCH(QByteArray, frame);
        // Any value other than 100 will do as a start; the 100 checked below must then come from
        // the request.
        Form1->Transfer1->setValue(37);
        QVERIFY(request());
        // The whole list is compared, so a repeated frame would fail as well as a wrong one.
        // TryCount agrees with it: one try.
        QCOMPARE(t->sim.requests(), QList<QByteArray>{frame});
        QCOMPARE(t->boxes.messages(), QStringList());
        QCOMPARE(Form1->Transfer1->value(), 100);
        QCOMPARE(TryCount, Byte(1));
    }

    // Both sides move to 0x22, and the frame's first byte shows that the request took the address
    // from ModbAddr when it was called.
    void memoryRequestsGoToModbAddr()
    {
        ModbAddr = 0x22;
        t->sim.setAddress(0x22);
        QVERIFY(Form2->SendCommand44());
        QCOMPARE(t->sim.requests().last(), QByteArray::fromHex("2244000000013756"));
    }

    // Eight bytes are read, yet the whole buffer is compared: from index 8 on, the 0xAA put there
    // by init must have become zero.
    void aMemoryReadReturnsItsBytesAndClearsTheRest()
    {
        t->sim.loadMemory(512, QByteArray("ABCDEFGH"));
        QVERIFY(Form2->ReadMemory(out, 512, 8));
        TFrameBuf expected{};
        std::copy_n("ABCDEFGH", 8, expected.begin());
        QCOMPARE(out, expected);
    }

    // The measured value lies at offset 4 of the 24-byte block. Of the first 51 bytes the other 27
    // must be zero, though the buffer came in full of 0xAA.
    void aMeasurementReturnsTheBlock()
    {
        t->sim.setMeasuredValue(21.5f);
        QVERIFY(Form2->ReadMeasurement(out, 1, 0, 24));
        QCOMPARE(BufToSingle(out, 4), 21.5f);
        QCOMPARE(head(out, 24), t->sim.measurementBlock());
        QCOMPARE(head(out, 51).mid(24), QByteArray(27, '\0'));
    }

    void registersAreReadAndWritten()
    {
        Byte len = 0;
        QVERIFY(Form2->ReadHoldingRegisters(out, 0, 1, 2, len));
        QCOMPARE(len, Byte(4));
        // Register 1 holds 6 and register 2 holds 0, which makes the four bytes counted in len.
        // The fifth byte, once 0xAA, shows that the rest was cleared.
        QCOMPARE(head(out, 5), QByteArray::fromHex("0006000000"));

        Byte exc = 0;
        QVERIFY(Form2->WriteSingleRegister(0, 2, bytes({0x00, 0x02}), exc));
        QCOMPARE(exc, Byte(0));
        QCOMPARE(t->sim.holdingRegister(2), 2);
    }

    void aMemoryWriteStoresItsBytes()
    {
        TFrameBuf data{};
        // The values 1 to 44 are all different and none is zero, so a shifted, missing or cleared
        // byte shows up in the comparison.
        for (int i = 0; i < 44; ++i)
            data[i] = static_cast<Byte>(i + 1);
        QVERIFY(Form2->WriteMemory(400, 44, data));
        // 51 is one address byte, one function byte, two for the memory address, one for the
        // count, 44 of data and two of CRC.
        QCOMPARE(t->sim.requests().last().size(), 51);
        QCOMPARE(t->sim.memory(400, 44), head(data, 44));
    }

    // 45 is the first count refused. The check comes before sending, so the simulator sees no
    // frame, but the user still gets a box.
    void aMemoryWriteOfMoreThan44BytesIsNotSent()
    {
        QVERIFY(!Form2->WriteMemory(400, 45, filled()));
        QVERIFY(t->sim.requests().isEmpty());
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Příkaz nebyl proveden !!!")});
    }

    // A request that fails says so, whatever it failed at: here a line
    // that adds a byte after every reply. (A byte equal to the frame's last
    // one leaves the frame as it was, and good: the 0x44 reply ends in 0x00.)
    void aFailedRequestHasShownAMessage_data()
    {
        QTest::addColumn<Request>("request");
        Byte len = 0;
        Byte exc = 0;
        QTest::newRow("read registers") << Request([this, len]() mutable {
            return Form2->ReadHoldingRegisters(out, 0, 0, 1, len);
        });
        QTest::newRow("write register") << Request([exc]() mutable {
            return Form2->WriteSingleRegister(0, 0, bytes({0x00, 0x05}), exc);
        });
        QTest::newRow("measurement") << Request([this] { return Form2->ReadMeasurement(out, 1, 0, 24); });
        QTest::newRow("memory read") << Request([this] { return Form2->ReadMemory(out, 0, 8); });
        QTest::newRow("memory write") << Request([] { return Form2->WriteMemory(116, 4, bytes({1, 2, 3, 4})); });
        QTest::newRow("command 0x44") << Request([] { return Form2->SendCommand44(); });
        QTest::newRow("command 0x74") << Request([] { return Form2->SendCommand74(); });
    }

    // A spoilt reply is tried again: three frames go out, and only then does a single box appear,
    // not one for each try.
    void aFailedRequestHasShownAMessage()
    {
        QFETCH(Request, request);
        t->sim.addByteAfterReply(0xA5, 3);
        QVERIFY(!request());
        QCOMPARE(t->sim.requests().size(), 3);
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("No answer from transmitter !")});
        // Only the reading requests are given out, and they clear it even when they fail; for the
        // others it must still be full of 0xAA. The QLatin1String makes this a comparison of text,
        // not of pointers.
        const bool reads = QTest::currentDataTag() == QLatin1String("read registers")
                           || QTest::currentDataTag() == QLatin1String("measurement")
                           || QTest::currentDataTag() == QLatin1String("memory read");
        QCOMPARE(out, reads ? TFrameBuf{} : filled());
    }

    // For the two register requests an exception reply is a success. The read reports it as one
    // byte, the exception code, in out[0] with len 1. The write only sets exc to 1, whatever the
    // code: here the code is 3. Since a later normal reply doesn't reset exc, a caller has to zero
    // it before each write.
    void registerExceptionsArePassedOn()
    {
        t->sim.sendException(2);
        Byte len = 0;
        QVERIFY(Form2->ReadHoldingRegisters(out, 0, 0, 1, len));
        QCOMPARE(len, Byte(1));
        TFrameBuf expected{};
        expected[0] = 2;
        QCOMPARE(out, expected);

        t->sim.sendException(3);
        Byte exc = 0;
        QVERIFY(Form2->WriteSingleRegister(0, 0, bytes({0x00, 0x07}), exc));
        QCOMPARE(exc, Byte(1));
        // A normal reply leaves the flag as the caller had it.
        QVERIFY(Form2->WriteSingleRegister(0, 0, bytes({0x00, 0x07}), exc));
        QCOMPARE(exc, Byte(1));
        QCOMPARE(t->boxes.messages(), QStringList());
    }

    // The register requests are left out because they return true on an exception reply.
    void ownFunctionExceptionsFail_data()
    {
        QTest::addColumn<Request>("request");
        QTest::newRow("measurement") << Request([this] { return Form2->ReadMeasurement(out, 1, 0, 24); });
        QTest::newRow("memory read") << Request([this] { return Form2->ReadMemory(out, 0, 8); });
        QTest::newRow("memory write") << Request([] { return Form2->WriteMemory(116, 4, bytes({1, 2, 3, 4})); });
        QTest::newRow("command 0x44") << Request([] { return Form2->SendCommand44(); });
        QTest::newRow("command 0x74") << Request([] { return Form2->SendCommand74(); });
    }

    void ownFunctionExceptionsFail()
    {
        QFETCH(Request, request);
        // With nonzero bytes in memory, a buffer of zeros can't be mistaken for data that was
        // read.
        t->sim.loadMemory(0, QByteArray("12345678"));
        t->sim.sendException(4);
        const bool reads = QTest::currentDataTag() == QLatin1String("measurement")
                           || QTest::currentDataTag() == QLatin1String("memory read");
        QVERIFY(!request());
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Příkaz nebyl proveden !!!")});
        // An exception is an answer, so it isn't retried: one frame, against three for a spoilt
        // reply.
        QCOMPARE(t->sim.requests().size(), 1);
        QCOMPARE(out, reads ? TFrameBuf{} : filled());
    }

    // The outer ReadMemory lets the event loop run while it waits, so a timer can start other
    // requests in the middle of it. Those must fail at once and leave the reply being assembled,
    // the ring and the counters of the outer request as they were.
    void aRequestDuringAnotherOneIsRefused()
    {
        // A new piece of link state has to be added in three places: the fields, the comparison
        // and the snapshot lambda, which fills the fields by position.
        struct Snapshot {
            TFrameBuf reply;
            int pos, end, ok, error, timeout, tries, commOK, progress, ringRead, ringWrite;
            int slave, function, dataBytes;
            bool operator==(const Snapshot &o) const
            {
                return reply == o.reply && std::tie(pos, end, ok, error, timeout, tries, commOK, progress, ringRead, ringWrite)
                       == std::tie(o.pos, o.end, o.ok, o.error, o.timeout, o.tries, o.commOK, o.progress, o.ringRead, o.ringWrite)
                       && std::tie(slave, function, dataBytes) == std::tie(o.slave, o.function, o.dataBytes);
            }
        };
        const auto snapshot = [] {
            return Snapshot{ReplyBuf, RxPos, RxEnd, ReplyOK, CommError, TimeoutFlag, TryCount, CommOK,
                            Form1->Transfer1->value(), RxRing->ReadIndex(), RxRing->WriteIndex(),
                            ExpectedReply.Slave, ExpectedReply.Function, ExpectedReply.DataBytes};
        };

        t->sim.loadMemory(0, QByteArray("\x01\x02\x03\x04", 4));
        t->sim.setReplyDelay(150);
        TFrameBuf nestedData = filled();
        Byte nestedExc = 0;
        bool refused = false;
        bool untouched = false;
        int requestsSeen = -1;
        // 80 ms lies inside the 150 ms reply delay, so the frame has gone out and the answer is
        // still due when the nested requests run.
        QTimer::singleShot(80, [&] {
            const Snapshot before = snapshot();
            // The && stops at the first nested request that is accepted, which leaves refused
            // false.
            refused = !Form2->ReadMemory(nestedData, 0x200, 4) && !Form2->SendCommand44()
                      && !Form2->WriteSingleRegister(0, 0, bytes({0, 9}), nestedExc);
            untouched = snapshot() == before;
            requestsSeen = int(t->sim.requests().size());
        });

        TFrameBuf data{};
        QVERIFY(Form2->ReadMemory(data, 0, 4));
        QVERIFY(refused);
        QVERIFY(untouched);
        QCOMPARE(requestsSeen, 1);
        QCOMPARE(t->sim.requests().size(), 1);
        // Even a refused read clears the caller's buffer, which was full of 0xAA. The refusals
        // show no box; the false result is the only sign of them.
        QCOMPARE(nestedData, TFrameBuf{});
        QCOMPARE(nestedExc, Byte(0));
        QCOMPARE(head(data, 4), QByteArray("\x01\x02\x03\x04", 4));
        QCOMPARE(t->boxes.messages(), QStringList());
        QCOMPARE(RequestRunning, Byte(0));
    }
};

QTEST_MAIN(TestLinkRequests)
#include "tst_link_requests.moc"
