#pragma once

#include <QElapsedTimer>

// Mean time of one run in microseconds, after one run to warm up, over at
// least three runs and at least the given time.
template <class Run>
double meanMicroseconds(Run run, qint64 atLeastNanoseconds = 100000000)
{
    run();
    QElapsedTimer timer;
    timer.start();
    long runs = 0;
    do {
        run();
        ++runs;
    } while (runs < 3 || timer.nsecsElapsed() < atLeastNanoseconds);
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / static_cast<double>(runs);
}
