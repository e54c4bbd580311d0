#include <array>
#include <string>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CodePage1250.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/NoteState.h"
#include "transmitter/TransferScope.h"
#include "ui/MainWindow.h"

namespace {

constexpr int WriteBlocks = mem::UserNote.length / mem::NoteWriteChunk;
constexpr int ReadBlocks = mem::UserNote.length / mem::NoteReadChunk;

// Progress shown after each block.
constexpr std::array<int, WriteBlocks> WriteProgress{33, 67, 100};
constexpr std::array<int, ReadBlocks> ReadProgress{25, 50, 75, 100};

constexpr char32_t Blank = U' ';

// The note's characters as they go out: the text, blank-padded or cut to the
// note's length.
std::u32string noteCharacters(const QString &text)
{
    std::u32string characters = text.toStdU32String();
    characters.resize(mem::UserNote.length, Blank);
    return characters;
}

// The text the field shows of the stored bytes: nothing from a zero byte on,
// and no trailing blanks or control characters.
QString noteText(QByteArray stored)
{
    const qsizetype zero = stored.indexOf('\0');
    if (zero >= 0)
        stored.truncate(zero);
    while (!stored.isEmpty() && static_cast<Byte>(stored.back()) <= 32)
        stored.chop(1);
    return cp1250::decode(stored);
}

} // namespace

Byte TForm1::str1ToZnak(const QString &character)
{
    const std::u32string codePoints = character.toStdU32String();
    return cp1250::fromCodePoint(codePoints.empty() ? Blank : codePoints.front());
}

bool TForm1::zapis_uz_pozn()
{
    UzivPoznamka = EditUzPozn->Text();
    const std::u32string characters = noteCharacters(UzivPoznamka);
    for (int block = 0; block < WriteBlocks; ++block) {
        const int first = block * mem::NoteWriteChunk;
        TFrameBuf bytes{};
        for (int k = 0; k < mem::NoteWriteChunk; ++k)
            bytes[k] = str1ToZnak(QString::fromUcs4(&characters[first + k], 1));
        const bool written = Form2->WriteMemory(static_cast<Word>(mem::UserNote.address + first),
                                                mem::NoteWriteChunk, bytes);
        CommOK = written;
        if (!written)
            return false;
        if (UkazPrenos == 1)
            Prenos->setValue(WriteProgress[block]);
    }
    return true;
}

bool TForm1::cteni_uz_pozn()
{
    QByteArray stored;
    for (int block = 0; block < ReadBlocks; ++block) {
        const int first = block * mem::NoteReadChunk;
        TFrameBuf bytes{};
        const bool read = Form2->ReadMemory(bytes, static_cast<Word>(mem::UserNote.address + first),
                                            mem::NoteReadChunk);
        CommOK = read;
        if (!read)
            return false;
        if (UkazPrenos == 1)
            Prenos->setValue(ReadProgress[block]);
        stored.append(reinterpret_cast<const char *>(bytes.data()), mem::NoteReadChunk);
    }
    EditUzPozn->SetText(noteText(stored));
    return true;
}

void TForm1::EditUzPoznChange(QObject *)
{
    PoznZmenena = 1;
}

void TForm1::Uloz_PoznClick(QObject *)
{
    const ClosingTransferScope transfer(Uloz_Pozn);
    Prenos->setValue(0);
    UkazPrenos = 1;
    zapis_uz_pozn();
}

void TForm1::Prec_PoznClick(QObject *)
{
    const ClosingTransferScope transfer(Prec_Pozn);
    Prenos->setValue(0);
    UkazPrenos = 1;
    // Emptying the field marks the note as edited; a read that fails gives the
    // field and the mark back, or the next configuration write would send
    // blanks over the transmitter's note.
    const QString shown = EditUzPozn->Text();
    const Byte edited = PoznZmenena;
    EditUzPozn->SetText(QString());
    if (!cteni_uz_pozn()) {
        EditUzPozn->SetText(shown);
        PoznZmenena = edited;
    }
}
