/*
 * Checks the mapping between Windows-1250 bytes and Unicode, first for single characters, then for
 * whole strings. Known pairs are tested in both directions, and a loop over all 256 values shows
 * that decoding and encoding again loses nothing. Characters without a byte in the page become a
 * question mark.
 */
#include <QtTest>

#include "platform/CodePage1250.h"

class CodePage1250Test : public QObject {
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
    void undefinedBytesSurvive();
    void everyByteRoundTrips();
    void charactersOutsideThePage_data();
    void charactersOutsideThePage();
    void wholeTexts();
};

void CodePage1250Test::samples_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte");
    const struct {
        const char *text;
        int byte;
    } rows[] = {
        {"A", 0x41},  {"~", 0x7E},  {"\x7F", 0x7F}, {"ě", 0xEC}, {"č", 0xE8},  {"ř", 0xF8},
        {"š", 0x9A},  {"ž", 0x9E},  {"ů", 0xF9},    {"ú", 0xFA}, {"ý", 0xFD},  {"á", 0xE1},
        {"í", 0xED},  {"é", 0xE9},  {"ď", 0xEF},    {"ť", 0x9D}, {"ň", 0xF2},  {"Č", 0xC8},
        {"Ř", 0xD8},  {"Š", 0x8A},  {"Ž", 0x8E},    {"Ě", 0xCC}, {"Ů", 0xD9},  {"Ď", 0xCF},
        {"Ť", 0x8D},  {"Ň", 0xD2},  {"€", 0x80},    {"°", 0xB0}, {"‚", 0x82},  {"„", 0x84},
        {"…", 0x85},  {"‰", 0x89},  {"“", 0x93},    {"”", 0x94}, {"–", 0x96},  {"—", 0x97},
        {"™", 0x99},  {"\u00A0", 0xA0}, {"ˇ", 0xA1}, {"Ł", 0xA3}, {"§", 0xA7}, {"±", 0xB1},
        {"µ", 0xB5},  {"ß", 0xDF},  {"×", 0xD7},    {"÷", 0xF7}, {"ő", 0xF5},  {"ű", 0xFB},
        {"ł", 0xB3},  {"ś", 0x9C},  {"ź", 0x9F},    {"ż", 0xBF}, {"˙", 0xFF},
    };
    for (const auto &r : rows)
        QTest::newRow(r.text) << QString::fromUtf8(r.text) << r.byte;
}

void CodePage1250Test::samples()
{
    QFETCH(QString, text);
    QFETCH(int, byte);
    // One UTF-16 unit, so text[0] below is the whole character.
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(cp1250::fromCodePoint(text[0].unicode())), byte);
    QCOMPARE(cp1250::toChar(static_cast<Byte>(byte)), text[0]);
}

void CodePage1250Test::undefinedBytesSurvive()
{
    // Windows-1250 assigns no character to these five bytes. They map to the code points of the
    // same number and back, so text that contains them survives.
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        QCOMPARE(int(cp1250::toChar(static_cast<Byte>(b)).unicode()), b);
        QCOMPARE(int(cp1250::fromCodePoint(char32_t(b))), b);
    }
}

void CodePage1250Test::everyByteRoundTrips()
{
    QSet<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const QChar c = cp1250::toChar(static_cast<Byte>(b));
        // Two bytes that decode to one character are reported here, with the number of the second.
        QVERIFY2(!seen.contains(c.unicode()), qPrintable(QString::number(b)));
        seen.insert(c.unicode());
        QCOMPARE(int(cp1250::fromCodePoint(c.unicode())), b);
    }
}

void CodePage1250Test::charactersOutsideThePage_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::newRow("Latin-1 ñ") << uint(0x00F1);
    QTest::newRow("Latin-1 ¢") << uint(0x00A2);
    // Byte 0x80 belongs to the euro sign, so the control character of the same number has no byte,
    // unlike the five undefined ones above.
    QTest::newRow("C1 control 0x80") << uint(0x0080);
    QTest::newRow("Cyrillic Ж") << uint(0x0416);
    QTest::newRow("replacement char") << uint(0xFFFD);
    QTest::newRow("emoji") << uint(0x1F600);
}

void CodePage1250Test::charactersOutsideThePage()
{
    QFETCH(uint, codePoint);
    QCOMPARE(int(cp1250::fromCodePoint(char32_t(codePoint))), int('?'));
}

void CodePage1250Test::wholeTexts()
{
    const QString note = QString::fromUtf8("Teplota čidla 20 °C – Ž");
    const QByteArray bytes = cp1250::encode(note);
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and C is one.
    QCOMPARE(bytes, QByteArray("Teplota \xE8idla 20 \xB0" "C \x96 \x8E"));
    QCOMPARE(cp1250::decode(bytes), note);

    // A character outside the basic plane is one character, so one '?'.
    QCOMPARE(cp1250::encode(QString::fromUtf8("a😀b")), QByteArray("a?b"));
    // Half of a surrogate pair on its own also gives one question mark, and the character after it
    // is kept.
    QCOMPARE(cp1250::encode(QString(QChar(0xD800)) + "x"), QByteArray("?x"));

    // Includes the zero byte, so neither direction may stop at it.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QCOMPARE(cp1250::encode(cp1250::decode(all)), all);
}

QTEST_APPLESS_MAIN(CodePage1250Test)
#include "tst_code_page_1250.moc"
