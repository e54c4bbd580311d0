#pragma once

#include <QByteArray>
#include <QString>

#include "support/BoxRecorder.h"

// What the fuzz targets that need the windows share: one QApplication on the
// offscreen platform, the settings in a temporary folder, and the program's
// windows with every box answered by the tests' BoxRecorder.
namespace fuzz {

// Call once, from LLVMFuzzerInitialize.
void startApplication();

// startApplication, then the windows made at once; for LLVMFuzzerInitialize
// of a target that drives the windows. Returns 0, as libFuzzer expects.
int startWithWindows();

// The program's windows, made as start-up makes them on the first call and
// kept; returns the recorder of the boxes, emptied.
BoxRecorder &windows();

// Writes the bytes to a file of the given name in the fuzzer's temporary
// folder and returns its path.
QString writeFile(const QString &name, const QByteArray &bytes);

// Stops the run with a message when the condition does not hold, so that
// libFuzzer records the input as a crash.
void require(bool condition, const char *what);

} // namespace fuzz
