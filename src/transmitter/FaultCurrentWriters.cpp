/*
 * Three argument-free writers, callable through the configuration write's function-pointer table,
 * each hand their choice's text to one helper, which looks up its byte and sends it to address
 * 108.
 */
#include "transmitter/FaultCurrentWriters.h"

#include <QString>

#include "shared/CodeTables.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"

namespace {

// The byte that the code table gives the choice.
bool ZapisChybproud(const char *volba)
{
    return ZapisBajt(mem::FaultCurrent.address,
                     codes::faultCurrentByteCode(QString::fromUtf8(volba)).value());
}

} // namespace

bool ChybproudNad()
{
    return ZapisChybproud("nadproud");
}

bool ChybproudPod()
{
    return ZapisChybproud("podproud");
}

bool ChybproudVyrazen()
{
    return ZapisChybproud("vyřazen");
}
