/*
 * Packs bytes and singles into a frame buffer and sends them to the transmitter through the link
 * window, one write request per call.
 */
#include "transmitter/MemoryWrites.h"

#include <cmath>

#include <QString>

#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/Dialogs.h"
#include "transmitter/MemoryMap.h"

namespace {

constexpr int SingleSize = 4;

} // namespace

bool ZapisBajt(Word adresa, Byte hodnota)
{
    TFrameBuf data{};
    data[0] = hodnota;
    return Form2->WriteMemory(adresa, 1, data);
}

bool JsouKonecne(const Single *hodnoty, int pocet)
{
    for (int i = 0; i < pocet; ++i)
        if (!std::isfinite(hodnoty[i]))
            return false;
    return true;
}

bool ZapisSingly(Word adresa, const Single *hodnoty, int pocet)
{
    // The length is checked first because it also bounds the buffer filling below; four singles,
    // for example, make 16 bytes.
    if (pocet < 0 || pocet * SingleSize > mem::MaxWriteLength)
        return false;
    // One bad value stops the whole row, so the transmitter does not get part of it.
    if (!JsouKonecne(hodnoty, pocet)) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaNekonecnaHodnota));
        return false;
    }
    TFrameBuf data{};
    for (int i = 0; i < pocet; ++i)
        SingleToBuf(data, SingleSize * i, hodnoty[i]);
    return Form2->WriteMemory(adresa, static_cast<Byte>(SingleSize * pocet), data);
}
