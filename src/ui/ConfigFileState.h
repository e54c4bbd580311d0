#pragma once

#include "platform/TextFile.h"

// The configuration text file, opened and closed within one click of its
// save or load button.
inline rtl::TTextFile KonfSoubor;

inline void resetConfigFileState()
{
    KonfSoubor.Unassign();
}
