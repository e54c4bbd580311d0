#include "ui/MainWindow.h"

#include <algorithm>
#include <cmath>

#include "shared/ConfigState.h"
#include "shared/PointsTable.h"
#include "ui/RangeCheckState.h"
#include "ui/RangeTables.h"

// The band and minimum-span tests behind the range fields.

namespace {

// The table holds at most this many rows, whatever the row count says.
constexpr int TableRows = 100;

// Band of an input type, false where it is not defined (a zero divider or
// resistor, or ends beyond the extended range).
bool bandOf(const RangeBand &row, Extended &low, Extended &high)
{
    switch (row.scale) {
    case RangeScale::Fixed:
        low = row.low;
        high = row.high;
        break;
    case RangeScale::Divider:
        low = row.low * DelPomerHod;
        high = row.high * DelPomerHod;
        break;
    case RangeScale::SensingResistor:
        if (SnOdporHod == 0)
            return false;
        low = (row.low / SnOdporHod) * 1000;
        high = (row.high / SnOdporHod) * 1000;
        break;
    }
    return std::isfinite(low) && std::isfinite(high);
}

bool minimumSpanOf(const MinimumSpan &row, Extended span, Extended &minimum)
{
    switch (row.scale) {
    case RangeScale::Fixed:
        minimum = row.span;
        break;
    case RangeScale::Divider:
        if (DelPomerHod == 0)
            return false;
        minimum = (span / DelPomerHod <= row.smallUpTo ? row.span : row.largerSpan) * DelPomerHod;
        break;
    case RangeScale::SensingResistor:
        if (SnOdporHod == 0)
            return false;
        minimum = row.span / SnOdporHod;
        break;
    }
    return std::isfinite(minimum);
}

bool outside(Extended value, Extended low, Extended high)
{
    return value < low || value > high;
}

} // namespace

void TForm1::TestMez()
{
    ChybaPocatek = 0;
    ChybaKonec = 0;
    if (Linearizace->Text() == QStringLiteral("ze souboru")) {
        // An empty table sets no band.
        const int rows = std::min<int>(PocetBoduTab, TableRows);
        if (rows < 1)
            return;
        MinMez = TabVystup[1];
        MaxMez = TabVystup[static_cast<std::size_t>(rows)];
        TestMez1();
        return;
    }
    const RangeBand *row = FindRangeBand(Vstup->Text());
    Extended low = 0;
    Extended high = 0;
    if (!row || !bandOf(*row, low, high))
        return;
    JednotkaText = row->unit;
    MinMez = low;
    MaxMez = high;
    TestMez1();
}

void TForm1::TestMez1()
{
    // A points table whose outputs fall gives the band the other way round.
    const Extended low = std::min(MinMez, MaxMez);
    const Extended high = std::max(MinMez, MaxMez);
    if (!Pocatek->Text().isEmpty() && outside(HodPocatek, low, high))
        ChybaPocatek = 1;
    if (!Konec->Text().isEmpty() && outside(HodKonec, low, high))
        ChybaKonec = 1;
}

void TForm1::TestRozpeti()
{
    ChybaRozpeti = 0;
    if (Pocatek->Text().isEmpty() || Konec->Text().isEmpty())
        return;
    const Extended span = std::fabs(HodKonec - HodPocatek);
    const MinimumSpan *row = FindMinimumSpan(Vstup->Text());
    Extended minimum = 0;
    if (!row || !minimumSpanOf(*row, span, minimum))
        return;
    MinRozpeti = minimum;
    if (span < MinRozpeti - 1e-7L)
        ChybaRozpeti = 1;
}
