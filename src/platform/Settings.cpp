#include "platform/Settings.h"

#include <QSettings>

namespace settings {
namespace {

const QString kComPortKey = QStringLiteral("ComPort");

// The default format is the native one (the registry on Windows) unless a
// test has switched to files in a folder of its own.
QSettings store()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("QX"), QStringLiteral("JUV"));
}

} // namespace

QString ReadComPort()
{
    const QVariant value = store().value(kComPortKey);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void WriteComPort(const QString &value)
{
    store().setValue(kComPortKey, value);
}

QString ComDeviceName(int port)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + QString::number(port + 1);
#else
    const QString key = QStringLiteral("Devices/Com") + QString::number(port + 1);
    return store().value(key, QStringLiteral("/dev/ttyS") + QString::number(port)).toString();
#endif
}

} // namespace settings
