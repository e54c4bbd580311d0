/*
 * Calibrates the transmitter's current output for the configured range. UlozDA checks two form
 * fields and settles the output range, VypocetDA reads the transmitter's calibration points and
 * derives an offset and a gain from them, and ZapisDA sends both with the range. The steps pass
 * their values through shared variables, so they must run in this order. A failed step ends the
 * sequence with false.
 */
#include "transmitter/OutputCalibration.h"

#include <limits>

#include <QString>

#include "curves/SensorCurves.h"
#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"
#include "transmitter/OutputCalibrationState.h"
#include "ui/MainWindow.h"

namespace {

// A calibration current read from the transmitter and the band it must lie in.
struct PasmoProudu {
    Single *Proud;
    Extended Dolni;
    Extended Horni;
    Single Jmenovity;
    const char *Zprava;
};

// Columns are the value to check, the lowest and highest accepted current, the nominal replacement
// and the message, with currents in mA.
const PasmoProudu PasmaProudu[] = {
    {&KonstI1, 1, 6, 4, ZpravaKonstantaI1},
    {&KonstI2, 18, 22, 20, ZpravaKonstantaI2},
};

// The output span that the calibration puts between 4 and 20 mA.
constexpr Extended RozpetiProudu = 16;
constexpr Extended Proud4mA = 4;

void Zprava(const char *text)
{
    dialogs::ShowMessage(QString::fromUtf8(text));
}

// The curve that KodKrivky names at x. A code without a curve has shown its
// message and leaves no number behind.
Extended HodnotaKrivky(Extended x)
{
    Teplota = x;
    // HodnotaCidla still holds the result of an earlier call. Presetting it to NaN keeps that old
    // number from passing as a converted range end; VypocetDA then refuses the NaN.
    HodnotaCidla = std::numeric_limits<Extended>::quiet_NaN();
    PrubehCidla();
    return HodnotaCidla;
}

bool CtiDvaSingly(const mem::Block &blok, Single &prvni, Single &druhy)
{
    TFrameBuf data{};
    // On a failed read both targets keep their previous values.
    if (!Form2->ReadMemory(data, blok.address, static_cast<Byte>(blok.length)))
        return false;
    prvni = BufToSingle(data, mem::CalibrationFirstOffset);
    druhy = BufToSingle(data, mem::CalibrationSecondOffset);
    return true;
}

} // namespace

bool VypocetDA()
{
    const Single rozsah[] = {VystupPocatek, VystupKonec};
    if (!JsouKonecne(rozsah, 2)) {
        Zprava(ZpravaNekonecnaHodnota);
        return false;
    }
    // The span is a divisor in the gain below. The ends are compared as singles, so two entered
    // ends that differ by less than a single can hold count as equal.
    if (VystupKonec == VystupPocatek) {
        Zprava(ZpravaNuloveRozpeti);
        return false;
    }
    if (!CtiDvaSingly(mem::DaCalibration, DAHodnota1, DAHodnota2))
        return false;
    if (!CtiDvaSingly(mem::CalibrationCurrents, KonstI1, KonstI2))
        return false;
    for (const PasmoProudu &p : PasmaProudu) {
        // NaN fails both comparisons, so the negated form catches it, which separate tests for too
        // low and too high would not. After this loop I1 is at most 6 and I2 at least 18, so I2 -
        // I1 cannot be zero. A replaced current does not stop the calculation.
        if (!(*p.Proud >= p.Dolni && *p.Proud <= p.Horni)) {
            Zprava(p.Zprava);
            *p.Proud = p.Jmenovity;
        }
    }

    const Extended A1 = DAHodnota1;
    const Extended A2 = DAHodnota2;
    const Extended I1 = KonstI1;
    const Extended I2 = KonstI2;
    const Extended VP = VystupPocatek;
    const Extended VK = VystupKonec;
    // The first result follows the line through the two points back to 4 mA, the second is the D/A
    // change per unit of range. With D/A 1000 at 5 mA, 5000 at 21 mA and a range of 0 to 100, they
    // are 750 and 40; range value 100 then gives 4750, which is 20 mA.
    const Single vysledek[] = {
        static_cast<Single>(((A2 - A1) * (Proud4mA - I1)) / (I2 - I1) + A1),
        static_cast<Single>(((A2 - A1) / (VK - VP)) * RozpetiProudu / (I2 - I1)),
    };
    // Checked after narrowing, because a finite extended value can still be too large for a
    // single.
    if (!JsouKonecne(vysledek, 2)) {
        Zprava(ZpravaNekonecnaHodnota);
        return false;
    }
    DA4mA = vysledek[0];
    DAZisk = vysledek[1];
    return true;
}

bool ZapisDA()
{
    // The array below is sent as one run of bytes, so its order must match the memory layout; a
    // changed offset stops the build here.
    static_assert(mem::OutputDaGainOffset == mem::OutputDa4mAOffset + 4
                          && mem::OutputBeginOffset == mem::OutputDaGainOffset + 4
                          && mem::OutputEndOffset == mem::OutputBeginOffset + 4
                          && mem::OutputCalibration.length == 16,
                  "the calibration block is four singles in a row");
    const Single blok[] = {DA4mA, DAZisk, VystupPocatek, VystupKonec};
    return ZapisSingly(mem::OutputCalibration.address, blok, 4);
}

bool TForm1::UlozDA()
{
    Prenos->setValue(0);
    if (Vstup->Text().isEmpty()) {
        Zprava(ZpravaChybiVstup);
        ChybaVyplneni = 1;
        return false;
    }
    if (Chybproud->Text().isEmpty()) {
        Zprava(ZpravaChybiChybproud);
        SetFocusIfCan(Chybproud);
        ChybaVyplneni = 1;
        return false;
    }
    // With equal codes or a points table the range ends are used as entered. Otherwise they are
    // first converted through the curve that KodKrivky names.
    if (KodCidla == KodKrivky || KodKrivky == codes::curve::PointsTableLine) {
        VystupPocatek = static_cast<Single>(HodPocatek);
        VystupKonec = static_cast<Single>(HodKonec);
    } else {
        VystupPocatek = static_cast<Single>(HodnotaKrivky(HodPocatek));
        VystupKonec = static_cast<Single>(HodnotaKrivky(HodKonec));
    }
    // Nothing is written unless the calculation succeeded. ChybaVyplneni marks just the two empty
    // fields above, so other failures show in the return value.
    return VypocetDA() && ZapisDA();
}
