/*
 * Puts bytes into a TCircleCharBuffer and checks both indices after reading, at the wrap and for
 * blocks.
 */
#include <QTest>

#include "link/CircleCharBuffer.h"
#include "link/LinkState.h"

// The receive ring on its own.
class TestReceiveRing : public QObject {
    Q_OBJECT

    static void put(TCircleCharBuffer &ring, int count)
    {
        for (int i = 0; i < count; ++i)
            ring.PutByte(static_cast<Byte>(i));
    }

private slots:
    // Needed because the ring also writes the global RxPos.
    void init() { resetLinkState(); }

    void getByteOnAnEmptyRingYieldsZeroAndChangesNothing()
    {
        TCircleCharBuffer ring;
        put(ring, 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ring.GetByte(), Byte(i));
        QVERIFY(ring.IsEmpty());
        // An empty ring gives the same 0 as a stored zero byte, so a reader has to ask IsEmpty
        // first.
        QCOMPARE(ring.GetByte(), Byte(0));
        QCOMPARE(ring.ReadIndex(), Byte(3));
        QCOMPARE(ring.WriteIndex(), Byte(3));
    }

    // 255 bytes fill indices 0 to 254. The next one lands on 255 and puts both indices back to 0,
    // so everything unread is dropped, and RxPos goes from 17 to 0 with it.
    void theByteAtIndex255EmptiesTheRingAndRestartsTheAssembly()
    {
        TCircleCharBuffer ring;
        put(ring, 255);
        QCOMPARE(ring.WriteIndex(), Byte(255));
        RxPos = 17;
        ring.PutByte(0xEE);
        QVERIFY(ring.IsEmpty());
        QCOMPARE(ring.ReadIndex(), Byte(0));
        QCOMPARE(ring.WriteIndex(), Byte(0));
        QCOMPARE(RxPos, Byte(0));
        ring.PutByte(0x42);
        QCOMPARE(ring.GetByte(), Byte(0x42));
    }

    void putBlockStoresInOrderAndNothingForACountBelowOne()
    {
        TCircleCharBuffer ring;
        const Byte bytes[] = {7, 8, 9};
        ring.PutBlock(bytes, 0);
        ring.PutBlock(bytes, -5);
        QVERIFY(ring.IsEmpty());
        ring.PutBlock(bytes, 3);
        QCOMPARE(ring.GetByte(), Byte(7));
        QCOMPARE(ring.GetByte(), Byte(8));
        QCOMPARE(ring.GetByte(), Byte(9));
        QVERIFY(ring.IsEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReceiveRing)
#include "tst_receive_ring.moc"
