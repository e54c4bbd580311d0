#include "FuzzProgram.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/SettingsSandbox.h"
#include "ui/Startup.h"

namespace fuzz {
namespace {

struct Program {
    int argc = 1;
    char name[9] = "qrt-fuzz";
    char *argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    SettingsSandbox settings;
    BoxRecorder boxes;
    std::unique_ptr<ProgramWindows> windows;
};

// Made once and kept to the end of the process: libFuzzer ends it with
// exit(), where Qt's teardown would run after the application is gone.
Program *program = nullptr;

} // namespace

void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    program = new Program;
    require(program->settings.isValid(), "settings folder");
}

int startWithWindows()
{
    startApplication();
    windows();
    return 0;
}

BoxRecorder &windows()
{
    require(program != nullptr, "startApplication called");
    if (!program->windows) {
        program->windows = std::make_unique<ProgramWindows>();
        // Activation is not waited for: no message or flag depends on the focus.
        Form1->show();
    }
    BoxRecorder &boxes = program->boxes;
    boxes.clear();
    boxes.fileAnswers.clear();
    boxes.confirmAnswers.clear();
    return boxes;
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    static const QTemporaryDir files;
    require(files.isValid(), "temporary folder");
    QFile file(files.filePath(name));
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "write the input file");
    return file.fileName();
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
