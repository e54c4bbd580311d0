#pragma once

#include <functional>

#include "shared/Types.h"

class QWidget;
class TForm1;

// Requests to the transmitter's power-up service window: holding registers at
// slave address 0, on a line forced to 9600 baud without parity while the
// request runs. Each one follows the operator's Yes to a question.
namespace service {

// "Switch off, confirm within 2 seconds of switching on"; true on Yes.
bool ConfirmRead();
// The same with the WRITE PROTECT jumper removed.
bool ConfirmWrite();

// The items of the baud-rate and parity boxes that name the service window's
// line: "9600 Bd" and "bez parity".
constexpr int Item9600Bd = 3;
constexpr int ItemNoParity = 0;

enum class ReadResult {
    NoReply,  // the link has reported it
    NotDone,  // an exception reply or too few bytes; reported here
    Done,     // Data holds the registers, high byte first
};

// Reads Count registers from Reg into Data.
ReadResult ReadRegisters(TFrameBuf &Data, Word Reg, Word Count);

// What a write button does: with the address edit empty, says so and puts the
// focus there; otherwise takes the edit's address over as the slave address
// of later requests, asks, and on Yes writes the value (0 high, value() low)
// to the register with the button disabled meanwhile, reporting an exception
// reply.
void WriteRegister(TForm1 &form, QWidget *button, Word reg, const std::function<Byte()> &value);

} // namespace service
