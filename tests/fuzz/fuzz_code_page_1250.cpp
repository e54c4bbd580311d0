// Code page 1250: any bytes decode to a text that encodes back to the same
// bytes, and any text (the input as UTF-16) encodes to one byte per
// character, which decodes to a text that encodes to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzProgram.h"
#include "platform/CodePage1250.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString decoded = cp1250::decode(bytes);
    fuzz::require(decoded.size() == bytes.size(), "one character per byte");
    fuzz::require(cp1250::encode(decoded) == bytes, "every byte survives a round trip");

    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * sizeof(QChar));
    const QByteArray encoded = cp1250::encode(text);
    fuzz::require(encoded.size() == text.toUcs4().size(), "one byte per character");
    fuzz::require(cp1250::encode(cp1250::decode(encoded)) == encoded, "an encoded text survives a round trip");
    return 0;
}
