#pragma once

#include "shared/Types.h"

// Small writes into the transmitter's configuration memory, one request each,
// at the slave address ModbAddr. True when the request was acknowledged.

// One code byte at adresa.
bool ZapisBajt(Word adresa, Byte hodnota);

// pocet singles from adresa on, least significant byte first, in one request
// of at most mem::MaxWriteLength bytes (a longer row is refused unsent).
// A value that is not a finite number is never sent: the routine shows
// ZpravaNekonecnaHodnota and returns False without a request.
bool ZapisSingly(Word adresa, const Single *hodnoty, int pocet);

// Every one of the pocet values is a finite number.
bool JsouKonecne(const Single *hodnoty, int pocet);

// Shown when a value meant for the transmitter is not a finite number.
inline constexpr const char *ZpravaNekonecnaHodnota =
    "Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.";
