#include <array>
#include <cmath>
#include <optional>

#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/Numbers.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/NoteState.h"
#include "transmitter/RangeRounding.h"
#include "transmitter/TransferScope.h"
#include "ui/ControlRows.h"
#include "ui/MainWindow.h"

namespace {

// Progress after each block of the read.
constexpr int ProgressHeader = 11;
constexpr int ProgressDamping = 44;
constexpr int ProgressCodes = 67;
constexpr int ProgressRangeBlock = 33;
constexpr int ProgressRange = 78;
constexpr int ProgressNote = 100;

// Inputs whose header carries the sensor connection.
const std::array<const char *, 7> ConnectedInputs = {
    "Pt100/3850", "Pt1000/3850", "Ni100/6180", "Ni1000/6180", "Ni1000/5000", "reostat", "potenciometr",
};

// Inputs whose range is kept to millionths rather than thousandths.
const std::array<const char *, 4> FineRangeInputs = {
    "napětí", "proud", "rozdíl dvou napětí", "rozdíl dvou proudů",
};

constexpr Byte SquareRootLinearization = 3;
constexpr Byte FileLinearization = 4;

template <std::size_t N>
bool isOneOf(const QString &text, const std::array<const char *, N> &names)
{
    for (const char *name : names)
        if (text == QString::fromUtf8(name))
            return true;
    return false;
}

// The read empties the note field long before it reads the note. A read that
// ends before the note has been read gives the field and its edit mark back
// as they were, as the note read does: the emptying must not count as an
// edit, or the next configuration write would blank the transmitter's note,
// and a note the operator typed must not be lost.
class NoteFieldEmptying {
public:
    explicit NoteFieldEmptying(TEdit *field) : field_(field) {}
    ~NoteFieldEmptying()
    {
        if (emptied_ && !read_) {
            field_->SetText(shown_);
            PoznZmenena = edited_;
        }
    }
    NoteFieldEmptying(const NoteFieldEmptying &) = delete;
    NoteFieldEmptying &operator=(const NoteFieldEmptying &) = delete;

    void empty()
    {
        if (!emptied_) {
            shown_ = field_->Text();
            edited_ = PoznZmenena;
            emptied_ = true;
        }
        field_->SetText(QString());
    }
    void noteRead() { read_ = true; }

private:
    TEdit *field_;
    QString shown_;
    Byte edited_ = 0;
    bool emptied_ = false;
    bool read_ = false;
};

bool readBlock(TFrameBuf &data, const mem::Block &block)
{
    return Form2->ReadMemory(data, block.address, static_cast<Byte>(block.length));
}

// Input type, fault current, hardware range and sensor connection.
bool readHeader(TForm1 &f, NoteFieldEmptying &note, QObject *sender)
{
    TFrameBuf header{};
    if (!readBlock(header, mem::ConfigHeader))
        return false;
    f.Prenos->setValue(ProgressHeader);
    if (const auto input = codes::inputTypeText(header[mem::HeaderInputTypeOffset]))
        f.Vstup->SetText(*input);
    note.empty();
    f.VstupChange(sender);
    f.Label8->setText(QString());
    f.Label9->setText(QString());
    if (const auto fault = codes::faultCurrentText(header[mem::HeaderFaultCurrentOffset]))
        f.Chybproud->SetText(*fault);
    KodRozsahu = header[mem::HeaderRangeCodeOffset];
    if (isOneOf(f.Vstup->Text(), ConnectedInputs)) {
        if (const auto connection = codes::connectionText(header[mem::HeaderConnectionOffset]))
            f.PripCidl->SetText(*connection);
    } else {
        HideControls({f.Label3, f.PripCidl});
        f.PripCidl->SetText(QString());
    }
    return true;
}

bool readDamping(TForm1 &f)
{
    TFrameBuf damping{};
    if (!readBlock(damping, mem::Damping))
        return false;
    f.Prenos->setValue(ProgressDamping);
    const Single stored = BufToSingle(damping, 0);
    if (!std::isfinite(stored)) {
        // Garbage is not kept: the field stays empty.
        TlumeniHod = 0;
        return true;
    }
    TlumeniHod = stored;
    QString text = rtl::FloatToStrFixed(TlumeniHod, 0, 1);
    f.UpravaFormatu(text);
    f.Tlumeni->SetText(text);
    return true;
}

// Unit, curve and linearization codes; the linearization handler runs on
// what was read.
bool readCodes(TForm1 &f, QObject *sender)
{
    TFrameBuf block{};
    if (!readBlock(block, mem::CurveCodes))
        return false;
    f.Prenos->setValue(ProgressCodes);
    ZvolenaJednotka = block[mem::CurveCodesUnitOffset];
    KodCidla = block[mem::CurveCodesSensorOffset];
    KodKrivky = block[mem::CurveCodesCurveOffset];
    const Byte linearization = block[mem::CurveCodesLinearizationOffset];
    if (const auto text = codes::linearizationText(linearization)) {
        f.Linearizace->SetText(*text);
        KodLinearizace = linearization;
        if (linearization == SquareRootLinearization)
            DisableControls({f.Label18, f.S_Dolmez, f.S_Hormez});
        if (linearization == FileLinearization)
            SouborNacten = 0;
    }
    f.LinearizaceChange(sender);
    if (const auto unit = codes::unitText(ZvolenaJednotka)) {
        f.Label8->setText(*unit);
        f.Label9->setText(*unit);
    }
    return true;
}

} // namespace

void TForm1::PrecistClick(QObject *Sender)
{
    // Closes the port and enables the button however the read ends.
    const ClosingTransferScope transfer(Precist);
    // The fields show what was read, not a mix with what was typed meanwhile.
    const EntriesBlocked entries;
    NoteFieldEmptying note(EditUzPozn);
    Prenos->setValue(0);
    Tlumeni->SetText(QString());

    if (!readHeader(*this, note, Sender) || !readDamping(*this))
        return;
    if (codes::inputTypeCode(Vstup->Text()) != 0)
        EnableControls({Label4, Label6, Label7, Label8, Label9, Label15, Label18, S_Dolmez, S_Hormez, Pocatek,
                        Konec});
    else
        Vstup->SetText(QString());
    if (!readCodes(*this, Sender) || !cteni_mezi())
        return;
    Prenos->setValue(ProgressRange);

    UkazPrenos = 0;
    if (!cteni_uz_pozn())
        return;
    note.noteRead();
    Prenos->setValue(ProgressNote);
    EnableControls({Button2, Start_Mer, Stop_mer});
}

bool TForm1::cteni_mezi()
{
    TFrameBuf range{};
    if (!readBlock(range, mem::OutputRange))
        return false;
    Prenos->setValue(ProgressRangeBlock);

    // The limits of a thermocouple or resistance thermometer read without
    // linearization are signal values that go back through the sensor's curve.
    // They are inverted as stored, since the inversion gives the thousandth
    // itself: rounded first, an EMF of 4.095 mV would become 4 mV, a few
    // degrees off. Every other limit is rounded to its step before it is
    // converted.
    const bool throughCurve = KodCidla != KodKrivky && KodKrivky != codes::curve::PointsTableLine;
    const bool sensorCurve = throughCurve
                             && (KodKrivky <= codes::curve::Ni1000 || KodKrivky == codes::curve::Ni1000_5000);
    const Extended step = isOneOf(Vstup->Text(), FineRangeInputs) ? 1e6L : 1e3L;
    if (throughCurve) {
        StavLin = 2;
        RezimLin = 1;
        TypKrivkyLin = KodKrivky;
    }
    // Garbage on the line gives no number: the field stays empty.
    const auto converted = [&](Single stored) -> std::optional<Extended> {
        if (!std::isfinite(stored))
            return std::nullopt;
        Extended value = sensorCurve ? stored : RoundToStep(stored, step);
        if (throughCurve) {
            InverzVstup = value;
            vypocet_inverz();
            value = InverzVysledek;
        }
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    };
    const std::optional<Extended> begin = converted(BufToSingle(range, mem::OutputRangeBeginOffset));
    const std::optional<Extended> end = converted(BufToSingle(range, mem::OutputRangeEndOffset));
    HodPocatek = begin.value_or(0);
    HodKonec = end.value_or(0);
    Pocatek->SetText(begin ? rtl::FloatToStrG(*begin) : QString());
    Konec->SetText(end ? rtl::FloatToStrG(*end) : QString());
    return true;
}
