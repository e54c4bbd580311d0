#include "transmitter/WireSingles.h"

#include <cmath>
#include <limits>

#include <QString>

#include "platform/Dialogs.h"

Single singleOf(Extended value)
{
    constexpr Extended largest = std::numeric_limits<Single>::max();
    if (value > largest)
        return std::numeric_limits<Single>::infinity();
    if (value < -largest)
        return -std::numeric_limits<Single>::infinity();
    return static_cast<Single>(value);
}

bool finiteOrReported(std::initializer_list<Single> values)
{
    for (const Single value : values) {
        if (!std::isfinite(value)) {
            dialogs::ShowMessage(QString::fromUtf8(ZpravaNeplatnaHodnota));
            return false;
        }
    }
    return true;
}
