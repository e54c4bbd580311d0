#pragma once

#include <QString>

#include "shared/Types.h"

// The user note of the configuration tab.

// The note as last taken from the note field for writing.
inline QString UzivPoznamka;
// 1: the note field's text has changed since the last configuration write.
inline Byte PoznZmenena = 0;
// 1: the note transfers move the progress bar.
inline Byte UkazPrenos = 0;

inline void resetNoteState()
{
    UzivPoznamka.clear();
    PoznZmenena = 0;
    UkazPrenos = 0;
}
