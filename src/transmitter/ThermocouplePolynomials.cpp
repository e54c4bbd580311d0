/*
 * Sends the cold-junction polynomial to the transmitter and, when the chosen input is a
 * thermocouple from the table, that thermocouple's polynomial too. Each table row ties an
 * input-type name to a degree and its coefficients. ZapisTermoclanek picks the row by NazevVstupu,
 * and ZapisPolynomTermoclanku sends its degree and coefficients as two requests. A compile-time
 * check ties the degrees to the block lengths of the memory map.
 */
#include "transmitter/ThermocouplePolynomials.h"

#include <algorithm>
#include <array>

#include <QString>

#include "shared/ConfigState.h"
#include "shared/Types.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"

namespace {

// Coefficients as singles, highest power first; Stupen + 1 of them are used.
struct PolynomTermoclanku {
    const char *Nazev; // the input-type name, or nullptr for the cold junction
    Byte Stupen;
    // Room for degree 4. A row with fewer coefficients leaves the rest zero, and those are not
    // sent because the count comes from Stupen.
    std::array<Single, 5> Koef;
};

// Nine significant digits name each single exactly.
const PolynomTermoclanku PolynomStudenehoKonce = {
    nullptr, mem::ColdJunctionDegreeValue,
    {1.33197569e-8f, -5.5825426e-6f, 0.00186899223f, 2.29917741f, -244.35788f}};

// In the order in which the input-type name is compared.
const std::array<PolynomTermoclanku, 9> PolynomyTermoclanku = {{
    {"termočlánek B", mem::ThermocoupleDegreeB, {5.72773784e-9f, -2.4094939e-7f, 4.13590306e-25f}},
    {"termočlánek E", mem::ThermocoupleDegreeOther,
     {2.88822406e-13f, -8.29009014e-11f, 5.14754426e-8f, 5.85604757e-5f, -5.52342442e-7f}},
    {"termočlánek J", mem::ThermocoupleDegreeOther,
     {1.08821589e-13f, -8.52170348e-11f, 3.04863974e-8f, 5.03715273e-5f, -2.12819806e-8f}},
    {"termočlánek K", mem::ThermocoupleDegreeOther,
     {2.8648206e-14f, -1.16069994e-10f, 2.6705175e-8f, 3.94146409e-5f, -3.01296183e-7f}},
    {"termočlánek N", mem::ThermocoupleDegreeOther,
     {-5.44024834e-14f, 2.97670985e-11f, 1.47109791e-8f, 2.60373909e-5f, -1.9934962e-6f}},
    {"termočlánek L", mem::ThermocoupleDegreeOther,
     {1.04584642e-13f, -7.97751726e-11f, 5.89408131e-8f, 6.32164447e-5f, -1.21084502e-8f}},
    {"termočlánek R", mem::ThermocoupleDegreeOther,
     {2.92855882e-14f, -2.37373454e-11f, 1.39152023e-8f, 5.28891042e-6f, -3.23583882e-10f}},
    {"termočlánek S", mem::ThermocoupleDegreeOther,
     {2.47661016e-14f, -2.23675019e-11f, 1.25287505e-8f, 5.39938173e-6f, -3.15633586e-9f}},
    {"termočlánek T", mem::ThermocoupleDegreeOther,
     {4.88330147e-14f, -2.33437662e-11f, 4.33965539e-8f, 3.8620874e-5f, -8.92272681e-7f}},
}};

// A polynomial has one coefficient more than its degree, the constant term: degree 4 takes 5
// coefficients.
constexpr int delkaBloku(Byte stupen)
{
    return mem::CoefficientLength * (stupen + 1);
}

static_assert(delkaBloku(mem::ColdJunctionDegreeValue) == mem::ColdJunctionPolynomial.length
                      && delkaBloku(mem::ThermocoupleDegreeB) == mem::ThermocouplePolynomialB.length
                      && delkaBloku(mem::ThermocoupleDegreeOther)
                                 == mem::ThermocouplePolynomialOther.length
                      && mem::ThermocouplePolynomialB.address == mem::ThermocouplePolynomialOther.address,
              "each polynomial fills its block");

// Degree byte, then the coefficients in one request.
bool ZapisPolynomTermoclanku(const PolynomTermoclanku &p, Word adresaStupne, Word adresaKoef)
{
    // The && skips the coefficients when the degree byte could not be written.
    return ZapisBajt(adresaStupne, p.Stupen) && ZapisSingly(adresaKoef, p.Koef.data(), p.Stupen + 1);
}

} // namespace

bool ZapisTermoclanek()
{
    // The cold-junction polynomial goes out whatever the input is, before the name is looked at.
    if (!ZapisPolynomTermoclanku(PolynomStudenehoKonce, mem::ColdJunctionDegree.address,
                                 mem::ColdJunctionPolynomial.address))
        return false;
    // The names hold accented letters as UTF-8 bytes, so they are decoded before the comparison.
    const auto termoclanek =
        std::find_if(PolynomyTermoclanku.begin(), PolynomyTermoclanku.end(),
                     [](const PolynomTermoclanku &p) { return NazevVstupu == QString::fromUtf8(p.Nazev); });
    if (termoclanek == PolynomyTermoclanku.end())
        return true;
    // Type B goes through this address as well: the static_assert above holds both thermocouple
    // blocks to one start, and only the length differs with the degree.
    return ZapisPolynomTermoclanku(*termoclanek, mem::ThermocoupleDegree.address,
                                   mem::ThermocouplePolynomialOther.address);
}
