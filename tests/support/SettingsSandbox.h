#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Keeps the program's settings in a temporary folder of the test's own for
// its lifetime, on every system (also in place of the Windows registry), so
// that no test reads or changes the user's settings.
class SettingsSandbox {
public:
    // Later settings access goes to the folder until the next sandbox; the
    // path stays set after this one is gone.
    SettingsSandbox();
    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    bool isValid() const { return dir_.isValid(); }

    // The value "ComPort" as stored; a null variant when it is missing.
    QVariant comPort() const;
    void setComPort(const QString &value);
    // Puts a device behind COM1..COM8 (port 1..8).
    void setDevice(int comNumber, const QString &device);

private:
    QTemporaryDir dir_;
};
