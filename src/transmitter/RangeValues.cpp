#include "transmitter/RangeValues.h"

#include <array>
#include <cmath>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "transmitter/RangeChoice.h"
#include "transmitter/RangeValuesState.h"
#include "transmitter/WireSingles.h"
#include "ui/MainWindow.h"

namespace {

const QString Unlinearized = QStringLiteral("nelinearizováno");
const QString Internal = QStringLiteral("interní");
const QString FromFile = QStringLiteral("ze souboru");

// The input types by the unit of their range values. A sensor input sends
// its range in °C when the transmitter linearizes it, else converted through
// the sensor curve into the sensor's own unit; the other inputs send the
// range as entered, in their own unit or, through a points table, in the
// unit chosen for it.
struct UnitRule {
    std::array<const char *, 9> names;
    bool sensor;
    Byte ownUnit;
};

constexpr UnitRule UnitRules[] = {
    {{"Pt100/3850", "Pt1000/3850", "Ni100/6180", "Ni1000/6180"}, true, codes::UnitOhm},
    {{"termočlánek B", "termočlánek E", "termočlánek J", "termočlánek K", "termočlánek N",
      "termočlánek L", "termočlánek R", "termočlánek S", "termočlánek T"},
     true, codes::UnitVolt},
    {{"reostat", "potenciometr", "rozdíl dvou rezistorů"}, false, codes::UnitOhm},
    {{"napětí", "rozdíl dvou napětí", "0...10 V-spec. vstup U/I"}, false, codes::UnitVolt},
    {{"proud", "rozdíl dvou proudů", "0...20 mA-spec. vstup U/I", "4...20 mA-spec. vstup U/I"},
     false, codes::UnitMilliampere},
};

// The over-range limits widen the range by span / divisor at each end,
// through the conversion curve or directly in the unit of the range.
struct Computation {
    Byte unit;
    bool converted;
    bool throughCurve;
    int divisor;
};

const UnitRule *findUnitRule(const QString &input)
{
    for (const UnitRule &rule : UnitRules)
        for (const char *name : rule.names)
            if (name && input == QString::fromUtf8(name))
                return &rule;
    return nullptr;
}

// The unlinearized sensor inputs widen their range in °C before the
// conversion, as the linearized ones do, so that one sensor range gets the same
// supervision whatever the linearization.
bool computationFor(const UnitRule &rule, const QString &linearization, Computation &c)
{
    const bool fromFile = linearization == FromFile;
    if (rule.sensor) {
        if (fromFile || linearization == Internal)
            c = {codes::UnitDegreesC, false, true, 5};
        else if (linearization == Unlinearized)
            c = {rule.ownUnit, true, true, 5};
        else
            return false;
    } else {
        c = fromFile ? Computation{ZvolenaJednotka, false, true, 10}
                     : Computation{rule.ownUnit, false, false, 5};
    }
    return true;
}

void overRangeLimits(const Computation &c)
{
    const Extended P = RozsahPocatek;
    const Extended K = RozsahKonec;
    const Extended hi = P < K ? K : P;
    const Extended lo = P < K ? P : K;
    const Extended span = hi - lo;
    const Single above = singleOf(hi + span / c.divisor);
    const Single below = singleOf(lo - span / c.divisor);
    HorniPrebuzeni = c.throughCurve ? Form1->ZPPrepoc(above) : above;
    DolniPrebuzeni = c.throughCurve ? Form1->ZPPrepoc(below) : below;
}

void refuse(const char *message)
{
    ChybaVypoctu = 1;
    dialogs::ShowMessage(QString::fromUtf8(message));
}

} // namespace

RangeMarks firstRangeMarks()
{
    const Extended begin = ZadHod[4];
    const Extended end = ZadHod[5];
    return {singleOf(end + (end - begin) / 5), singleOf(end - (end - begin) / 5)};
}

void TForm1::zadHodPuvodni()
{
    const Extended P = RozsahPocatek;
    const Extended K = RozsahKonec;
    ZadHod[1] = singleOf(P);
    ZadHod[2] = singleOf(K);
    ZadHod[3] = singleOf(std::fabs(K - P) / 5);
    ZadHod[4] = singleOf(rtl::StrToFloat(Pocatek->Text()));
    ZadHod[5] = singleOf(rtl::StrToFloat(Konec->Text()));
    ZadHod[6] = singleOf(P - (K - P) / 20);
    ZadHod[7] = singleOf(K + (K - P) / 20);
}

void TForm1::zadHodPrepoc()
{
    ZadHod[1] = ZPPrepoc(singleOf(RozsahPocatek));
    ZadHod[2] = ZPPrepoc(singleOf(RozsahKonec));
    const Extended first = ZadHod[1];
    const Extended second = ZadHod[2];
    ZadHod[3] = singleOf(std::fabs(second - first) / 5);
    ZadHod[6] = singleOf(first - (second - first) / 20);
    ZadHod[7] = singleOf(second + (second - first) / 20);
    ZadHod[4] = ZPPrepoc(singleOf(rtl::StrToFloat(Pocatek->Text())));
    ZadHod[5] = ZPPrepoc(singleOf(rtl::StrToFloat(Konec->Text())));
}

void VypocetPrebuzeni()
{
    ChybaVypoctu = 0;
    const UnitRule *rule = findUnitRule(Form1->Vstup->Text());
    if (!rule) {
        refuse(ZpravaNeznamyVstup);
        return;
    }
    Computation c;
    if (!computationFor(*rule, Form1->Linearizace->Text(), c)) {
        refuse(ZpravaLinearizaceNelze);
        return;
    }

    KodJednotky = c.unit;
    if (c.converted)
        Form1->zadHodPrepoc();
    else
        Form1->zadHodPuvodni();
    overRangeLimits(c);

    const RangeMarks marks = firstRangeMarks();
    if (!finiteOrReported({ZadHod[1], ZadHod[2], ZadHod[3], ZadHod[4], ZadHod[5], ZadHod[6],
                           ZadHod[7], marks.plusFifth, marks.minusFifth, HorniPrebuzeni,
                           DolniPrebuzeni}))
        ChybaVypoctu = 1;
}
