/*
 * Times one least-squares fit and two curve inversions through the shared state and prints a line
 * for each. Message boxes are recorded meanwhile, and any box makes the exit code 1, because a run
 * that reported an error did not time the intended work.
 */
#include <QApplication>
#include <QTextStream>

#include "MeanTime.h"
#include "curves/LeastSquares.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "support/BoxRecorder.h"
#include "ui/MainWindow.h"

namespace {

void report(const char *name, double microseconds)
{
    QTextStream(stdout) << "BENCH " << name << " " << QString::number(microseconds, 'f', 2) << " us\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BoxRecorder boxes;
    TForm1 form;

    // Type K "interní" over 0 to 1000 °C: 102 curve samples, degree 4.
    report("fit_degree4_type_K_102_samples", meanMicroseconds([] {
        // Set again in every run, since a fit leaves StavLin at 5 and its final check can
        // overwrite KrokLin.
        RezimLin = 1;
        StavLin = 2;
        KodKrivky = 1;
        TypKrivkyLin = 1;
        StupenPol = 4;
        RozsahPocatek = 0;
        RozsahKonec = 1000;
        KrokLin = 10;
        Linearizuj();
    }));

    report("inversion_type_K_1000C", meanMicroseconds([&form] {
        KodKrivky = 1;
        TypKrivkyLin = 1;
        InverzVstup = 41.268712e-3L;
        form.vypocet_inverz();
    }));

    report("inversion_Pt100_138_5_ohm", meanMicroseconds([&form] {
        KodKrivky = 9;
        TypKrivkyLin = 9;
        InverzVstup = 138.5L;
        form.vypocet_inverz();
    }));
    return boxes.entries.isEmpty() ? 0 : 1;
}
