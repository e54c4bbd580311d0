#include <ctime>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "TransmitterSimulator.h"
#include "platform/Numbers.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"

namespace {

constexpr int RunMs = 10000;

qint64 processCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

// How much of a core the continuous measurement takes between its ticks: the
// process's CPU time (program and simulated transmitter) over the wall time
// of ten seconds of measuring. A loop that spins comes near 1.
class BenchContinuousMeasurement : public QObject {
    Q_OBJECT

private slots:
    void cpuWhileMeasuring()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        t.sim.setMeasuredValue(21.5f);
        int measurements = 0;
        connect(&t.sim, &qrtsim::TransmitterSimulator::requestReceived, &t.sim, [&] { ++measurements; });
        QTimer::singleShot(RunMs, Qt::PreciseTimer, Form1, [] { Form1->Stop_mer->click(); });
        Form1->Start_Mer->setEnabled(true);
        Form1->Stop_mer->setEnabled(true);

        QElapsedTimer wall;
        const qint64 cpuStart = processCpuNanoseconds();
        wall.start();
        Form1->Start_Mer->click();
        const qint64 wallNs = wall.nsecsElapsed();
        const qint64 cpuNs = processCpuNanoseconds() - cpuStart;

        const Extended ratio = Extended(cpuNs) / Extended(wallNs);
        const QString line =
            QStringLiteral("BENCH continuous_measurement_cpu_per_wall %1 (cpu %2 ms, wall %3 ms, %4 measurements; below 0.05 expected)")
                .arg(rtl::FloatToStrFixed(ratio, 0, 4), rtl::IntToStr(cpuNs / 1000000), rtl::IntToStr(wallNs / 1000000),
                     rtl::IntToStr(measurements));
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    }
};

QTEST_MAIN(BenchContinuousMeasurement)
#include "bench_continuous_measurement.moc"
