#pragma once

#include <QString>

// The program's persistent settings (organisation "QX", application "JUV";
// on Windows the registry key HKEY_CURRENT_USER\Software\QX\JUV).
namespace settings {

// The text of the value "ComPort"; empty when it is missing or not a text.
QString ReadComPort();
// Stores the value "ComPort". A settings store that cannot be written keeps
// its old value; the port choice is then simply not remembered.
void WriteComPort(const QString &value);

// The device behind COM1..COM8 (port 0..7): on Windows the device "COMn";
// elsewhere the path stored under "Devices/Comn", by default /dev/ttyS0 to
// /dev/ttyS7.
QString ComDeviceName(int port);

} // namespace settings
