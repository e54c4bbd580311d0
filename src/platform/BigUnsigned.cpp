/*
 * Does exact arithmetic on unsigned integers of any length, held as 32-bit limbs with the least
 * significant first. Zero is the empty vector, and no value keeps zero limbs at its top; trim
 * restores this after steps that can leave some. compare and bitLength rely on it, and divMod is
 * built on both of them together with shiftLeft and subtraction.
 */
#include "platform/BigUnsigned.h"

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

// Square and multiply: for exponent 5 (binary 101) the result takes in base^1 and base^4. An
// exponent of 0 gives 1.
BigUnsigned BigUnsigned::powerOf(std::uint32_t base, unsigned exponent)
{
    BigUnsigned result(1);
    BigUnsigned square(base);
    while (exponent != 0) {
        if (exponent & 1u)
            result *= square;
        exponent >>= 1;
        // Skips the squaring after the last exponent bit, whose large product would go unused.
        if (exponent != 0) {
            const BigUnsigned copy = square;
            square *= copy;
        }
    }
    return result;
}

void BigUnsigned::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

unsigned BigUnsigned::bitLength() const
{
    if (limbs_.empty())
        return 0;
    // Limbs below the top count in full, the top one only up to its highest set bit: 2^32 has two
    // limbs and 33 bits.
    unsigned bits = static_cast<unsigned>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}

// Gives the low 64 bits; higher limbs are ignored, so a caller needing the exact value must keep
// bitLength within 64.
std::uint64_t BigUnsigned::toU64() const
{
    std::uint64_t value = 0;
    if (!limbs_.empty())
        value = limbs_[0];
    if (limbs_.size() > 1)
        value |= static_cast<std::uint64_t>(limbs_[1]) << 32;
    return value;
}

BigUnsigned &BigUnsigned::mulSmall(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        // Cannot overflow: the largest limb times the largest factor plus a 32-bit carry stays
        // below 2^64.
        const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 leaves only zero limbs, which must go.
    trim();
    return *this;
}

BigUnsigned &BigUnsigned::addSmall(std::uint32_t addend)
{
    std::uint64_t carry = addend;
    // Stops as soon as no carry is left. Adding 1 to 0xFFFFFFFF clears limb 0 and appends a limb
    // of 1; adding 0 to zero appends nothing.
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs_.size())
            limbs_.push_back(0);
        const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    return *this;
}

BigUnsigned &BigUnsigned::shiftLeft(unsigned bits)
{
    if (limbs_.empty() || bits == 0)
        return *this;
    const unsigned whole = bits / 32;
    const unsigned part = bits % 32;
    // With part = 0 the shift by 32 - part would be undefined for a 32-bit limb. Shifting 1 by 33
    // gives a limb of 2 here, then one zero limb below it: 2^33.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
    return *this;
}

BigUnsigned &BigUnsigned::operator*=(const BigUnsigned &other)
{
    if (limbs_.empty() || other.limbs_.empty()) {
        limbs_.clear();
        return *this;
    }
    std::vector<std::uint32_t> out(limbs_.size() + other.limbs_.size(), 0u);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
            // The sum is at most 2^64 - 1 even when every operand is 0xFFFFFFFF, so it fits.
            const std::uint64_t cur = out[i + j] + static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + carry;
            out[i + j] = static_cast<std::uint32_t>(cur);
            carry = cur >> 32;
        }
        // Earlier rows have not reached this limb yet, so the carry is assigned, not added.
        out[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(out);
    trim();
    return *this;
}

int compare(const BigUnsigned &a, const BigUnsigned &b)
{
    // More limbs means a larger value only because neither operand has zero limbs at its top.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

// Requires a >= b: the loop covers only a's limbs, and a borrow left after the last one is lost.
BigUnsigned operator-(const BigUnsigned &a, const BigUnsigned &b)
{
    BigUnsigned out = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < out.limbs_.size(); ++i) {
        std::int64_t cur = static_cast<std::int64_t>(out.limbs_[i]) - borrow
                           - (i < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[i]) : 0);
        borrow = 0;
        if (cur < 0) {
            cur += static_cast<std::int64_t>(1) << 32;
            borrow = 1;
        }
        out.limbs_[i] = static_cast<std::uint32_t>(cur);
    }
    out.trim();
    return out;
}

// Leaves the quotient in this object and returns the remainder; the divisor must not be zero. For
// 13 / 3 the shift starts at 4 - 2 = 2: 12 fits, setting quotient bit 2 and leaving 1, then 6 and
// 3 do not fit, so the quotient is 4 and the remainder 1.
BigUnsigned BigUnsigned::divMod(const BigUnsigned &divisor)
{
    // Binary long division: the quotients met here have few bits.
    BigUnsigned remainder = *this;
    BigUnsigned quotient;
    const unsigned remBits = remainder.bitLength();
    const unsigned divBits = divisor.bitLength();
    // A divisor with more bits than the value skips the division: the quotient is zero and the
    // whole value is the remainder.
    if (remBits >= divBits) {
        unsigned shift = remBits - divBits;
        BigUnsigned shifted = divisor;
        shifted.shiftLeft(shift);
        quotient.limbs_.assign(shift / 32 + 1, 0u);
        for (;;) {
            if (compare(remainder, shifted) >= 0) {
                remainder = remainder - shifted;
                quotient.limbs_[shift / 32] |= 1u << (shift % 32);
            }
            if (shift == 0)
                break;
            --shift;
            // shifted >>= 1
            for (std::size_t i = 0; i < shifted.limbs_.size(); ++i) {
                shifted.limbs_[i] >>= 1;
                // Going upwards, the next limb is still unshifted, so its lowest bit can move into
                // bit 31 here.
                if (i + 1 < shifted.limbs_.size())
                    shifted.limbs_[i] |= shifted.limbs_[i + 1] << 31;
            }
            // The top limb may have become zero, which would mislead the next compare.
            shifted.trim();
        }
        quotient.trim();
    }
    *this = std::move(quotient);
    return remainder;
}
