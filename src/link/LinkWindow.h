#pragma once

#include <QObject>

#include "shared/Types.h"

class QTimer;
class TCommPortDriver;

// The link window: the MODBUS RTU master and the serial port. Never shown.
//
// Every request sets the port up, sends its frame and waits for its answer,
// at most three tries of 500 ms; while it waits, window events go on being
// handled. A try is answered by one frame with a correct CRC, nothing after
// it, from the request's slave (any, for address 0), with the request's
// function code or its exception form and, when normal, with all the data
// asked for. The result is True when a try was answered; otherwise a message
// has been shown ("No answer from transmitter !", "Není možno inicializovat
// comm n" or "Příkaz nebyl proveden !!!") and the outputs are all zero. A
// request started while another one waits is refused: False, nothing sent,
// no message. The port stays open after a request; ClosePort closes it, and a
// port chosen meanwhile is used from the next opening on.
class TForm2 : public QObject {
    Q_OBJECT
public:
    explicit TForm2(QObject *parent = nullptr);
    ~TForm2() override;

    TCommPortDriver *CommPortDriver = nullptr;
    QTimer *Timer2 = nullptr;

    // Function code 3. Normal reply: Len := byte count, Data := data bytes;
    // exception reply: Len := 1, Data[0] := exception code.
    bool ReadHoldingRegisters(TFrameBuf &Data, Byte Slave, Word Reg, Word Count, Byte &Len);
    // Function code 6 with Value[0] (high) and Value[1] (low); an exception
    // reply sets ExcFlag := 1 and leaves it alone otherwise.
    bool WriteSingleRegister(Byte Slave, Word Reg, TFrameBuf Value, Byte &ExcFlag);
    // Function code 0x41: Data := the measurement block.
    bool ReadMeasurement(TFrameBuf &Data, Byte Slave, Word First, Word Second);
    // Function code 0x42 at ModbAddr: Data := Count bytes from Addr.
    bool ReadMemory(TFrameBuf &Data, Word Addr, Byte Count);
    // Function code 0x43 at ModbAddr: N bytes (at most 44) of Data to Addr.
    bool WriteMemory(Word Addr, Byte N, TFrameBuf Data);
    // The commands 0x44 and 0x74 at ModbAddr.
    bool SendCommand44();
    bool SendCommand74();

    // One exchange: CRC, port set-up, up to three tries. The outcome is left
    // in CommError, ReplyOK and ReplyBuf.
    void SendRequest(TFrameBuf Frame, Byte FrameLen);
    // Sets the port up from the communication tab and opens it if needed.
    bool SetupPort();
    // The close operation of the configuration, note and read operations.
    void ClosePort();

    // Reception: the serial component's delivery and the frame assembler.
    void CommPortDriverReceiveData(QObject *Sender, const void *DataPtr, int DataSize);
    void ReceiveByte(Byte b);
    void Timer2Timer(QObject *Sender);

    void FormCreate(QObject *Sender);

private:
    // SendRequest unless a request is running already, expecting a reply from
    // the frame's slave with its function code and at least replyDataBytes
    // data bytes; True when it ended without a communication error.
    bool Transact(const TFrameBuf &frame, Byte len, int replyDataBytes);
    // One try: send, wait for a reply or the time-out. True when answered.
    bool RunTry(const TFrameBuf &frame, int size);
    void WaitForReply();
    // False (with the message) for an exception reply to one of the
    // transmitter's own function codes: the command was not carried out.
    bool OwnCommandDone();
};

extern TForm2 *Form2;
