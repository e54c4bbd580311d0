/*
 * Writes the configuration to the transmitter as seven memory blocks, built from form fields,
 * shared code bytes and the ZadHod values. Numbers are gathered and checked first, then each block
 * gets its own zeroed buffer, and the blocks go out in array order through Form2. The shared codes
 * are sent as they stand, so they must be up to date before the call.
 */
#include <array>

#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/Numbers.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/RangeValues.h"
#include "transmitter/RangeValuesState.h"
#include "transmitter/WireSingles.h"
#include "ui/MainWindow.h"

namespace {

struct BlockWrite {
    mem::Block block;
    TFrameBuf data;
};

// Bytes outside the two values stay zero.
TFrameBuf singles(int firstOffset, Single first, int secondOffset, Single second)
{
    TFrameBuf buf{};
    SingleToBuf(buf, firstOffset, first);
    SingleToBuf(buf, secondOffset, second);
    return buf;
}

} // namespace

// Every value is computed and checked before the first block goes out, so a
// value that cannot be written leaves the header untouched.
bool TForm1::ZapisKonfigurace()
{
    const Single damping = singleOf(rtl::StrToFloat(Tlumeni->Text()));
    const RangeMarks marks = firstRangeMarks();
    // Lists every floating-point value sent below; one added to a block must be added here too.
    // ZadHod[4] and ZadHod[5] are absent because no block carries them.
    if (!finiteOrReported({marks.plusFifth, marks.minusFifth, ZadHod[1], ZadHod[2], ZadHod[3],
                           ZadHod[6], ZadHod[7], damping}))
        return false;

    TFrameBuf unitAndRange{};
    unitAndRange[mem::UnitAndRangeUnitOffset] = KodJednotky;
    SingleToBuf(unitAndRange, mem::UnitAndRangeValue1Offset, ZadHod[1]);
    SingleToBuf(unitAndRange, mem::UnitAndRangeValue2Offset, ZadHod[2]);
    SingleToBuf(unitAndRange, mem::UnitAndRangeValue3Offset, ZadHod[3]);

    TFrameBuf header{};
    // An unknown text does not stop the write: it goes out as 0, as do the fault current and
    // connection below.
    header[mem::HeaderInputTypeOffset] = codes::inputTypeCode(Vstup->Text());
    header[mem::HeaderFaultCurrentOffset] = codes::faultCurrentHeaderCode(Chybproud->Text());
    header[mem::HeaderRangeCodeOffset] = KodRozsahu;
    header[mem::HeaderConnectionOffset] = codes::connectionCode(PripCidl->Text());

    TFrameBuf curveCodes{};
    curveCodes[mem::CurveCodesUnitOffset] = ZvolenaJednotka;
    curveCodes[mem::CurveCodesSensorOffset] = KodCidla;
    curveCodes[mem::CurveCodesCurveOffset] = KodKrivky;
    curveCodes[mem::CurveCodesLinearizationOffset] = KodLinearizace;

    TFrameBuf unit{};
    unit[0] = KodJednotky;

    TFrameBuf dampingBuf{};
    SingleToBuf(dampingBuf, 0, damping);

    // The first write at 355 is replaced by the fourth; both go out.
    const std::array<BlockWrite, 7> writes{{
        {mem::ConfigHeader, header},
        {mem::RangeMarks, singles(mem::RangeMarksFirstOffset, marks.plusFifth,
                                  mem::RangeMarksSecondOffset, marks.minusFifth)},
        {mem::UnitAndRange, unitAndRange},
        {mem::RangeMarks, singles(mem::RangeMarksFirstOffset, ZadHod[6],
                                  mem::RangeMarksSecondOffset, ZadHod[7])},
        {mem::UnitRepeat, unit},
        {mem::HeaderDamping, dampingBuf},
        {mem::CurveCodes, curveCodes},
    }};
    // Stops at the first block that fails. Blocks already sent stay written: if the third fails,
    // the header and the first range marks are out.
    for (const BlockWrite &w : writes)
        if (!Form2->WriteMemory(w.block.address, static_cast<Byte>(w.block.length), w.data))
            return false;
    return true;
}
