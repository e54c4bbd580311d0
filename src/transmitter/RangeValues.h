#pragma once

#include "shared/Types.h"

// Unit code, range values and over-range limits of the configuration write,
// after the hardware range choice: sets KodJednotky, ZadHod (through
// TForm1::zadHodPuvodni or TForm1::zadHodPrepoc), HorniPrebuzeni and
// DolniPrebuzeni from the texts of Vstup and Linearizace, RozsahPocatek,
// RozsahKonec, ZvolenaJednotka, KodKrivky and KodCidla.
//
// ChybaVypoctu is 1 afterwards when a value to be written is not a finite
// number or the input has no rule; the message has been shown and the write
// must stop. A range field whose text is no number raises EConvertError.
void VypocetPrebuzeni();

// The pair of the first write at 355: ZadHod[5] plus (at offset 0) and minus
// (at offset 4) a fifth of ZadHod[5] - ZadHod[4].
struct RangeMarks {
    Single plusFifth;
    Single minusFifth;
};
RangeMarks firstRangeMarks();
