/*
 * Runs a serial port through QSerialPort and delivers received bytes from a timer instead of from
 * the port's own read signal. The constructor sets a 9600 baud, 8-N-1 line without handshaking,
 * and the setters change that on port_, open or not. OpenPort finds the device name, opens it and
 * starts the timer, whose ticks run poll until ClosePort stops it. Sending is synchronous:
 * SendBytes returns when the bytes are out or the line has failed.
 */
#include "platform/CommPortDriver.h"

#include <algorithm>

#include "platform/Settings.h"

namespace {

struct ParityPair {
    TCommPortDriver::TParity parity;
    QSerialPort::Parity qt;
};

// Searched in both directions, by SetComPortParity and by ComPortParity. A parity without a row
// here would leave the port unchanged when set and read back as None.
constexpr ParityPair kParities[] = {
    {TCommPortDriver::TParity::None, QSerialPort::NoParity},
    {TCommPortDriver::TParity::Odd, QSerialPort::OddParity},
    {TCommPortDriver::TParity::Even, QSerialPort::EvenParity},
};

} // namespace

TCommPortDriver::TCommPortDriver(QObject *parent) : QObject(parent), port_(this), polling_(this)
{
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // This bounds what collects between two polls, and one poll can take all of it. At 9600 baud
    // and ten bits a byte, about 48 bytes arrive in a 50 ms period.
    port_.setReadBufferSize(ComPortInBufSize);

    polling_.setInterval(ComPortPollingDelay);
    connect(&polling_, &QTimer::timeout, this, &TCommPortDriver::poll);
    // A device that went away or cannot be read any more (an adapter pulled
    // out, the other end of a pseudo-terminal closed) leaves the port closed,
    // instead of reporting the same failure again and again; the next
    // OpenPort tries again.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Other errors, such as the timeout of a blocked write, leave the port open.
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError)
            ClosePort();
    });
}

void TCommPortDriver::SetComPort(int port)
{
    // The number becomes a device name only in OpenPort, so a change on an open port would make
    // ComPort() name a different device from the one in use.
    if (!port_.isOpen())
        comPort_ = port;
}

void TCommPortDriver::SetComPortSpeed(int baud)
{
    port_.setBaudRate(baud);
}

void TCommPortDriver::SetComPortParity(TParity parity)
{
    for (const ParityPair &p : kParities)
        if (p.parity == parity)
            port_.setParity(p.qt);
}

TCommPortDriver::TParity TCommPortDriver::ComPortParity() const
{
    for (const ParityPair &p : kParities)
        if (p.qt == port_.parity())
            return p.parity;
    return TParity::None;
}

void TCommPortDriver::SetComPortDataBits(int bits)
{
    port_.setDataBits(static_cast<QSerialPort::DataBits>(bits));
}

void TCommPortDriver::SetComPortStopBits(TStopBits stopBits)
{
    port_.setStopBits(stopBits == TStopBits::Two ? QSerialPort::TwoStop : QSerialPort::OneStop);
}

void TCommPortDriver::SetComPortHwHandshaking(THwHandshaking handshaking)
{
    hwHandshaking_ = handshaking;
    applyFlowControl();
}

void TCommPortDriver::SetComPortSwHandshaking(TSwHandshaking handshaking)
{
    swHandshaking_ = handshaking;
    applyFlowControl();
}

// Both requests stay stored, so dropping one brings the other into force: with both set, turning
// RtsCts off leaves XonXoff active.
void TCommPortDriver::applyFlowControl()
{
    // The port has one flow control; hardware handshaking wins when both are
    // asked for.
    if (hwHandshaking_ == THwHandshaking::RtsCts)
        port_.setFlowControl(QSerialPort::HardwareControl);
    else if (swHandshaking_ == TSwHandshaking::XonXoff)
        port_.setFlowControl(QSerialPort::SoftwareControl);
    else
        port_.setFlowControl(QSerialPort::NoFlowControl);
}

bool TCommPortDriver::OpenPort()
{
    if (port_.isOpen())
        return true;
    const QString device = settings::ComDeviceName(comPort_);
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        // The box names only the COM number; this tells a missing adapter
        // from one the user may not open.
        qWarning("%s: %s", qUtf8Printable(device), qUtf8Printable(port_.errorString()));
        return false;
    }
    // Qt can set this line only on an open port, so it has to follow open().
    if (EnableDTROnOpen)
        port_.setDataTerminalReady(true);
    polling_.start();
    return true;
}

// The error handler also calls this, so it has to accept a port that is already closed.
void TCommPortDriver::ClosePort()
{
    polling_.stop();
    if (port_.isOpen())
        port_.close();
}

int TCommPortDriver::SendBytes(const void *DataPtr, int DataSize)
{
    if (!port_.isOpen() || DataSize <= 0)
        return 0;
    const char *data = static_cast<const char *>(DataPtr);
    qint64 queued = 0;
    // Keeps at most ComPortOutBufSize bytes in Qt's write buffer, topping it up while there is
    // room and waiting otherwise. The second condition keeps the loop going after the last byte is
    // queued, until the buffer has drained. OutputTimeout limits each wait and not the whole
    // transfer, so a slow line that keeps moving may take longer.
    while (queued < DataSize || port_.bytesToWrite() > 0) {
        const qint64 room = ComPortOutBufSize - port_.bytesToWrite();
        if (queued < DataSize && room > 0) {
            const qint64 written = port_.write(data + queued, std::min<qint64>(room, DataSize - queued));
            if (written < 0)
                break;
            queued += written;
        } else if (!port_.waitForBytesWritten(OutputTimeout)) {
            break;
        }
    }
    // Bytes never queued plus bytes still in the buffer: if 3000 of 5000 were queued and 1000 of
    // those still wait, 3000 are unsent and the result is -3000.
    const qint64 unsent = DataSize - queued + port_.bytesToWrite();
    return unsent > 0 ? -static_cast<int>(unsent) : DataSize;
}

void TCommPortDriver::SetDTRLine(bool on)
{
    if (port_.isOpen())
        port_.setDataTerminalReady(on);
}

void TCommPortDriver::SetRTSLine(bool on)
{
    // Under RtsCts handshaking the driver owns this line and Qt refuses the call; the result is
    // not looked at.
    if (port_.isOpen())
        port_.setRequestToSend(on);
}

void TCommPortDriver::poll()
{
    // The cut between calls follows the timer, so a message may come in pieces or joined to the
    // next one. Without a callback the bytes are still read, and dropped.
    const QByteArray data = port_.read(ComPortInBufSize);
    if (!data.isEmpty() && OnReceiveData)
        OnReceiveData(this, data.constData(), static_cast<int>(data.size()));
}
