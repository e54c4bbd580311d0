/*
 * Holds two fixed tables, one of allowed bands and one of minimum spans, and looks up a row by the
 * exact text of an input type. The callers scale what they get: TestMez and TestRozpeti apply the
 * divider ratio or the sensing resistor according to the row's scale. The tables are static, so a
 * returned pointer stays valid between calls.
 */
#include "ui/RangeTables.h"

#include <array>

namespace {

// The array size must follow the number of rows: too small does not compile, too large leaves rows
// with no names that match nothing. With a divider ratio of 10 the voltage row gives -10.24 to
// 10.24 V; with a resistor value of 50 the current row gives -2 to 2 mA.
const std::array<RangeBand, 14> &rangeBands()
{
    const QString celsius = QStringLiteral("°C");
    const QString ohm = QStringLiteral("Ohm");
    static const std::array<RangeBand, 14> rows{{
        {{QStringLiteral("Pt100/3850"), QStringLiteral("Pt1000/3850")}, celsius, RangeScale::Fixed, -200, 850},
        {{QStringLiteral("Ni100/6180"), QStringLiteral("Ni1000/6180"), QStringLiteral("Ni1000/5000")}, celsius,
         RangeScale::Fixed, -70, 250},
        {{QStringLiteral("reostat"), QStringLiteral("potenciometr")}, ohm, RangeScale::Fixed, 0, 4000},
        {{QStringLiteral("rozdíl dvou rezistorů")}, ohm, RangeScale::Fixed, -4000, 4000},
        {{QStringLiteral("termočlánek B")}, celsius, RangeScale::Fixed, 100, 1820},
        {{QStringLiteral("termočlánek E")}, celsius, RangeScale::Fixed, -200, 1000},
        {{QStringLiteral("termočlánek J")}, celsius, RangeScale::Fixed, -100, 1200},
        {{QStringLiteral("termočlánek K")}, celsius, RangeScale::Fixed, -200, 1370},
        {{QStringLiteral("termočlánek N")}, celsius, RangeScale::Fixed, -200, 1300},
        {{QStringLiteral("termočlánek L")}, celsius, RangeScale::Fixed, -200, 900},
        {{QStringLiteral("termočlánek R"), QStringLiteral("termočlánek S")}, celsius, RangeScale::Fixed, -50, 1760},
        {{QStringLiteral("termočlánek T")}, celsius, RangeScale::Fixed, -200, 400},
        {{QStringLiteral("napětí"), QStringLiteral("rozdíl dvou napětí")}, QStringLiteral("V"), RangeScale::Divider,
         -1.024L, 1.024L},
        {{QStringLiteral("proud"), QStringLiteral("rozdíl dvou proudů")}, QStringLiteral("mA"),
         RangeScale::SensingResistor, -0.1L, 0.1L},
    }};
    return rows;
}

// With a ratio of 10, a span of 0.1 V divides to 0.01, within 0.016, so the minimum is 0.03 V; a
// span of 0.5 V divides to 0.05 and needs 0.2 V.
const std::array<MinimumSpan, 7> &minimumSpans()
{
    static const std::array<MinimumSpan, 7> rows{{
        {{QStringLiteral("Pt100/3850"), QStringLiteral("Pt1000/3850"), QStringLiteral("Ni100/6180"),
          QStringLiteral("Ni1000/6180"), QStringLiteral("Ni1000/5000")},
         RangeScale::Fixed, 25, 0, 0},
        {{QStringLiteral("reostat"), QStringLiteral("potenciometr")}, RangeScale::Fixed, 20, 0, 0},
        {{QStringLiteral("termočlánek B"), QStringLiteral("termočlánek R"), QStringLiteral("termočlánek S")},
         RangeScale::Fixed, 500, 0, 0},
        {{QStringLiteral("termočlánek N")}, RangeScale::Fixed, 200, 0, 0},
        {{QStringLiteral("termočlánek E"), QStringLiteral("termočlánek J"), QStringLiteral("termočlánek K"),
          QStringLiteral("termočlánek L"), QStringLiteral("termočlánek T")},
         RangeScale::Fixed, 100, 0, 0},
        {{QStringLiteral("napětí"), QStringLiteral("rozdíl dvou napětí")}, RangeScale::Divider, 0.003L, 0.02L, 0.016L},
        {{QStringLiteral("proud"), QStringLiteral("rozdíl dvou proudů")}, RangeScale::SensingResistor, 20, 0, 0},
    }};
    return rows;
}

// The match is case-sensitive and the first row wins, so a name belongs in one row of a table
// only.
template <class Rows>
const typename Rows::value_type *rowNaming(const Rows &rows, const QString &name)
{
    for (const auto &row : rows)
        if (row.names.contains(name))
            return &row;
    return nullptr;
}

} // namespace

const RangeBand *FindRangeBand(const QString &name)
{
    return rowNaming(rangeBands(), name);
}

// For a name without a row, such as "rozdíl dvou rezistorů", the result is nullptr and TestRozpeti
// leaves its flag at 0.
const MinimumSpan *FindMinimumSpan(const QString &name)
{
    return rowNaming(minimumSpans(), name);
}
