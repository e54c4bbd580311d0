#pragma once

#include <cstdint>
#include <vector>

// Just enough unsigned big-integer arithmetic to convert decimal text to
// extended reals exactly.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    static BigUnsigned powerOf(std::uint32_t base, unsigned exponent);

    bool isZero() const { return limbs_.empty(); }
    unsigned bitLength() const;
    std::uint64_t toU64() const; // the low 64 bits

    BigUnsigned &mulSmall(std::uint32_t factor);
    BigUnsigned &addSmall(std::uint32_t addend);
    BigUnsigned &shiftLeft(unsigned bits);
    BigUnsigned &operator*=(const BigUnsigned &other);

    // Divides in place by divisor (not zero) and returns the remainder.
    BigUnsigned divMod(const BigUnsigned &divisor);

    friend int compare(const BigUnsigned &a, const BigUnsigned &b);
    friend BigUnsigned operator-(const BigUnsigned &a, const BigUnsigned &b); // a >= b

private:
    void trim();
    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limb
};
