/*
 * Times every pair of format and value with the shared mean-time helper. The slowest value of a
 * format is kept while its values are tried and printed once they are done; the slowest pair over
 * all formats is printed last.
 */
#include <QCoreApplication>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "MeanTime.h"
#include "platform/Numbers.h"

// The time of one number text, in general and fixed-point format, for the
// extended values whose exact decimal expansion is longest: the largest
// magnitudes, the smallest normal and subnormal ones, and full mantissas near
// them. Prints each format's worst case and the worst of all.

namespace {

// The name goes into the printed line, and the function turns one value into text with the digits
// fixed inside it.
struct Format {
    const char *name;
    std::function<QString(Extended)> text;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    using Limits = std::numeric_limits<Extended>;
    // These values need the exponent range of a long double: 1e4000 and 2 to the power 16383 would
    // be infinite as a double. The smallest normal minus the smallest subnormal is the largest
    // subnormal, with all its fraction bits set.
    std::vector<Extended> values{Limits::max(),
                                 std::nextafter(Limits::max(), Extended(0)),
                                 1e4000L,
                                 std::ldexp(Extended(1), 16383),
                                 Limits::min(),
                                 std::nextafter(Limits::min(), Extended(1)),
                                 Limits::min() - Limits::denorm_min(),
                                 Limits::denorm_min(),
                                 1e-4000L,
                                 1e-4940L,
                                 123.456L};
    // The count is taken before the loop because the loop appends to the same vector; testing
    // against the growing size would never end. The 11 values become 22.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);

    const std::vector<Format> formats{
        {"general_15", [](Extended v) { return rtl::FloatToStrG(v); }},
        {"general_5", [](Extended v) { return rtl::FloatToStrG(v, 5); }},
        {"general_18", [](Extended v) { return rtl::FloatToStrG(v, 18); }},
        {"fixed_3_3", [](Extended v) { return rtl::FloatToStrFixed(v, 3, 3); }},
        {"fixed_5_3", [](Extended v) { return rtl::FloatToStrFixed(v, 5, 3); }},
        {"fixed_0_1", [](Extended v) { return rtl::FloatToStrFixed(v, 0, 1); }},
    };

    QTextStream out(stdout);
    double worstOfAll = 0;
    QString worstOfAllCase;
    for (const Format &format : formats) {
        double worst = 0;
        Extended worstValue = 0;
        for (const Extended v : values) {
            QString sink;
            // At least 50 ms for a pair, so 6 formats by 22 values take no less than 6.6 seconds.
            const double us = meanMicroseconds([&] { sink = format.text(v); }, 50000000);
            if (us > worst) {
                worst = us;
                worstValue = v;
            }
        }
        const QString value = rtl::FloatToStrG(worstValue, 5);
        out << "BENCH number_text_worst_" << format.name << " " << QString::number(worst, 'f', 1) << " us (" << value
            << ")\n";
        if (worst > worstOfAll) {
            worstOfAll = worst;
            worstOfAllCase = QString::fromLatin1(format.name) + QLatin1Char(' ') + value;
        }
    }
    out << "BENCH number_text_worst " << QString::number(worstOfAll, 'f', 1) << " us (" << worstOfAllCase << ")\n";
    return 0;
}
