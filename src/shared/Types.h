#pragma once

#include <array>
#include <cstdint>
#include <limits>

// The program computes in the 80-bit extended format; every result that reaches
// the transmitter depends on it.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have a 64-bit mantissa");

using Single = float;
using Byte = std::uint8_t;
using Word = std::uint16_t;

// Points table: indexes 1 to 100 are used, index 0 is never read.
using TTabBodu = std::array<Extended, 101>;

// Sample arrays of the fit: indexes 1 to 1000 are used.
using TPoleVzorku = std::array<Extended, 1001>;

// Coefficient table [degree 0..20][power 0..20].
using TKoefTab = std::array<std::array<Extended, 21>, 21>;

// A request frame or the data part of a reply.
using TFrameBuf = std::array<Byte, 51>;

constexpr int MaxStupen = 20;
