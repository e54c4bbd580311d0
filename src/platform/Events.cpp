/*
 * Runs one pass of the calling thread's event loop, or pauses that thread.
 */
#include "platform/Events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace events {

void WaitAndProcess()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Sleep(int milliseconds)
{
    // Without this test the cast would turn -1 into an enormous wait.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace events
