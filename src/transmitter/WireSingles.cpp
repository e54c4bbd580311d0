/*
 * Narrows values to singles and reports those that are not finite.
 */
#include "transmitter/WireSingles.h"

#include <limits>

#include <QString>

#include "platform/Dialogs.h"
#include "transmitter/MemoryWrites.h"

Single singleOf(Extended value)
{
    constexpr Extended largest = std::numeric_limits<Single>::max();
    // Casting a value outside the single range is undefined, so the range is tested first. NaN
    // fails both comparisons and reaches the cast.
    if (value > largest)
        return std::numeric_limits<Single>::infinity();
    if (value < -largest)
        return -std::numeric_limits<Single>::infinity();
    return static_cast<Single>(value);
}

bool finiteOrReported(std::initializer_list<Single> values)
{
    if (JsouKonecne(values.begin(), static_cast<int>(values.size())))
        return true;
    dialogs::ShowMessage(QString::fromUtf8(ZpravaNekonecnaHodnota));
    return false;
}
