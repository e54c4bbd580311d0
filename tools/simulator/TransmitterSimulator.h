#pragma once

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qrtsim {

// A QRTG transmitter on the master side of a pseudo-terminal. It runs on the
// Qt event loop of the thread that owns it: requests are read and answered
// while that loop dispatches events, so a test that waits in the link's own
// wait loop stays single-threaded and deterministic.
//
// It answers at its slave address (holding register 0) and, for the
// holding registers only, at address 0 (the power-up service window):
//   3, 6        holding registers 0..2 (address, baud-rate code, parity code)
//   0x41        the 24-byte measurement block
//   0x42, 0x43  the configuration memory (reads and writes of bytes)
//   0x44, 0x74  acknowledged as address, function code, byte count 0
// A request out of range gets exception 2, an unknown function code
// exception 1; a request with a wrong CRC or to another address gets nothing.
class TransmitterSimulator : public QObject {
    Q_OBJECT
public:
    static constexpr int MemorySize = 1024;
    static constexpr int MeasurementSize = 24;
    static constexpr int RegisterCount = 3;

    explicit TransmitterSimulator(QObject *parent = nullptr);
    ~TransmitterSimulator() override;

    // Creates the pseudo-terminal. False when the system cannot; see
    // errorString().
    bool open();
    QString errorString() const { return error_; }
    // The device the program opens (the pseudo-terminal's slave side).
    QString devicePath() const { return devicePath_; }

    // The line as the program has set it up, e.g. "9600 8N1" (speed, data
    // bits, parity N/O/E, stop bits); empty while there is no line.
    QString lineSettings() const;

    // Transmitter state.
    std::uint8_t address() const { return static_cast<std::uint8_t>(registers_[0] & 0xFF); }
    void setAddress(std::uint8_t address) { registers_[0] = address; }
    std::uint16_t holdingRegister(int reg) const { return registers_.at(reg); }
    void setHoldingRegister(int reg, std::uint16_t value) { registers_.at(reg) = value; }
    // The measured value: a single, least significant byte first, at bytes
    // 4..7 of the measurement block.
    void setMeasuredValue(float value);
    QByteArray measurementBlock() const { return measurement_; }
    void setMeasurementBlock(const QByteArray &block);
    void loadMemory(int address, const QByteArray &bytes);
    QByteArray memory(int address, int count) const;

    // Every request frame that came in, as received, oldest first.
    QList<QByteArray> requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // Faults for the coming replies. Counters count replies actually sent;
    // "request n" counts the requests that come in from now on, from 1.
    void setSilent(bool silent) { silent_ = silent; }
    void corruptCrc(int replies = 1) { corruptReplies_ = replies; }
    void sendException(std::uint8_t code, int replies = 1);
    void addByteAfterReply(std::uint8_t byte, int replies = 1);
    // The reply to request n (and to no other) is followed by the byte.
    void addByteAfterReplyTo(int request, std::uint8_t byte);
    // Normal replies to this function code whose first request word is
    // address (the memory address; 0 for the measurement) carry only
    // dataBytes data bytes, with a byte count and CRC to match.
    void shortenReplies(std::uint8_t function, int address, int dataBytes, int replies = 1);
    // Replies go out with this function code, with a CRC to match.
    void replyWithFunction(std::uint8_t function, int replies = 1);
    // Replies go out with this slave address, with a CRC to match.
    void replyFromAddress(std::uint8_t address, int replies = 1);
    // Request n is recorded, then the line goes away: the pseudo-terminal is
    // closed on both sides and nothing more is read or sent.
    void closeLineAtRequest(int request) { closeAtRequest_ = request; }
    // Each reply goes out this long after its request came in.
    void setReplyDelay(int milliseconds) { replyDelay_ = milliseconds; }
    // The next request is answered with exactly these bytes.
    void replyRaw(const QByteArray &bytes) { rawReply_ = bytes; hasRawReply_ = true; }

    // Writes bytes to the line unasked.
    void sendBytes(const QByteArray &bytes);

    // CRC-16 of MODBUS RTU, appended low byte first.
    static QByteArray withCrc(const QByteArray &frame);

signals:
    // A request frame came in (after it has been recorded).
    void requestReceived(const QByteArray &frame);

private:
    void readMaster();
    void takeFrames();
    void handle(const QByteArray &frame);
    // The normal reply without its CRC; empty when the request gets none.
    QByteArray answer(const QByteArray &frame);
    // Adds the CRC and the faults asked for, then transmits.
    void reply(QByteArray body);
    void transmit(const QByteArray &bytes);
    // Counts one request down; true when this is the request it counted to.
    static bool reached(int &countdown) { return countdown > 0 && --countdown == 0; }
    // The short form of a normal reply to the request, when one is asked for.
    void shorten(const QByteArray &frame, QByteArray &body);
    // The line goes away; safe inside the notifier's own handler.
    void closeLine();
    void close();

    int master_ = -1;
    int slave_ = -1;  // held open so that the line stays up between openings
    QSocketNotifier *notifier_ = nullptr;
    QString devicePath_;
    QString error_;
    QByteArray pending_;
    QElapsedTimer sinceLastByte_;

    std::array<std::uint16_t, RegisterCount> registers_{1, 6, 0};
    QByteArray measurement_;
    QByteArray memory_;
    QList<QByteArray> requests_;

    bool silent_ = false;
    int corruptReplies_ = 0;
    int exceptionReplies_ = 0;
    std::uint8_t exceptionCode_ = 0;
    int extraByteReplies_ = 0;
    std::uint8_t extraByte_ = 0;
    int strayByteAtRequest_ = 0;
    std::uint8_t strayByte_ = 0;
    bool strayByteNow_ = false;
    int shortReplies_ = 0;
    std::uint8_t shortFunction_ = 0;
    int shortAddress_ = 0;
    int shortDataBytes_ = 0;
    int otherFunctionReplies_ = 0;
    std::uint8_t otherFunction_ = 0;
    int otherAddressReplies_ = 0;
    std::uint8_t otherAddress_ = 0;
    int closeAtRequest_ = 0;
    int replyDelay_ = 0;
    bool hasRawReply_ = false;
    QByteArray rawReply_;
};

} // namespace qrtsim
