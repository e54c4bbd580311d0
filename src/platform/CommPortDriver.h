#pragma once

#include <functional>

#include <QObject>
#include <QSerialPort>
#include <QTimer>

// The serial-port component: one port COM1..COM8 (ComPort 0..7), polled
// while it is open. Settings written before OpenPort take effect when it
// opens; speed, parity, frame format and handshaking written on an open port
// take effect at once.
class TCommPortDriver : public QObject {
    Q_OBJECT
public:
    enum class TParity { None, Odd, Even };
    enum class TStopBits { One, Two };
    enum class THwHandshaking { None, RtsCts };
    enum class TSwHandshaking { None, XonXoff };

    static constexpr int ComPortInBufSize = 2048;
    static constexpr int ComPortOutBufSize = 2048;
    static constexpr int ComPortPollingDelay = 50;  // ms
    static constexpr int OutputTimeout = 4000;      // ms
    static constexpr bool EnableDTROnOpen = true;

    explicit TCommPortDriver(QObject *parent = nullptr);

    int ComPort() const { return comPort_; }
    // Ignored while the port is open.
    void SetComPort(int port);
    void SetComPortSpeed(int baud);
    void SetComPortParity(TParity parity);
    void SetComPortDataBits(int bits);
    void SetComPortStopBits(TStopBits stopBits);
    void SetComPortHwHandshaking(THwHandshaking handshaking);
    void SetComPortSwHandshaking(TSwHandshaking handshaking);

    TParity ComPortParity() const;

    // Opens the device of ComPort for exclusive use and starts polling.
    // True when the port is open; True at once if it was open already. A
    // failure writes one line with the device and the system's reason to
    // standard error.
    bool OpenPort();
    bool IsPortOpen() const { return port_.isOpen(); }
    // Stops polling and closes the port; nothing happens when it is closed.
    void ClosePort();

    // Writes the bytes to the line. Result: DataSize when all went out, 0
    // when the port is closed, minus the bytes still unsent when the line
    // took nothing for OutputTimeout.
    int SendBytes(const void *DataPtr, int DataSize);

    // Modem lines of an open port. A device without modem lines (a
    // pseudo-terminal) keeps them as they are; that is no failure.
    void SetDTRLine(bool on);
    void SetRTSLine(bool on);

    // Called once per polling period in which bytes arrived, with what
    // arrived (at most ComPortInBufSize bytes). DataPtr is valid only during
    // the call.
    std::function<void(QObject *Sender, const void *DataPtr, int DataSize)> OnReceiveData;

private:
    void poll();
    void applyFlowControl();

    QSerialPort port_;
    QTimer polling_;
    int comPort_ = 0;
    THwHandshaking hwHandshaking_ = THwHandshaking::None;
    TSwHandshaking swHandshaking_ = TSwHandshaking::None;
};
