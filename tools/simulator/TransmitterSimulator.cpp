/*
 * Plays a serial slave on the master side of a pseudo-terminal and spoils its replies on demand.
 * The notifier made by open() calls readMaster(), which gathers bytes in pending_; takeFrames()
 * cuts them into requests, records and announces each, and passes it to handle(). There answer()
 * works out the normal body from the registers and memory, shorten() and reply() apply the faults
 * asked for, and transmit() sends the result at once or after a delay. The fault setters merely
 * store values and counters that later requests use up, so they have to be called before the
 * request they are meant for.
 */
#include "TransmitterSimulator.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

namespace qrtsim {
namespace {

// A pause this long on the line ends a frame that is still incomplete.
constexpr int kFrameGapMs = 20;

constexpr std::uint8_t kIllegalFunction = 1;
constexpr std::uint8_t kIllegalAddress = 2;

std::uint8_t byteAt(const QByteArray &bytes, int at)
{
    // Without the cast a byte such as 0xC1 could be a negative char, and its sign bits would spoil
    // the shift and OR in wordAt().
    return static_cast<std::uint8_t>(bytes[at]);
}

std::uint16_t wordAt(const QByteArray &frame, int at)
{
    return static_cast<std::uint16_t>(byteAt(frame, at) << 8 | byteAt(frame, at + 1));
}

void appendByte(QByteArray &out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
}

void appendWord(QByteArray &out, std::uint16_t value)
{
    appendByte(out, value >> 8);
    appendByte(out, value);
}

// Table-driven, so that it does not share its working with the bitwise CRC
// of the program under test.
std::uint16_t crc16(const QByteArray &bytes)
{
    // Built once, on the first call. Entry i is what eight shift steps make of the byte i alone,
    // so entry 1 is 0xC0C1; the loop below can then take in a whole byte with one lookup.
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? (c >> 1) ^ 0xA001u : c >> 1;
            t[i] = static_cast<std::uint16_t>(c);
        }
        return t;
    }();
    std::uint16_t crc = 0xFFFF;
    for (char c : bytes)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF]);
    return crc;
}

bool crcOK(const QByteArray &frame)
{
    return frame.size() >= 4 && TransmitterSimulator::withCrc(frame.left(frame.size() - 2)) == frame;
}

// Length of the request frame that starts the buffer; 0 while it cannot be
// told yet. Every request of the program is eight bytes long, except the
// memory write, whose byte count is its fifth byte.
int requestLength(const QByteArray &pending)
{
    if (pending.size() < 2)
        return 0;
    if (byteAt(pending, 1) != 0x43)
        return 8;
    // Seven bytes surround the data: address, function code, two of memory address, the count and
    // two of CRC. A write of 2 bytes is thus 9 long. The count is at index 4, so five bytes must
    // be in before the length is known.
    return pending.size() < 5 ? 0 : 7 + byteAt(pending, 4);
}

QByteArray exceptionBody(const QByteArray &frame, std::uint8_t code)
{
    QByteArray body;
    appendByte(body, byteAt(frame, 0));
    appendByte(body, byteAt(frame, 1) | 0x80u);
    appendByte(body, code);
    return body;
}

QByteArray dataBody(const QByteArray &frame, const QByteArray &data)
{
    QByteArray body = frame.left(2);
    appendByte(body, static_cast<unsigned>(data.size()));
    return body + data;
}

} // namespace

TransmitterSimulator::TransmitterSimulator(QObject *parent)
    : QObject(parent), measurement_(MeasurementSize, '\0'), memory_(MemorySize, '\0')
{
}

TransmitterSimulator::~TransmitterSimulator()
{
    close();
}

bool TransmitterSimulator::open()
{
    close();
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    char name[128] = {};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0
        || ptsname_r(master_, name, sizeof name) != 0) {
        // errno is read before close(), whose own system calls could overwrite it.
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    devicePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios raw{};
    if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    // Raw mode stops the terminal layer from echoing replies back as if they were requests, and
    // from translating or acting on binary bytes that happen to equal control characters.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // readMaster() reads until nothing is left; on a blocking descriptor its last read would stall
    // the event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TransmitterSimulator::readMaster);
    sinceLastByte_.start();
    return true;
}

void TransmitterSimulator::closeLine()
{
    // Deleting the notifier inside its own activation would pull it from
    // under Qt.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        // With the pointer cleared, close() has no notifier to delete and just closes the
        // descriptors.
        notifier_ = nullptr;
    }
    close();
}

void TransmitterSimulator::close()
{
    // The notifier goes before the descriptor it watches. Null and -1 afterwards make a second
    // call harmless, which open(), closeLine() and the destructor rely on.
    delete notifier_;
    notifier_ = nullptr;
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

QString TransmitterSimulator::lineSettings() const
{
    struct Speed {
        speed_t code;
        int baud;
    };
    static constexpr Speed kSpeeds[] = {{B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600},
                                        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    termios line{};
    // Settings belong to the terminal and not to one descriptor, so slave_ shows what another
    // process has set on the same device. A speed missing from the table is reported as 0.
    if (slave_ < 0 || tcgetattr(slave_, &line) != 0)
        return {};
    int baud = 0;
    for (const Speed &s : kSpeeds)
        if (s.code == cfgetospeed(&line))
            baud = s.baud;
    const int dataBits = (line.c_cflag & CSIZE) == CS5 ? 5 : (line.c_cflag & CSIZE) == CS6 ? 6
                       : (line.c_cflag & CSIZE) == CS7 ? 7 : 8;
    const char parity = !(line.c_cflag & PARENB) ? 'N' : (line.c_cflag & PARODD) ? 'O' : 'E';
    return QStringLiteral("%1 %2%3%4").arg(baud).arg(dataBits).arg(QLatin1Char(parity)).arg(line.c_cflag & CSTOPB ? 2 : 1);
}

void TransmitterSimulator::setMeasuredValue(float value)
{
    // Shifting the bit pattern fixes the byte order whatever the host uses: 21.5 is 0x41AC0000 and
    // is stored as 00 00 AC 41 in bytes 4 to 7.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        measurement_[4 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void TransmitterSimulator::setMeasurementBlock(const QByteArray &block)
{
    measurement_ = block.left(MeasurementSize).leftJustified(MeasurementSize, '\0');
}

void TransmitterSimulator::loadMemory(int address, const QByteArray &bytes)
{
    // Bytes that run past the end make the array grow, and truncate() cuts them off again: 8 bytes
    // loaded at 1020 leave the first 4 in place and the size at 1024.
    memory_.replace(address, static_cast<int>(bytes.size()), bytes);
    memory_.truncate(MemorySize);
}

QByteArray TransmitterSimulator::memory(int address, int count) const
{
    return memory_.mid(address, count);
}

void TransmitterSimulator::sendException(std::uint8_t code, int replies)
{
    exceptionCode_ = code;
    exceptionReplies_ = replies;
}

void TransmitterSimulator::addByteAfterReply(std::uint8_t byte, int replies)
{
    extraByte_ = byte;
    extraByteReplies_ = replies;
}

void TransmitterSimulator::addByteAfterReplyTo(int request, std::uint8_t byte)
{
    strayByte_ = byte;
    strayByteAtRequest_ = request;
}

void TransmitterSimulator::shortenReplies(std::uint8_t function, int address, int dataBytes, int replies)
{
    shortFunction_ = function;
    shortAddress_ = address;
    shortDataBytes_ = dataBytes;
    shortReplies_ = replies;
}

void TransmitterSimulator::replyWithFunction(std::uint8_t function, int replies)
{
    otherFunction_ = function;
    otherFunctionReplies_ = replies;
}

void TransmitterSimulator::replyFromAddress(std::uint8_t address, int replies)
{
    otherAddress_ = address;
    otherAddressReplies_ = replies;
}

void TransmitterSimulator::sendBytes(const QByteArray &bytes)
{
    if (master_ >= 0 && !bytes.isEmpty())
        (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray TransmitterSimulator::withCrc(const QByteArray &frame)
{
    const std::uint16_t crc = crc16(frame);
    QByteArray out = frame;
    // Low byte first, the reverse of appendWord(), which serves the register values.
    appendByte(out, crc);
    appendByte(out, crc >> 8);
    return out;
}

void TransmitterSimulator::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // The gap is checked before the new bytes are appended, so a stale partial frame is
        // dropped and the bytes just read start a new one. restart() also begins timing the next
        // gap.
        if (sinceLastByte_.restart() > kFrameGapMs)
            pending_.clear();
        pending_.append(buffer, static_cast<int>(n));
    }
    takeFrames();
}

void TransmitterSimulator::takeFrames()
{
    // One read may bring several requests or part of one. Complete frames are taken in turn, and a
    // remainder stays in pending_ for the next read.
    for (int length = requestLength(pending_); length > 0 && pending_.size() >= length;
         length = requestLength(pending_)) {
        const QByteArray frame = pending_.left(length);
        pending_.remove(0, length);
        requests_.append(frame);
        emit requestReceived(frame);
        // Both countdowns run on every frame taken, even one with a wrong CRC or for another
        // address, so their numbering matches requests_ from the moment they are set.
        if (reached(closeAtRequest_)) {
            pending_.clear();
            closeLine();
            return;
        }
        // Assigned afresh for each request, so a mark left by a request that got no reply does not
        // pass to the next one.
        strayByteNow_ = reached(strayByteAtRequest_);
        handle(frame);
    }
}

void TransmitterSimulator::handle(const QByteArray &frame)
{
    if (silent_ || !crcOK(frame))
        return;
    // A raw reply replaces the whole exchange: the request does not reach answer(), so it changes
    // no register or memory, and no other fault is applied or counted. Silence and a wrong CRC are
    // checked first and leave it waiting.
    if (hasRawReply_) {
        hasRawReply_ = false;
        transmit(rawReply_);
        return;
    }
    QByteArray body = answer(frame);
    if (body.isEmpty())
        return;
    // Runs after answer(), so a request that gets no reply uses up no exception, while a write has
    // already taken effect when its reply is replaced.
    if (exceptionReplies_ > 0) {
        --exceptionReplies_;
        body = exceptionBody(frame, exceptionCode_);
    }
    shorten(frame, body);
    reply(body);
}

void TransmitterSimulator::shorten(const QByteArray &frame, QByteArray &body)
{
    // An exception differs from the request in bit 0x80 of the function code, so it is neither
    // shortened nor counted.
    const bool normal = byteAt(body, 1) == byteAt(frame, 1);
    if (shortReplies_ <= 0 || !normal || byteAt(frame, 1) != shortFunction_ || wordAt(frame, 2) != shortAddress_)
        return;
    --shortReplies_;
    // Data starts at index 3, after address, function code and count. Cutting the measurement to
    // 10 bytes gives a body of 13 with a count of 10.
    body = dataBody(frame, body.mid(3, shortDataBytes_));
}

QByteArray TransmitterSimulator::answer(const QByteArray &frame)
{
    const std::uint8_t slave = byteAt(frame, 0);
    const std::uint8_t function = byteAt(frame, 1);
    const bool registers = function == 0x03 || function == 0x06;
    if (slave != address() && !(slave == 0 && registers))
        return {};
    const std::uint16_t first = wordAt(frame, 2);
    const std::uint16_t second = wordAt(frame, 4);

    switch (function) {
    case 0x03: {
        if (second < 1 || first + second > RegisterCount)
            return exceptionBody(frame, kIllegalAddress);
        QByteArray data;
        for (int reg = first; reg < first + second; ++reg)
            appendWord(data, registers_[reg]);
        return dataBody(frame, data);
    }
    case 0x06:
        if (first >= RegisterCount)
            return exceptionBody(frame, kIllegalAddress);
        registers_[first] = second;
        // The reply echoes the request, so after a write to register 0 it still carries the old
        // address; the next request has to use the new one.
        return frame.left(6);
    case 0x41:
        return dataBody(frame, measurement_);
    case 0x42: {
        // A read has its count in byte 5, the low half of the second word, whereas a write has it
        // in byte 4. The sums with first are made in int and cannot wrap at 65536.
        const int count = second & 0xFF;
        if (first + count > MemorySize)
            return exceptionBody(frame, kIllegalAddress);
        return dataBody(frame, memory_.mid(first, count));
    }
    case 0x43: {
        const int count = byteAt(frame, 4);
        if (first + count > MemorySize)
            return exceptionBody(frame, kIllegalAddress);
        memory_.replace(first, count, frame.mid(5, count));
        return dataBody(frame, {});
    }
    case 0x44:
    case 0x74:
        return dataBody(frame, {});
    default:
        return exceptionBody(frame, kIllegalFunction);
    }
}

void TransmitterSimulator::reply(QByteArray body)
{
    // Function code and address are changed before the CRC is added, so those replies still pass a
    // CRC check.
    if (otherFunctionReplies_ > 0) {
        --otherFunctionReplies_;
        body[1] = static_cast<char>(otherFunction_);
    }
    if (otherAddressReplies_ > 0) {
        --otherAddressReplies_;
        body[0] = static_cast<char>(otherAddress_);
    }
    QByteArray bytes = withCrc(body);
    if (corruptReplies_ > 0) {
        --corruptReplies_;
        // Second from the end is the low CRC byte only while nothing follows the CRC, so this
        // comes before the extra bytes. XOR with a nonzero value is certain to change it.
        bytes[bytes.size() - 2] = static_cast<char>(bytes[bytes.size() - 2] ^ 0x5A);
    }
    if (extraByteReplies_ > 0) {
        --extraByteReplies_;
        appendByte(bytes, extraByte_);
    }
    if (strayByteNow_) {
        strayByteNow_ = false;
        appendByte(bytes, strayByte_);
    }
    transmit(bytes);
}

void TransmitterSimulator::transmit(const QByteArray &bytes)
{
    // The timer holds its own copy of the bytes and is dropped if the simulator is destroyed
    // first. If the line has closed meanwhile, sendBytes() finds master_ at -1 and writes nothing.
    if (replyDelay_ > 0)
        QTimer::singleShot(replyDelay_, this, [this, bytes] { sendBytes(bytes); });
    else
        sendBytes(bytes);
}

} // namespace qrtsim
