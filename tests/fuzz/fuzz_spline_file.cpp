// The spline record file of curve 13: the input is the file of 10-byte
// extended records. A table that the reader accepts is evaluated at its
// nodes, between them and beyond both ends.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzProgram.h"
#include "curves/Spline.h"
#include "platform/Exceptions.h"

namespace {

void checkInterval(const TSplajn &s, Extended x)
{
    const int k = NajdiInterval(s, x);
    fuzz::require(k >= 0 && k < s.N, "the interval is one of the table's");
    HodnotaSplajnu(s, x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString path = fuzz::writeFile(QStringLiteral("body.spl"), bytes);
    TSplajn s;
    bool accepted = false;
    try {
        accepted = CtiSouborSplajnu(path, s);
    } catch (const EInOutError &) {
        return 0;  // a short file: the evaluation reports it
    }
    if (!accepted)
        return 0;
    fuzz::require(s.N >= 1 && s.N <= MaxIntervalySplajnu, "1 to 20 intervals");
    for (int j = 0; j <= s.N; ++j) {
        checkInterval(s, s.x[j]);
        if (j < s.N)
            checkInterval(s, (s.x[j] + s.x[j + 1]) / 2);
    }
    checkInterval(s, -std::numeric_limits<Extended>::max());
    checkInterval(s, std::numeric_limits<Extended>::max());
    checkInterval(s, std::numeric_limits<Extended>::quiet_NaN());
    return 0;
}
