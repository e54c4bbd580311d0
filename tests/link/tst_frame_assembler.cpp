/*
 * Feeds reply bytes to the link window's receiver without sending any request, and checks when a
 * frame counts as complete and when it counts as the answer. Bytes go in either one at a time or
 * as a whole delivery through the ring. The outcome is read from globals: ReplyOK for a good
 * frame, CommError for a failed try, and RxPos, RxEnd and ReplyBuf for the assembly. Because that
 * state outlives a test, it is set afresh before each one, and ExpectedReply must be set before
 * the bytes arrive.
 */
#include <QTest>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "support/SimulatedTransmitter.h"

using qrtsim::TransmitterSimulator;

// QTest carries column values to QFETCH as QVariants, which requires this type to be declared as a
// metatype.
Q_DECLARE_METATYPE(TExpectedReply)

// The reception path fed directly: the frame assembler's length rules and
// CRC test, and what a delivery hands to it through the ring.
class TestFrameAssembler : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    // Sets by hand the state that reception starts from, since no request is sent here. The
    // default expectation is slave 1, function 0x42 and at least 8 data bytes; tests that need
    // another one overwrite it afterwards.
    static void startAssembly()
    {
        RxRing->Clear();
        ReplyBuf = {};
        ReplyOK = CommError = 0;
        CommOK = 1;
        ExpectedReply = {1, 0x42, 8};
    }

    // Goes straight to ReceiveByte and leaves the ring out, so that a test can look at the state
    // between two bytes of a frame.
    static void feed(const QByteArray &bytes)
    {
        for (char c : bytes)
            Form2->ReceiveByte(static_cast<Byte>(c));
    }

    // Enters where the port driver hands over received data, so the ring's indexes and the count
    // of the delivery take part as well.
    static void deliver(const QByteArray &bytes)
    {
        Form2->CommPortDriverReceiveData(Form2->CommPortDriver, bytes.constData(), int(bytes.size()));
    }

    // Builds header, filler and CRC. For example, "014208" with 8 data bytes gives 3 + 8 + 2 = 13
    // bytes, so its last index is 12. The byte count inside the hex text is not derived from
    // dataBytes; the two must be kept in step by hand.
    static QByteArray reply(const char *hex, int dataBytes = 0)
    {
        return TransmitterSimulator::withCrc(QByteArray::fromHex(hex) + QByteArray(dataBytes, '\x5A'));
    }

private slots:
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY(t->isReady());
        startAssembly();
    }

    // Frees the simulator before the next init, where make_unique would otherwise build the new
    // one while the old one still exists.
    void cleanup() { t.reset(); }

    void completesAfterTheExpectedLength_data()
    {
        // The rows cover the ways a length is found: 5 bytes for an exception, 8 for the write
        // replies whatever their third byte, and otherwise 3 + byte count + 2. The row with 46
        // data bytes is the longest, at 51.
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("exception reply") << reply("01C202");
        QTest::newRow("function 5") << reply("010500FFFF00");
        QTest::newRow("function 6") << reply("010600000005");
        QTest::newRow("function 15, any third byte") << reply("010F30000002");
        QTest::newRow("function 16, any third byte") << reply("0110FF000002");
        QTest::newRow("byte count 0") << reply("014400");
        QTest::newRow("memory read of 8") << reply("014208", 8);
        QTest::newRow("46 data bytes") << reply("01422E", 46);
    }

    void completesAfterTheExpectedLength()
    {
        QFETCH(QByteArray, frame);
        // Masking with 0x7F turns an exception's code back into the function asked for (0xC2 gives
        // 0x42), and a minimum of 0 data bytes lets each row pass as the answer, so only the
        // length is under test.
        ExpectedReply = {1, static_cast<Byte>(frame[1] & 0x7F), 0};
        // Holding back the last byte shows that the frame does not complete early; the final byte
        // alone must then complete it.
        feed(frame.left(frame.size() - 1));
        QCOMPARE(ReplyOK, Byte(0));
        feed(frame.right(1));
        QCOMPARE(ReplyOK, Byte(1));
        QCOMPARE(CommError, Byte(0));
        QCOMPARE(RxEnd, int(frame.size()) - 1);
        QCOMPARE(RxPos, Byte(RxEnd));
    }

    // A good frame ends the try; whether it answers the request decides
    // whether the try failed.
    void aGoodFrameMustBeTheAnswer_data()
    {
        QTest::addColumn<TExpectedReply>("expected");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("answer");
        // The fields are the slave, the function and the least number of data bytes. Slave 0
        // accepts a reply from any address, and an exception of the same function counts as an
        // answer although it carries no data.
        const TExpectedReply read8{1, 0x42, 8};
        QTest::newRow("the answer") << read8 << reply("014208", 8) << true;
        QTest::newRow("more data than asked") << TExpectedReply{1, 0x42, 4} << reply("014208", 8) << true;
        QTest::newRow("exception form") << read8 << reply("01C202") << true;
        QTest::newRow("another function code") << read8 << reply("014308", 8) << false;
        QTest::newRow("another function's exception") << read8 << reply("01C302") << false;
        QTest::newRow("another slave") << read8 << reply("024208", 8) << false;
        QTest::newRow("another slave's exception") << read8 << reply("02C202") << false;
        QTest::newRow("fewer data bytes") << read8 << reply("014207", 7) << false;
        QTest::newRow("no data bytes") << read8 << reply("014200") << false;
        QTest::newRow("registers, fewer bytes") << TExpectedReply{0, 0x03, 4} << reply("000302", 2) << false;
        QTest::newRow("measurement, fewer bytes") << TExpectedReply{1, 0x41, 24} << reply("014117", 23) << false;
        QTest::newRow("measurement") << TExpectedReply{1, 0x41, 24} << reply("014118", 24) << true;
        QTest::newRow("service window, any slave") << TExpectedReply{0, 0x03, 2} << reply("05030200", 1) << true;
        QTest::newRow("register write echo") << TExpectedReply{0, 0x06, 0} << reply("010600000005") << true;
    }

    void aGoodFrameMustBeTheAnswer()
    {
        QFETCH(TExpectedReply, expected);
        QFETCH(QByteArray, frame);
        QFETCH(bool, answer);
        ExpectedReply = expected;
        deliver(frame);
        // Holds for the wrong answers too: a good CRC ends the reception, and only CommError tells
        // the rows apart.
        QCOMPARE(ReplyOK, Byte(1));
        QCOMPARE(CommError, Byte(answer ? 0 : 1));
    }

    void aByteAfterAGoodFrameRepeatsTheTestAndFails()
    {
        feed(reply("014208", 8));
        QCOMPARE(ReplyOK, Byte(1));
        feed(QByteArray(1, '\0'));
        QCOMPARE(CommError, Byte(1));
        // The position stays at the last index of the 13-byte frame; the extra byte does not move
        // it on.
        QCOMPARE(RxPos, Byte(12));
    }

    void aLaterByteCanStillCompleteAFailedFrame()
    {
        QByteArray frame = reply("014208", 8);
        const char last = frame.back();
        // Flipping one bit of the last CRC byte makes the test fail at full length. The right byte
        // sent next makes it pass, but CommError keeps the earlier failure, so ReplyOK alone does
        // not mean a successful try.
        frame.back() = static_cast<char>(last ^ 1);
        feed(frame);
        QCOMPARE(ReplyOK, Byte(0));
        QCOMPARE(CommError, Byte(1));
        feed(QByteArray(1, last));
        QCOMPARE(ReplyOK, Byte(1));
        QCOMPARE(CommError, Byte(1));
    }

    void aByteCountAbove46NeverCompletes()
    {
        // 47 data bytes make a frame of 3 + 47 + 2 = 52 bytes, one more than the 51 that are
        // stored. Reception stops with CommOK at 0, and the buffer keeps the first 51.
        const QByteArray frame = reply("01422F", 47);
        feed(frame);
        QCOMPARE(ReplyOK, Byte(0));
        QCOMPARE(CommOK, Byte(0));
        QCOMPARE(RxPos, Byte(51));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ReplyBuf.data()), 51), frame.left(51));
    }

    void aDeliveryCountsModulo256_data()
    {
        QTest::addColumn<int>("size");
        // The stored count is the size modulo 256: 300 leaves 44, exactly the frame, while 256
        // leaves 0 and nothing is assembled.
        QTest::addColumn<int>("stored");
        QTest::newRow("256 bytes") << 256 << 0;
        QTest::newRow("300 bytes") << 300 << 44;
        QTest::newRow("44 bytes") << 44 << 44;
    }

    void aDeliveryCountsModulo256()
    {
        QFETCH(int, size);
        QFETCH(int, stored);
        // A 44-byte reply (39 data bytes), then bytes that would spoil it.
        const QByteArray frame = reply("014227", 39);
        QCOMPARE(frame.size(), 44);
        deliver(frame + QByteArray(size - 44, '\x33'));
        QCOMPARE(RxRing->WriteIndex(), Byte(stored));
        QCOMPARE(ReplyOK, Byte(stored == 44 ? 1 : 0));
        QCOMPARE(CommError, Byte(0));
    }

    void aRingThatEmptiesDuringADeliveryHandsOnZeros()
    {
        // Emptying the ring does not take its write index back, so the delivery starts at 250 and
        // wraps after six bytes.
        for (int i = 0; i < 250; ++i)
            RxRing->PutByte(0x11);
        while (!RxRing->IsEmpty())
            RxRing->GetByte();
        QCOMPARE(RxRing->WriteIndex(), Byte(250));

        const QByteArray frame = reply("014208", 8);
        // The 13 bytes handed on are therefore the frame's last 7, then 6 zeros read from the
        // empty ring, and no frame completes.
        deliver(frame);
        // Bytes 0..5 went to indexes 250..255; the sixth emptied the ring.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ReplyBuf.data()), 13),
                 frame.mid(6) + QByteArray(6, '\0'));
        QCOMPARE(ReplyOK, Byte(0));
    }
};

QTEST_MAIN(TestFrameAssembler)
#include "tst_frame_assembler.moc"
