/*
 * Reads 80-bit extended numbers, stored little-endian in fixed-size records, from a file. Assign
 * stores the name, Reset opens the file read-only, and Seek and Read then work on it until Close.
 * file_ is set only once the file is open, so a call out of order is reported through
 * RaiseInOutError.
 */
#include "platform/ExtendedFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/TextFile.h"

namespace rtl {

// Builds the value arithmetically, so the host's byte order does not matter. For 1.0 the mantissa
// is 2^63 and the exponent 16383, giving 2^63 * 2^-63. Exponent 0 scales like exponent 1, as
// denormals require.
Extended DecodeExtended(const unsigned char bytes[TExtendedFile::RecordSize])
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);
    Extended magnitude;
    // The shift drops the integer bit, so only the fraction decides between infinity and NaN.
    if (exponent == 0x7FFF)
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<Extended>::infinity()
                                         : std::numeric_limits<Extended>::quiet_NaN();
    else
        // The integer bit is explicit: the mantissa is the value times 2^63.
        magnitude = std::ldexp(static_cast<Extended>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return negative ? -magnitude : magnitude;
}

TExtendedFile::TExtendedFile() = default;
TExtendedFile::~TExtendedFile() = default;

void TExtendedFile::Assign(const QString &name)
{
    file_.reset();
    name_ = name;
    assigned_ = true;
}

void TExtendedFile::Reset()
{
    // Closing first means that a failed Reset leaves no file open.
    file_.reset();
    if (!assigned_)
        RaiseInOutError(ioNotAssigned);
    const QFileInfo info(name_);
    if (!info.exists())
        RaiseInOutError(info.absoluteDir().exists() ? ioFileNotFound : ioPathNotFound);
    auto file = std::make_unique<QFile>(name_);
    if (info.isDir() || !file->open(QIODevice::ReadOnly))
        RaiseInOutError(ioAccessDenied);
    file_ = std::move(file);
}

void TExtendedFile::Seek(qint64 record)
{
    if (!file_)
        RaiseInOutError(ioNotOpen);
    // QFile accepts a position past the end, so a record beyond the last one fails only in the
    // next Read.
    if (record < 0 || !file_->seek(record * RecordSize))
        RaiseInOutError(ioDiskRead);
}

Extended TExtendedFile::Read()
{
    if (!file_)
        RaiseInOutError(ioNotOpen);
    unsigned char bytes[RecordSize];
    // A partial record at the end of the file fails like a missing one.
    if (file_->read(reinterpret_cast<char *>(bytes), RecordSize) != RecordSize)
        RaiseInOutError(ioDiskRead);
    return DecodeExtended(bytes);
}

void TExtendedFile::Close()
{
    if (!file_)
        RaiseInOutError(ioNotOpen);
    file_.reset();
}

} // namespace rtl
