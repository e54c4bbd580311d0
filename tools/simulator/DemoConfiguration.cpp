#include "DemoConfiguration.h"

#include <cstring>

namespace qrtsim {
namespace {

QByteArray single(float value)
{
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);  // the transmitter's order: least significant first
    return bytes;
}

// The configuration blocks as the program writes them: address, bytes in hex.
struct Block {
    int address;
    const char *hex;
};

const Block kConfiguration[] = {
    {52, "00d0cc45ec118343000000000000c842"},  // output calibration
    {96, "0000803f"},                          // damping 1 s
    {100, "39cfc53d"},                         // filter coefficient
    {0, "3082c882a782680000000000"},           // hardware range parameters
    {24, "0c36"},
    {109, "47021000"},
    {448, "8d0f12431852b842"},                 // over-range limits in ohms
    {127, "04"},                               // polynomial of degree 4
    {128, "e94f5630259ce334013c513a2189184010d276c3"},
    {606, "01"},                               // linearization on
    {108, "01"},                               // fault current "nadproud"
    {400, "01010503"},                         // Pt100/3850, "nadproud", range 5, three wires
    {340, "20000000000000c8420000a041"},       // °C, 0 to 100
    {354, "20"},
    {355, "0000a0c00000d242"},
    {363, "0000803f"},
    {408, "20090901"},                         // °C, Pt100 curves, "interní"
    {512, "53696d756c6f76616e7920707265766f646e696b2051525447"},  // "Simulovany prevodnik QRTG"
};

// The note field is 60 characters, filled with blanks.
constexpr int NoteAddress = 512;
constexpr int NoteLength = 60;

} // namespace

void loadFactoryData(TransmitterSimulator &sim)
{
    sim.loadMemory(273, QByteArray("\x0D\xE4", 2));
    sim.loadMemory(36, single(6554.0f) + single(32768.0f));
    sim.loadMemory(44, single(4.0f) + single(20.0f));
}

void loadDemoConfiguration(TransmitterSimulator &sim)
{
    loadFactoryData(sim);
    sim.loadMemory(NoteAddress, QByteArray(NoteLength, ' '));
    for (const Block &block : kConfiguration)
        sim.loadMemory(block.address, QByteArray::fromHex(block.hex));
    sim.setMeasuredValue(21.5f);
}

} // namespace qrtsim
