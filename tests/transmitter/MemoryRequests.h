#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "TransmitterSimulator.h"

// The memory requests that reached the simulated transmitter, as short texts
// that a test compares in one go: "W 127 04" for a write of the byte 04 to 127,
// "R 36 8" for a read of 8 bytes at 36 (data in upper-case hex, no blanks).
namespace memreq {

inline QString write(int address, const QByteArray &data)
{
    return QStringLiteral("W %1 %2").arg(address).arg(QString::fromLatin1(data.toHex().toUpper()));
}

inline QString read(int address, int count)
{
    return QStringLiteral("R %1 %2").arg(address).arg(count);
}

inline QStringList decode(const QList<QByteArray> &frames)
{
    QStringList out;
    for (const QByteArray &f : frames) {
        const int function = quint8(f[1]);
        const int address = (quint8(f[2]) << 8) | quint8(f[3]);
        if (function == 0x43)
            out << write(address, f.mid(5, quint8(f[4])));
        else if (function == 0x42)
            out << read(address, (quint8(f[4]) << 8) | quint8(f[5]));
        else
            out << QStringLiteral("F %1").arg(function, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// The four bytes of a single, least significant first.
inline QByteArray single(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray out;
    for (int k = 0; k < 4; ++k)
        out.append(char((bits >> (8 * k)) & 0xFF));
    return out;
}

inline QByteArray singles(std::initializer_list<float> values)
{
    QByteArray out;
    for (float v : values)
        out += single(v);
    return out;
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

enum class Failure { NoAnswer, Refused };

// Runs act when the n-th request from now on (1-based) has come in, before
// the simulated transmitter answers it.
inline void atRequest(qrtsim::TransmitterSimulator &sim, int n, std::function<void()> act)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(&sim, &qrtsim::TransmitterSimulator::requestReceived, &sim, [count, n, act] {
        if (++*count == n)
            act();
    });
}

// The n-th request from now on (1-based) gets no answer (three tries) or an
// exception reply.
inline void failRequest(qrtsim::TransmitterSimulator &sim, int n, Failure how)
{
    atRequest(sim, n, [&sim, how] {
        if (how == Failure::NoAnswer)
            sim.setSilent(true);
        else
            sim.sendException(2);
    });
}

inline QString failureMessage(Failure how)
{
    return how == Failure::NoAnswer ? QStringLiteral("No answer from transmitter !")
                                    : QStringLiteral("Příkaz nebyl proveden !!!");
}

// Requests a failure of that kind leaves in the log: three tries unanswered, or one.
inline int triesOf(Failure how)
{
    return how == Failure::NoAnswer ? 3 : 1;
}

} // namespace memreq

Q_DECLARE_METATYPE(memreq::Failure)
