#include "transmitter/HardwareParameters.h"

#include <array>
#include <iterator>

#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "transmitter/HardwareParameterState.h"
#include "transmitter/MemoryMap.h"

namespace {

// What changes from one range of a group to the next: one of the C bytes and
// the input limits, in ohms or volts.
struct RangeStep {
    Byte c;
    Single upper;
    Single lower;
};

// The ranges of a group share block A, bytes B and all C bytes but one: byte
// varyingC of C (111 for the resistance ranges, 110 for the voltage ranges)
// comes from the step. The group's codes follow one another from firstCode,
// one step each.
struct RangeGroup {
    Byte firstCode;
    std::array<Byte, 12> blockA;
    std::array<Byte, 2> b;
    std::array<Byte, 4> c;
    int varyingC;
    const RangeStep *stepsBegin;
    const RangeStep *stepsEnd;
};

// The varying byte falls as the resistance range grows.
constexpr RangeStep ResistanceSteps[] = {
    {0x10, 201.0f, -0.1f},
    {0x08, 402.0f, -0.1f},
    {0x02, 2010.0f, -0.1f},
    {0x01, 4020.0f, -0.1f},
};

// The varying byte halves with each doubling of the voltage range.
constexpr RangeStep VoltageSteps[] = {
    {0x40, 0.017f, -0.017f},
    {0x20, 0.037f, -0.037f},
    {0x10, 0.075f, -0.075f},
    {0x08, 0.15f, -0.15f},
    {0x04, 0.28f, -0.28f},
    {0x02, 0.55f, -0.55f},
    {0x01, 1.1f, -1.1f},
};

constexpr RangeStep ThermocoupleSteps[] = {
    {0x40, 0.018f, -0.005f},
    {0x20, 0.037f, -0.01f},
    {0x10, 0.075f, -0.02f},
    {0x08, 0.15f, -0.04f},
};

constexpr int ResistanceVaryingC = 2;
constexpr int VoltageVaryingC = 1;

constexpr RangeGroup Groups[] = {
    {1, {0x30, 0x95, 0xC8, 0x95, 0x68}, {0x14, 0x36}, {0x45, 0x02, 0x00, 0x00}, ResistanceVaryingC,
     std::begin(ResistanceSteps), std::end(ResistanceSteps)},
    {5, {0x30, 0x82, 0xC8, 0x82, 0xA7, 0x82, 0x68}, {0x0C, 0x36}, {0x47, 0x02, 0x00, 0x00},
     ResistanceVaryingC, std::begin(ResistanceSteps), std::end(ResistanceSteps)},
    {9, {0x30, 0x95, 0xC8, 0x95, 0x68}, {0x14, 0x36}, {0x45, 0x02, 0x00, 0x00}, ResistanceVaryingC,
     std::begin(ResistanceSteps), std::end(ResistanceSteps)},
    {17, {0x30, 0x95, 0xC8, 0x95, 0xA7, 0x95, 0x68}, {0x94, 0x36}, {0x47, 0x02, 0x00, 0x00},
     ResistanceVaryingC, std::begin(ResistanceSteps), std::end(ResistanceSteps)},
    {22, {0x16, 0x68}, {0x16, 0xFF}, {0x22, 0x00, 0x01, 0x00}, VoltageVaryingC,
     std::begin(VoltageSteps), std::end(VoltageSteps)},
    {29, {0x16, 0x68}, {0x16, 0xFF}, {0xA2, 0x00, 0x01, 0x1E}, VoltageVaryingC,
     std::begin(ThermocoupleSteps), std::end(ThermocoupleSteps)},
};

static_assert(std::tuple_size_v<decltype(HwBlokA)> == mem::HardwareBlockA.length
              && mem::HardwareBytesB.length == 2 && mem::HardwareBytesC.length == 4,
              "the parameter set fills its blocks");

bool writeBlock(const mem::Block &block, const TFrameBuf &data)
{
    return Form2->WriteMemory(block.address, static_cast<Byte>(block.length), data);
}

} // namespace

void NastavHwRozsah(Byte code)
{
    for (const RangeGroup &group : Groups) {
        if (code < group.firstCode || code - group.firstCode >= group.stepsEnd - group.stepsBegin)
            continue;
        const RangeStep &step = group.stepsBegin[code - group.firstCode];
        std::array<Byte, 4> c = group.c;
        c[group.varyingC] = step.c;
        HwBlokA = group.blockA;
        HwBajtB1 = group.b[0];
        HwBajtB2 = group.b[1];
        HwBajtC1 = c[0];
        HwBajtC2 = c[1];
        HwBajtC3 = c[2];
        HwBajtC4 = c[3];
        VstupMezHorni = step.upper;
        VstupMezDolni = step.lower;
        return;
    }
}

bool ZapisHwRozsah()
{
    TFrameBuf a{};
    for (std::size_t i = 0; i < HwBlokA.size(); ++i)
        a[i] = HwBlokA[i];
    if (!writeBlock(mem::HardwareBlockA, a))
        return false;

    TFrameBuf b{};
    b[0] = static_cast<Byte>(HwBajtB1);
    b[1] = static_cast<Byte>(HwBajtB2);
    if (!writeBlock(mem::HardwareBytesB, b))
        return false;

    TFrameBuf c{};
    c[0] = static_cast<Byte>(HwBajtC1);
    c[1] = static_cast<Byte>(HwBajtC2);
    c[2] = static_cast<Byte>(HwBajtC3);
    c[3] = static_cast<Byte>(HwBajtC4);
    if (!writeBlock(mem::HardwareBytesC, c))
        return false;

    TFrameBuf limits{};
    SingleToBuf(limits, mem::InputLimitsUpperOffset, VstupMezHorni);
    SingleToBuf(limits, mem::InputLimitsLowerOffset, VstupMezDolni);
    return writeBlock(mem::InputLimits, limits);
}
