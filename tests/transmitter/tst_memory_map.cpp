/*
 * Checks the address arithmetic of the transmitter's memory map: where the polynomial coefficients
 * lie and how the user note is cut into blocks.
 */
#include <QtTest>

#include "transmitter/MemoryMap.h"

class MemoryMapTest : public QObject {
    Q_OBJECT
private slots:
    void polynomialPlaces_data();
    void polynomialPlaces();
    void noteBlocks();
};

void MemoryMapTest::polynomialPlaces_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("lastByte");
    QTest::newRow("degree 0") << 0 << 131;
    QTest::newRow("degree 4") << 4 << 147;
    QTest::newRow("degree 8") << 8 << 163;
}

void MemoryMapTest::polynomialPlaces()
{
    QFETCH(int, degree);
    QFETCH(int, lastByte);
    QCOMPARE(int(mem::polynomialCoefficientAddress(0)), 128);
    // Coefficients follow each other from 128, four bytes apiece: for degree 4 the last one starts
    // at 144 and ends at 147.
    QCOMPARE(int(mem::polynomialCoefficientAddress(degree)) + mem::CoefficientLength - 1, lastByte);
    QVERIFY(lastByte < mem::ColdJunctionDegree.address);
    QCOMPARE(int(mem::PolynomialDegree.address), 127);
}

void MemoryMapTest::noteBlocks()
{
    QList<int> written, read;
    for (int a = mem::UserNote.address; a < mem::UserNote.address + mem::UserNote.length;
         a += mem::NoteWriteChunk)
        written << a;
    for (int a = mem::UserNote.address; a < mem::UserNote.address + mem::UserNote.length;
         a += mem::NoteReadChunk)
        read << a;
    QCOMPARE(written, (QList<int>{512, 532, 552}));
    // Writes step by 20 bytes and reads by 15 through the same note, so the block starts differ
    // after 512.
    QCOMPARE(read, (QList<int>{512, 527, 542, 557}));
}

QTEST_APPLESS_MAIN(MemoryMapTest)
#include "tst_memory_map.moc"
