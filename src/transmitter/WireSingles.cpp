#include "transmitter/WireSingles.h"

#include <cmath>
#include <limits>

#include <QString>

#include "platform/Dialogs.h"
#include "transmitter/MemoryWrites.h"

Single singleOf(Extended value)
{
    constexpr Single largest = std::numeric_limits<Single>::max();
    // Halfway from the largest single to 2^128: the tie goes to the even
    // neighbour, the infinity.
    constexpr Extended overflowFrom = 0x1p128L - 0x1p103L;
    const Extended magnitude = std::fabs(value);
    // The cast itself must never see a magnitude beyond the largest single.
    if (!(magnitude > largest))
        return static_cast<Single>(value);
    const Single rounded = magnitude < overflowFrom ? largest : std::numeric_limits<Single>::infinity();
    return value < 0 ? -rounded : rounded;
}

bool finiteOrReported(std::initializer_list<Single> values)
{
    if (JsouKonecne(values.begin(), static_cast<int>(values.size())))
        return true;
    dialogs::ShowMessage(QString::fromUtf8(ZpravaNekonecnaHodnota));
    return false;
}
