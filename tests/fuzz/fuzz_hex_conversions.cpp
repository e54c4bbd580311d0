// The hexadecimal conversions of the MODBUS address: HexToWord on any text
// (the input as UTF-16), against the digit rule; ByteToHex of every byte the
// input holds, read back.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzProgram.h"
#include "link/WireEncoding.h"

namespace {

unsigned digitOf(QChar c)
{
    const int hex = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    return c.unicode() < 0x80 && hex >= 0 ? static_cast<unsigned>(hex) : 0u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * sizeof(QChar));
    unsigned expected = 0;
    for (const QChar c : text)
        expected = (expected * 16 + digitOf(c)) & 0xFFFFu;
    fuzz::require(HexToWord(text) == expected, "the last four digits, a non-digit as 0");

    for (std::size_t i = 0; i < size; ++i) {
        const QString hex = ByteToHex(data[i]);
        fuzz::require(hex.size() == 2 && hex == hex.toUpper(), "two upper-case digits");
        fuzz::require(HexToWord(hex) == data[i], "a byte reads back");
    }
    return 0;
}
