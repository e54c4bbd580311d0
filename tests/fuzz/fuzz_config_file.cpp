// The configuration-file load on the real window: the input is the file that
// the operator picks in the load dialog. Every field handler runs as after
// typing; the boxes are answered by the tests' recorder (a points-file dialog
// that the load opens is cancelled). The windows stay from one input to the
// next, as for an operator who loads file after file: made anew for each
// input they would cost a hundred times the load.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QLocale>

#include "FuzzProgram.h"
#include "platform/Guard.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/ConfigFileState.h"
#include "ui/MainWindow.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return fuzz::startWithWindows();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString file = fuzz::writeFile(QStringLiteral("konfigurace.txt"), bytes);
    // Loaded under both regional separators: the field handlers convert the
    // texts to the region's, the limits are read with '.' whatever it is.
    static const QLocale regions[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Czech, QLocale::Czechia)};
    for (const QLocale &region : regions) {
        QLocale::setDefault(region);
        BoxRecorder &boxes = fuzz::windows();
        boxes.fileAnswers.enqueue(file);
        const bool buttonEnabled = Form1->ctisoub->isEnabled();
        guarded([] { Form1->ctisoubClick(Form1->ctisoub); });
        fuzz::require(boxes.errors().isEmpty(), "no error escapes the load");
        fuzz::require(!KonfSoubor.IsOpen(), "the configuration file is closed");
        fuzz::require(Form1->ctisoub->isEnabled() == buttonEnabled, "the load button is given back its state");
        fuzz::require(std::isfinite(HodPocatek) && std::isfinite(HodKonec), "the range limits are finite");
        fuzz::require(std::isfinite(KorekcePVHod) && std::isfinite(KorParRHod), "the corrections are finite");
        fuzz::require(std::isfinite(TlumeniHod), "the damping is finite");
    }
    return 0;
}
