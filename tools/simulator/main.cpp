// qrt-simulator: a simulated QRTG transmitter on a pseudo-terminal.
//
//   qrt-simulator [--address HEX]                 serve until interrupted
//   qrt-simulator [--address HEX] --run PROGRAM [ARGUMENTS...]
//       start PROGRAM with COM1 behind the simulator (its settings live in a
//       temporary folder, so the user's own are left alone) and end with it.

#include <cstdio>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "DemoConfiguration.h"
#include "TransmitterSimulator.h"

namespace {

void put(const QString &line)
{
    // The buffer behind qPrintable() lives until the end of the full expression, which is long
    // enough for fputs().
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
}

int usage()
{
    put(QStringLiteral("usage: qrt-simulator [--address HEX] [--run PROGRAM [ARGUMENTS...]]"));
    return 2;
}

} // namespace

// Exits with 2 for bad arguments, 1 when the terminal or the folder cannot be made, 127 when the
// program does not start, and otherwise with the code the event loop is given, which under --run
// is the child's.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    qrtsim::TransmitterSimulator sim;
    QString program;
    QStringList programArgs;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--address") && !args.isEmpty()) {
            bool ok = false;
            // Read as hexadecimal, so "10" means address 16. An option without its value fails the
            // condition above and ends in usage().
            const unsigned address = args.takeFirst().toUInt(&ok, 16);
            if (!ok || address > 255)
                return usage();
            sim.setAddress(static_cast<std::uint8_t>(address));
        } else if (option == QLatin1String("--run") && !args.isEmpty()) {
            program = args.takeFirst();
            // Everything after the program's name belongs to it, so --address has to come before
            // --run.
            programArgs = args;
            args.clear();
        } else {
            return usage();
        }
    }

    if (!sim.open()) {
        put(QStringLiteral("qrt-simulator: no pseudo-terminal: ") + sim.errorString());
        return 1;
    }
    qrtsim::loadDemoConfiguration(sim);
    QObject::connect(&sim, &qrtsim::TransmitterSimulator::requestReceived, [](const QByteArray &frame) {
        put(QStringLiteral("<- ") + QString::fromLatin1(frame.toHex(' ').toUpper()));
    });
    put(QStringLiteral("qrt-simulator: transmitter at address %1 on %2")
            .arg(sim.address(), 2, 16, QLatin1Char('0'))
            .arg(sim.devicePath()));
    if (program.isEmpty())
        return app.exec();

    // Declared before child and therefore destroyed after it, so the folder outlasts the process
    // object that uses it.
    QTemporaryDir config;
    if (!config.isValid()) {
        put(QStringLiteral("qrt-simulator: no temporary folder: ") + config.errorString());
        return 1;
    }
    {
        // The inner scope matters: the destructor of QSettings writes the file, which must be on
        // disk before the child starts.
        QSettings settings(config.filePath(QStringLiteral("QX/JUV.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Devices/Com1"), sim.devicePath());
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&child, &QProcess::finished, &app, [&app](int code) { app.exit(code); });
    QObject::connect(&child, &QProcess::errorOccurred, &app, [&app, &program](QProcess::ProcessError error) {
        // A process that fails to start does not emit finished(), so without this the event loop
        // would run on. Other errors are left to the finished() handler.
        if (error == QProcess::FailedToStart) {
            put(QStringLiteral("qrt-simulator: cannot start ") + program);
            app.exit(127);
        }
    });
    child.start(program, programArgs);
    return app.exec();
}
