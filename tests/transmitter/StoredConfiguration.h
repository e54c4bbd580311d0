/*
 * Holds one configuration as plain values and lays it out as memory blocks at the addresses used
 * in load(). The defaults make a complete set, so a test changes only the fields it is about.
 */
#pragma once

#include <QByteArray>
#include <QMetaType>

#include "TransmitterSimulator.h"
#include "link/WireEncoding.h"
#include "shared/Types.h"

// What the transmitter's memory holds for a configuration read, block by
// block, and how a test puts it into the simulated transmitter.
struct Stored {
    Byte input = 1;
    Byte fault = 1;
    Byte rangeCode = 5;
    Byte connection = 3;
    float damping = 2.5f;
    Byte unit = 32;
    Byte sensor = 9;
    Byte curve = 9;
    Byte linearization = 1;
    float begin = 0;
    float end = 100;
    QByteArray note = "Kotel 2";
};

Q_DECLARE_METATYPE(Stored)

namespace stored {

inline QByteArray singles(float a, float b)
{
    TFrameBuf buf{};
    SingleToBuf(buf, 0, a);
    SingleToBuf(buf, 4, b);
    return QByteArray(reinterpret_cast<const char *>(buf.data()), 8);
}

inline QByteArray bytes(Byte a, Byte b, Byte c, Byte d)
{
    // The first byte is made an array so that + appends; two chars would be added as integers.
    return QByteArray(1, char(a)) + char(b) + char(c) + char(d);
}

inline void load(qrtsim::TransmitterSimulator &sim, const Stored &s)
{
    sim.loadMemory(400, bytes(s.input, s.fault, s.rangeCode, s.connection));
    sim.loadMemory(96, singles(s.damping, 0).left(4));
    sim.loadMemory(408, bytes(s.unit, s.sensor, s.curve, s.linearization));
    sim.loadMemory(60, singles(s.begin, s.end));
    // Padded with blanks to 60 bytes, so "Kotel 2" gets 53; the note must not be longer than 60.
    sim.loadMemory(512, s.note + QByteArray(60 - int(s.note.size()), ' '));
}

} // namespace stored
