#include <cmath>

#include <QString>

#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "platform/Dialogs.h"
#include "platform/Events.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "transmitter/Corrections.h"
#include "transmitter/FaultCurrentWriters.h"
#include "transmitter/HardwareParameters.h"
#include "transmitter/LinearizationWriters.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"
#include "transmitter/NoteState.h"
#include "transmitter/RangeChoice.h"
#include "transmitter/RangeChoiceState.h"
#include "transmitter/RangeValues.h"
#include "transmitter/RangeValuesState.h"
#include "transmitter/ThermocouplePolynomials.h"
#include "transmitter/TransferScope.h"
#include "transmitter/WireSingles.h"
#include "ui/ControlRows.h"
#include "ui/MainWindow.h"

namespace {

const QString Unlinearized = QStringLiteral("nelinearizováno");
const QString Internal = QStringLiteral("interní");
const QString FromFile = QStringLiteral("ze souboru");

const QString Question = QStringLiteral("Opravdu se má zapsat konfigurace ?\r\n\r\n");
const QString WrongType = QStringLiteral("Typ převodníku není QRTG.");

// How the configuration linearizes, as the write has set it up.
enum class Linearization { None, Internal, FilePolynomial };

constexpr Byte CodeUnlinearized = 0;
constexpr Byte CodeInternal = 1;
constexpr Byte CodeFromFile = 4;

// Degree of the fit to a sensor curve, and the degrees a points table may ask for.
constexpr int CurveFitDegree = 4;
constexpr int LowestTableDegree = 3;
constexpr int HighestTableDegree = 8;
constexpr int DefaultTableDegree = 6;

// Samples of the fit over the range, and where they come from.
constexpr int FitSteps = 100;
constexpr int SamplesFromTable = 1;
constexpr int SamplesFromCurve = 2;

void prepareFit(int stav, int typKrivky, int stupen)
{
    RezimLin = 1;
    StavLin = stav;
    TypKrivkyLin = typKrivky;
    KrokLin = std::fabs(HodKonec - HodPocatek) / FitSteps;
    StupenPol = stupen;
}

// The linearization of the write: the codes of the header and the fit on the
// range as entered. False when the write must stop (the fit or the refusal has
// said why).
bool setUpLinearization(const QString &linearization, Linearization &kind)
{
    if (linearization == Unlinearized) {
        KodCidla = codes::curve::Identity;
        KodLinearizace = CodeUnlinearized;
        kind = Linearization::None;
        return true;
    }
    if (linearization == Internal) {
        prepareFit(SamplesFromCurve, KodCidla, CurveFitDegree);
        SpustLinearizaci();
        KodLinearizace = CodeInternal;
        kind = Linearization::Internal;
        return ChybaLin == 0;
    }
    // A points table is only ever fitted by a polynomial; any other method
    // would leave the header's linearization code unset.
    if (linearization != FromFile || Form4->Zpus_lin->Text() != MetodaNejmensichCtvercu) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaLinearizaceNelze));
        return false;
    }
    const bool degreeAllowed = StupenZadany >= LowestTableDegree && StupenZadany <= HighestTableDegree;
    prepareFit(SamplesFromTable, codes::curve::PointsTableLine, degreeAllowed ? StupenZadany : DefaultTableDegree);
    KodLinearizace = CodeFromFile;
    SpustLinearizaci();
    kind = Linearization::FilePolynomial;
    return ChybaLin == 0;
}

bool emptyFieldStops(TEdit *field, const char *message)
{
    if (!field->Text().isEmpty())
        return false;
    dialogs::ShowMessage(QString::fromUtf8(message));
    SetFocusIfCan(field);
    return true;
}

bool transmitterIsQrtg()
{
    TFrameBuf type{};
    if (!Form2->ReadMemory(type, mem::TransmitterType.address, static_cast<Byte>(mem::TransmitterType.length)))
        return false;
    if (type[0] == mem::QrtgTypeByte0 && type[1] == mem::QrtgTypeByte1)
        return true;
    dialogs::ShowMessage(WrongType);
    return false;
}

// The fault-current writer for each choice of the fault-current box.
struct FaultCurrentChoice {
    const char *text;
    bool (*write)();
};

constexpr FaultCurrentChoice FaultCurrentChoices[] = {
    {"nadproud", ChybproudNad},
    {"podproud", ChybproudPod},
    {"vyřazen", ChybproudVyrazen},
};

const FaultCurrentChoice *chosenFaultCurrent(const TForm1 &f)
{
    for (const FaultCurrentChoice &c : FaultCurrentChoices)
        if (f.Chybproud->Text() == QString::fromUtf8(c.text))
            return &c;
    return nullptr;
}

// One block of the write: sent when its condition holds, then the progress bar
// shows its value.
struct WriteStep {
    bool (*applies)(const TForm1 &, Linearization);
    bool (*write)(TForm1 &);
    int progress;
};

bool always(const TForm1 &, Linearization)
{
    return true;
}
bool internal(const TForm1 &, Linearization kind)
{
    return kind == Linearization::Internal;
}
bool filePolynomial(const TForm1 &, Linearization kind)
{
    return kind == Linearization::FilePolynomial;
}
bool unlinearized(const TForm1 &, Linearization kind)
{
    return kind == Linearization::None;
}
bool linearized(const TForm1 &, Linearization kind)
{
    return kind != Linearization::None;
}
bool thermocouple(const TForm1 &, Linearization)
{
    return KodCidla <= codes::curve::ThermocoupleL;
}
bool faultCurrentChosen(const TForm1 &f, Linearization)
{
    return chosenFaultCurrent(f) != nullptr;
}
bool noteChanged(const TForm1 &, Linearization)
{
    return PoznZmenena == 1;
}

bool writeDamping(TForm1 &)
{
    return ZapisSingly(mem::Damping.address, &TlumeniSingl, 1);
}
bool writeFilterCoefficient(TForm1 &)
{
    return ZapisSingly(mem::FilterCoefficient.address, &KoefFiltru, 1);
}
bool writeHardwareRange(TForm1 &)
{
    return ZapisHwRozsah();
}
// Replaces the input limits that the hardware range has just put at 448.
bool writeOverRangeLimits(TForm1 &)
{
    static_assert(mem::InputLimitsUpperOffset == 0 && mem::InputLimitsLowerOffset == 4
                      && mem::InputLimits.length == 8,
                  "the over-range limits are two singles in a row");
    const Single limits[] = {HorniPrebuzeni, DolniPrebuzeni};
    return ZapisSingly(mem::InputLimits.address, limits, 2);
}
bool writePolynomial(TForm1 &)
{
    return ZapisPolynom();
}
bool switchLinearizationOff(TForm1 &)
{
    return VypniLinearizaci();
}
bool switchLinearizationOn(TForm1 &)
{
    return ZapniLinearizaci();
}
bool writeThermocouple(TForm1 &)
{
    return ZapisTermoclanek();
}
bool writeFaultCurrent(TForm1 &f)
{
    return chosenFaultCurrent(f)->write();
}
bool writeHeader(TForm1 &f)
{
    return f.ZapisKonfigurace();
}
// The note's own progress steps stay off the bar. A note that did not reach
// the transmitter whole stays marked, so that the next write sends it again.
bool writeNote(TForm1 &f)
{
    UkazPrenos = 0;
    if (!f.zapis_uz_pozn())
        return false;
    PoznZmenena = 0;
    return true;
}
bool command74(TForm1 &)
{
    return Form2->SendCommand74();
}
bool command44(TForm1 &)
{
    events::Sleep(mem::CommandPauseMs);
    return Form2->SendCommand44();
}

constexpr WriteStep WriteSteps[] = {
    {always, writeDamping, 8},
    {always, writeFilterCoefficient, 17},
    {always, writeHardwareRange, 25},
    {always, writeOverRangeLimits, 33},
    {internal, writePolynomial, 33},
    {filePolynomial, writePolynomial, 42},
    {unlinearized, switchLinearizationOff, 50},
    {linearized, switchLinearizationOn, 50},
    {thermocouple, writeThermocouple, 58},
    {faultCurrentChosen, writeFaultCurrent, 67},
    {always, writeHeader, 75},
    {noteChanged, writeNote, 83},
    {always, command74, 92},
    {always, command44, 100},
};

} // namespace

void TForm1::PoslatClick(QObject *Sender)
{
    // Closes the port and enables the button however the write ends.
    const ClosingTransferScope transfer(Poslat);

    TlumeniExit(Sender);
    ChybaVyplneni = 0;
    Testvyplneni();
    if (ChybaVyplneni == 1)
        return;
    PocatekExit(Sender);
    KonecExit(Sender);

    // The first click with a points table only lets the operator choose it.
    if (Linearizace->Text() == FromFile && SouborNacten == 0) {
        LinearizaceChange(Sender);
        SouborNacten = 1;
        Prenos->setValue(0);
        return;
    }
    RozsahPocatek = HodPocatek;
    RozsahKonec = HodKonec;

    if (emptyFieldStops(KorParR, ZpravaChybiParazitniOdpor))
        return;
    KorParRExit(Sender);
    if (emptyFieldStops(korekcePV, ZpravaChybiKorekcePV))
        return;
    korekcePVExit(Sender);

    VolbaHwRozsahu();
    if (RozsahNalezen == 0) {
        if (KombinaceNeplatna == 0)
            dialogs::ShowMessage(QString::fromUtf8(ZpravaPrebuzenVstup));
        return;
    }
    VypocetPrebuzeni();
    if (ChybaVypoctu == 1)
        return;
    Linearization kind = Linearization::None;
    if (!setUpLinearization(Linearizace->Text(), kind))
        return;

    // What the write sends itself is known now: a value that cannot be
    // written stops it before the question, with nothing sent.
    TlumeniSingl = singleOf(rtl::StrToFloat(Tlumeni->Text()));
    if (!finiteOrReported({TlumeniSingl, KoefFiltru}))
        return;

    if (!dialogs::ConfirmYesNo(Question))
        return;
    // From here on the write sends what the window showed at the answer.
    const EntriesBlocked entries;

    Prenos->setValue(0);
    if (!transmitterIsQrtg())
        return;
    NastavHwRozsah(KodRozsahu);
    if (!UlozDA())
        return;
    for (const WriteStep &step : WriteSteps) {
        if (!step.applies(*this, kind))
            continue;
        if (!step.write(*this))
            return;
        Prenos->setValue(step.progress);
    }
    EnableControls({Button2, Start_Mer, Stop_mer});
}
