#pragma once

#include "shared/Types.h"

// The transmitter's configuration memory as this program uses it: byte
// addresses, lengths and field offsets of every block it reads or writes, the
// measurement block, the holding registers of the power-up service window and
// the two commands. Reals are singles, least significant byte first; codes are
// single bytes; the note is code page 1250, blank-padded. No other address of the
// memory is touched.
namespace mem {

enum class Access { Write, Read, WriteRead };

struct Block {
    Word address;
    int length;
    Access access;
};

// Hardware parameters of the chosen input range.
constexpr Block HardwareBlockA{0, 12, Access::Write};
constexpr Block HardwareBytesB{24, 2, Access::Write};
constexpr Block HardwareBytesC{109, 4, Access::Write};

// The transmitter's own calibration: D/A values of the two calibration points
// (singles at offsets 0 and 4) and the currents in mA they give (near 4 and 20 mA).
constexpr Block DaCalibration{36, 8, Access::Read};
constexpr Block CalibrationCurrents{44, 8, Access::Read};
constexpr int CalibrationFirstOffset = 0;
constexpr int CalibrationSecondOffset = 4;

// Output calibration: D/A value for 4 mA, D/A gain, output-range values at
// 4 mA and at 20 mA.
constexpr Block OutputCalibration{52, 16, Access::Write};
constexpr int OutputDa4mAOffset = 0;
constexpr int OutputDaGainOffset = 4;
constexpr int OutputBeginOffset = 8;
constexpr int OutputEndOffset = 12;

// The output-range part of the block above, read back: begin at 0, end at 4.
constexpr Block OutputRange{60, 8, Access::Read};
constexpr int OutputRangeBeginOffset = 0;
constexpr int OutputRangeEndOffset = 4;

// Damping time constant in s, and the damping filter coefficient (singles).
constexpr Block Damping{96, 4, Access::WriteRead};
constexpr Block FilterCoefficient{100, 4, Access::Write};

// Fault-current byte (the byte-108 column of the fault-current table).
constexpr Block FaultCurrent{108, 1, Access::Write};

// PV correction (single); the command 0x44 follows a successful write.
constexpr Block PvCorrection{116, 4, Access::Write};

// Linearization polynomial: its degree n, then one single per request for the
// powers n down to 0, highest power first.
constexpr Block PolynomialDegree{127, 1, Access::Write};
constexpr Word PolynomialCoefficientsAddress = 128;
constexpr int CoefficientLength = 4;
constexpr int MaxPolynomialDegree = 8;
constexpr Word polynomialCoefficientAddress(int k)
{
    return static_cast<Word>(PolynomialCoefficientsAddress + CoefficientLength * k);
}

// Cold-junction sensor polynomial: degree byte (always 4), five singles.
constexpr Block ColdJunctionDegree{175, 1, Access::Write};
constexpr Byte ColdJunctionDegreeValue = 4;
constexpr Block ColdJunctionPolynomial{176, 20, Access::Write};

// Thermocouple polynomial: degree 2 (three singles) for thermocouple B,
// degree 4 (five singles) for the others.
constexpr Block ThermocoupleDegree{207, 1, Access::Write};
constexpr Byte ThermocoupleDegreeB = 2;
constexpr Byte ThermocoupleDegreeOther = 4;
constexpr Block ThermocouplePolynomialB{208, 12, Access::Write};
constexpr Block ThermocouplePolynomialOther{208, 20, Access::Write};

// Transmitter type: these two bytes identify a QRTG transmitter.
constexpr Block TransmitterType{273, 2, Access::Read};
constexpr Byte QrtgTypeByte0 = 0x0D;
constexpr Byte QrtgTypeByte1 = 0xE4;

// Unit code of the range values and the first three range values (singles).
constexpr Block UnitAndRange{340, 13, Access::Write};
constexpr int UnitAndRangeUnitOffset = 0;
constexpr int UnitAndRangeValue1Offset = 1;
constexpr int UnitAndRangeValue2Offset = 5;
constexpr int UnitAndRangeValue3Offset = 9;

// The unit code of the range values again.
constexpr Block UnitRepeat{354, 1, Access::Write};

// Two singles, written twice by the configuration header (the second write is final).
constexpr Block RangeMarks{355, 8, Access::Write};
constexpr int RangeMarksFirstOffset = 0;
constexpr int RangeMarksSecondOffset = 4;

// Damping time constant in s again, with the header.
constexpr Block HeaderDamping{363, 4, Access::Write};

// Configuration header.
constexpr Block ConfigHeader{400, 4, Access::WriteRead};
constexpr int HeaderInputTypeOffset = 0;
constexpr int HeaderFaultCurrentOffset = 1;
constexpr int HeaderRangeCodeOffset = 2;
constexpr int HeaderConnectionOffset = 3;

// Unit and curve codes.
constexpr Block CurveCodes{408, 4, Access::WriteRead};
constexpr int CurveCodesUnitOffset = 0;
constexpr int CurveCodesSensorOffset = 1;
constexpr int CurveCodesCurveOffset = 2;
constexpr int CurveCodesLinearizationOffset = 3;

// Input limits: upper limit at 0, lower at 4 (singles). The hardware range's
// input limits first, then the over-range limits replace them.
constexpr Block InputLimits{448, 8, Access::Write};
constexpr int InputLimitsUpperOffset = 0;
constexpr int InputLimitsLowerOffset = 4;

// User note: 60 characters, written in blocks of 20 bytes, read in blocks of 15.
constexpr Block UserNote{512, 60, Access::WriteRead};
constexpr int NoteWriteChunk = 20;
constexpr int NoteReadChunk = 15;

// Linearization switch: 1 on, 0 off.
constexpr Block LinearizationSwitch{606, 1, Access::Write};
constexpr Byte LinearizationOn = 1;
constexpr Byte LinearizationOff = 0;

// Limits of one request.
constexpr int MaxWriteLength = 20;
constexpr int MaxReadLength = 15;
constexpr Word HighestAddress = 606;

// Measurement block: the request carries the words 0 and 24; the measured value
// is the single at data bytes 4 to 7 of the reply.
constexpr Word MeasurementFirstWord = 0;
constexpr Word MeasurementSecondWord = 24;
constexpr int MeasuredValueOffset = 4;

// Holding registers of the power-up service window (slave address 0; the value
// in the low byte, 0 in the high byte).
constexpr Byte ServiceSlaveAddress = 0;
constexpr Word RegisterModbusAddress = 0;
constexpr Word RegisterBaudRate = 1;
constexpr Word RegisterParity = 2;

// The configuration write ends with the command 0x74 and, this long after it,
// 0x44 (the link builds the command frames).
constexpr int CommandPauseMs = 200;

namespace detail {

constexpr Block AllBlocks[] = {
    HardwareBlockA, HardwareBytesB, HardwareBytesC, DaCalibration, CalibrationCurrents,
    OutputCalibration, OutputRange, Damping, FilterCoefficient, FaultCurrent, PvCorrection,
    PolynomialDegree, ColdJunctionDegree, ColdJunctionPolynomial, ThermocoupleDegree,
    ThermocouplePolynomialB, ThermocouplePolynomialOther, TransmitterType, UnitAndRange,
    UnitRepeat, RangeMarks, HeaderDamping, ConfigHeader, CurveCodes, InputLimits,
    LinearizationSwitch,
};

constexpr bool fitsOneRequest(const Block &b)
{
    const bool writable = b.access != Access::Read;
    const bool readable = b.access != Access::Write;
    return b.length > 0 && b.address + b.length - 1 <= HighestAddress
           && (!writable || b.length <= MaxWriteLength)
           && (!readable || b.length <= MaxReadLength);
}

constexpr bool allFitOneRequest()
{
    for (const Block &b : AllBlocks)
        if (!fitsOneRequest(b))
            return false;
    return true;
}

} // namespace detail

static_assert(detail::allFitOneRequest(), "every block travels in one request");
static_assert(UserNote.length % NoteWriteChunk == 0 && UserNote.length % NoteReadChunk == 0,
              "the note is moved in whole blocks");
static_assert(NoteWriteChunk <= MaxWriteLength && NoteReadChunk <= MaxReadLength,
              "a note block travels in one request");
static_assert(polynomialCoefficientAddress(MaxPolynomialDegree) + CoefficientLength
                      <= ColdJunctionDegree.address,
              "the longest polynomial ends below the cold-junction block");

} // namespace mem
