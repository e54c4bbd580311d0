#include "platform/DecimalExpansion.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Base 10^9 limbs, least significant first: the digits come out of them
// without any division of the whole number.
constexpr std::uint32_t LimbBase = 1000000000;
constexpr int LimbDigits = 9;
using Limbs = std::vector<std::uint32_t>;

// factor <= 2^32, so that limb * factor + carry fits in 64 bits.
void multiply(Limbs &n, std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : n) {
        const std::uint64_t product = limb * factor + carry;
        carry = product / LimbBase;
        limb = static_cast<std::uint32_t>(product - carry * LimbBase);
    }
    for (; carry != 0; carry /= LimbBase)
        n.push_back(static_cast<std::uint32_t>(carry % LimbBase));
}

void multiplyByPowerOfTwo(Limbs &n, int exponent)
{
    for (; exponent > 0; exponent -= 32)
        multiply(n, std::uint64_t(1) << (exponent < 32 ? exponent : 32));
}

void multiplyByPowerOfFive(Limbs &n, int exponent)
{
    constexpr int Chunk = 13; // 5^13 is the largest power of five below 2^32
    std::uint64_t chunkFactor = 1;
    for (int i = 0; i < Chunk; ++i)
        chunkFactor *= 5;
    for (; exponent >= Chunk; exponent -= Chunk)
        multiply(n, chunkFactor);
    std::uint64_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    multiply(n, rest);
}

std::string toText(const Limbs &n)
{
    if (n.empty())
        return "0";
    std::string out = std::to_string(n.back());
    out.reserve(out.size() + (n.size() - 1) * LimbDigits);
    char limb[LimbDigits];
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        std::uint32_t v = n[i];
        for (int d = LimbDigits; d-- > 0; v /= 10)
            limb[d] = static_cast<char>('0' + v % 10);
        out.append(limb, LimbDigits);
    }
    return out;
}

} // namespace

DecimalExpansion ExactDecimal(Extended magnitude)
{
    // magnitude = mantissa * 2^binary, the mantissa made odd where the
    // exponent is negative so that no needless power of five is taken.
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int binary = exponent - 64;
    if (mantissa == 0)
        return {"0", 0};
    while (binary < 0 && (mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++binary;
    }
    Limbs n;
    for (; mantissa != 0; mantissa /= LimbBase)
        n.push_back(static_cast<std::uint32_t>(mantissa % LimbBase));
    // m * 2^-k = m * 5^k / 10^k: k decimals.
    if (binary >= 0) {
        multiplyByPowerOfTwo(n, binary);
        return {toText(n), 0};
    }
    multiplyByPowerOfFive(n, -binary);
    return {toText(n), -binary};
}

std::string RoundedDigits(const std::string &digits, int keep)
{
    if (keep < 0)
        return {};
    const std::size_t kept = static_cast<std::size_t>(keep);
    if (kept >= digits.size())
        return digits + std::string(kept - digits.size(), '0');
    std::string out = digits.substr(0, kept);
    if (digits[kept] < '5')
        return out;
    std::size_t i = out.size();
    while (i > 0 && out[i - 1] == '9')
        out[--i] = '0';
    if (i == 0)
        out.insert(out.begin(), '1');
    else
        ++out[i - 1];
    return out;
}
