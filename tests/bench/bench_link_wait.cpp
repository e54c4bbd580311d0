#include <ctime>

#include <QElapsedTimer>
#include <QTest>

#include "link/LinkWindow.h"
#include "platform/Numbers.h"
#include "support/SimulatedTransmitter.h"

namespace {

qint64 processCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

// How much of a core the link takes while it waits for a reply that never
// comes: the process's CPU time over the wall time of the whole request
// (three tries). A wait that spins comes near 1.
class BenchLinkWait : public QObject {
    Q_OBJECT

private slots:
    void cpuWhileWaiting()
    {
        SimulatedTransmitter t;
        QVERIFY(t.isReady());
        t.sim.setSilent(true);
        TFrameBuf data{};

        QElapsedTimer wall;
        const qint64 cpuStart = processCpuNanoseconds();
        wall.start();
        Form2->ReadMemory(data, 0, 4);
        const qint64 wallNs = wall.nsecsElapsed();
        const qint64 cpuNs = processCpuNanoseconds() - cpuStart;

        const Extended ratio = Extended(cpuNs) / Extended(wallNs);
        const QString line = QStringLiteral("BENCH link_wait_cpu_per_wall %1 (cpu %2 ms, wall %3 ms; below 0.1 expected)")
                                 .arg(rtl::FloatToStrFixed(ratio, 0, 4), rtl::IntToStr(cpuNs / 1000000),
                                      rtl::IntToStr(wallNs / 1000000));
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    }
};

QTEST_MAIN(BenchLinkWait)
#include "bench_link_wait.moc"
