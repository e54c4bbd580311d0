/*
 * Checks the conversions between values and their wire or text form: singles in a frame buffer,
 * bytes as two hex digits, and hex text back to a word. Each direction is compared with fixed
 * bytes or text first, then the pair is run there and back, so two errors that cancel out can't
 * pass. The remaining cases fix what happens at the edges: offsets outside the buffer, special bit
 * patterns and characters that aren't hex digits.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "link/WireEncoding.h"

Q_DECLARE_METATYPE(Single)

namespace {

// Neighbouring bytes differ, so a write to the wrong place doesn't go unnoticed.
TFrameBuf patternBuffer()
{
    TFrameBuf buf{};
    for (std::size_t k = 0; k < buf.size(); ++k)
        buf[k] = static_cast<Byte>(0xA5 ^ k);
    return buf;
}

// Takes four bytes, so i may be at most MaxSingleOffset.
QByteArray bytesAt(const TFrameBuf &buf, int i)
{
    return QByteArray(reinterpret_cast<const char *>(buf.data()) + i, 4);
}

} // namespace

class WireEncodingTest : public QObject {
    Q_OBJECT
private slots:
    void singleToBuf_data();
    void singleToBuf();
    void singleToBufLeavesOtherBytes();
    void singleOutsideBufferIsIgnored();
    void bufToSingleKeepsSpecialBits();
    void byteToHex_data();
    void byteToHex();
    void byteToHexRoundTrip();
    void hexToWord_data();
    void hexToWord();
};

void WireEncodingTest::singleToBuf_data()
{
    QTest::addColumn<Single>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // 1.0 is 0x3F800000 as a single and is stored low byte first: 00 00 80 3F.
    QTest::newRow("1.0 at 4") << 1.0f << 4 << QByteArray::fromHex("0000803F");
    QTest::newRow("20.0") << 20.0f << 0 << QByteArray::fromHex("0000A041");
    QTest::newRow("0.1") << 0.1f << 10 << QByteArray::fromHex("CDCCCC3D");
    QTest::newRow("0.5") << 0.5f << 0 << QByteArray::fromHex("0000003F");
    QTest::newRow("-2.0 at last offset") << -2.0f << MaxSingleOffset << QByteArray::fromHex("000000C0");
    QTest::newRow("-0.0") << -0.0f << 1 << QByteArray::fromHex("00000080");
    QTest::newRow("smallest subnormal") << std::numeric_limits<Single>::denorm_min() << 3
                                        << QByteArray::fromHex("01000000");
}

void WireEncodingTest::singleToBuf()
{
    QFETCH(Single, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TFrameBuf buf{};
    SingleToBuf(buf, offset, value);
    QCOMPARE(bytesAt(buf, offset), bytes);
    const Single back = BufToSingle(buf, offset);
    // The sign is compared apart because -0.0 equals 0.0, so the comparison below would not notice
    // a lost sign.
    QCOMPARE(std::signbit(back), std::signbit(value));
    QCOMPARE(back, value);
    // The caller widens: the widened value is the single exactly.
    QCOMPARE(static_cast<Extended>(back), static_cast<Extended>(value));
}

void WireEncodingTest::singleToBufLeavesOtherBytes()
{
    const TFrameBuf before = patternBuffer();
    TFrameBuf buf = before;
    SingleToBuf(buf, 4, 1.0f);
    for (std::size_t k = 0; k < buf.size(); ++k) {
        // The four bytes of the single at offset 4; all others must keep their pattern.
        if (k >= 4 && k <= 7)
            continue;
        QCOMPARE(buf[k], before[k]);
    }
    QCOMPARE(bytesAt(buf, 4), QByteArray::fromHex("0000803F"));
    QCOMPARE(BufToSingle(buf, 4), 1.0f);
}

// One past the last offset and -1 are the nearest wrong offsets on either side. Writing there does
// nothing and reading gives 0.0, which a caller can't tell from a stored zero.
void WireEncodingTest::singleOutsideBufferIsIgnored()
{
    const TFrameBuf before = patternBuffer();
    TFrameBuf buf = before;
    SingleToBuf(buf, MaxSingleOffset + 1, 1.0f);
    SingleToBuf(buf, -1, 1.0f);
    QVERIFY(buf == before);
    QCOMPARE(BufToSingle(buf, MaxSingleOffset + 1), 0.0f);
    QCOMPARE(BufToSingle(buf, -1), 0.0f);
}

void WireEncodingTest::bufToSingleKeepsSpecialBits()
{
    // Garbage on the line comes back as it is, so readers must check it.
    TFrameBuf buf{};
    // Low byte first this is 0x7FC00000, a NaN. With 0x80 in place of 0xC0 it becomes 0x7F800000,
    // which is infinity.
    buf[0] = 0x00; buf[1] = 0x00; buf[2] = 0xC0; buf[3] = 0x7F;
    QVERIFY(std::isnan(BufToSingle(buf, 0)));
    buf[2] = 0x80;
    QVERIFY(std::isinf(BufToSingle(buf, 0)));
}

void WireEncodingTest::byteToHex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("10") << 10 << "0A";
    QTest::newRow("31") << 31 << "1F";
    QTest::newRow("160") << 160 << "A0";
    QTest::newRow("255") << 255 << "FF";
}

void WireEncodingTest::byteToHex()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(ByteToHex(static_cast<Byte>(value)), text);
}

void WireEncodingTest::byteToHexRoundTrip()
{
    for (int v = 0; v < 256; ++v)
        QCOMPARE(HexToWord(ByteToHex(static_cast<Byte>(v))), Word(v));
}

void WireEncodingTest::hexToWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("1f") << "1f" << 31;
    QTest::newRow("1F") << "1F" << 31;
    // The bad character keeps its place as a digit of value 0: 1 * 16 + 0 = 16.
    QTest::newRow("G counts as 0") << "1G" << 16;
    QTest::newRow("ABCD") << "ABCD" << 43981;
    QTest::newRow("abcd") << "abcd" << 43981;
    QTest::newRow("blank then 1") << " 1" << 1;
    QTest::newRow("a") << "a" << 10;
    QTest::newRow("1FF") << "1FF" << 511;
    QTest::newRow("FFFF") << "FFFF" << 65535;
    QTest::newRow("sign counts as 0") << "-1" << 1;
    // The first character is a full-width 1. It is a digit in Unicode but not here, so 0 * 16 + 2
    // = 2.
    QTest::newRow("non-ASCII digit counts as 0") << QString::fromUtf8("１2") << 2;
    QTest::newRow("empty") << "" << 0;
    // A word holds four hex digits, so digits further left drop out: 12345 gives 0x2345.
    QTest::newRow("five: last four") << "12345" << 0x2345;
    QTest::newRow("long: last four") << "ABCDEF0107" << 0x0107;
}

void WireEncodingTest::hexToWord()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(HexToWord(text), Word(value));
}

QTEST_APPLESS_MAIN(WireEncodingTest)
#include "tst_wire_encoding.moc"
