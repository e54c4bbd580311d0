/*
 * Points user-scope INI settings at the temporary folder and reaches them through a fresh
 * QSettings object per call.
 */
#include "support/SettingsSandbox.h"

#include <QSettings>
#include <QVariant>

namespace {

QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QX"), QStringLiteral("JUV"));
}

} // namespace

SettingsSandbox::SettingsSandbox()
{
    // setPath() below covers the INI format only, so a QSettings built without naming a format
    // must default to INI to land there too.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
}

QVariant SettingsSandbox::comPort() const
{
    return programSettings().value(QStringLiteral("ComPort"));
}

void SettingsSandbox::setComPort(const QString &value)
{
    programSettings().setValue(QStringLiteral("ComPort"), value);
}

void SettingsSandbox::setDevice(int comNumber, const QString &device)
{
    programSettings().setValue(QStringLiteral("Devices/Com") + QString::number(comNumber), device);
}
