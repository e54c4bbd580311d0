/*
 * Prepares the simulated transmitter, fills the tab and gives the request list to compare with
 * what layout() makes of the log.
 */
#include "WriteSetup.h"

#include "MemoryRequests.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

namespace writesetup {

void prepareTransmitter(qrtsim::TransmitterSimulator &sim)
{
    sim.loadMemory(273, memreq::hex("0DE4"));
    // Four singles fill 36 to 51: a read at 36 starts at 1000 and 9000, one at 44 at 4 and 20.
    sim.loadMemory(36, memreq::singles({1000, 9000, 4, 20}));
}

bool fillTab()
{
    // The chain stops at the first entry that is not taken, leaving the later fields untouched.
    TForm1 *f = Form1;
    return op::Pick(f->Vstup, QStringLiteral("reostat")) && op::Pick(f->PripCidl, QStringLiteral("čtyřvodičově"))
           && op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")) && MainWindowFixture::activate(f)
           && op::Pick(f->Chybproud, QStringLiteral("podproud")) && op::Enter(f->Pocatek, QStringLiteral("100"))
           && op::Enter(f->Konec, QStringLiteral("300")) && op::Enter(f->Tlumeni, QStringLiteral("2"));
}

QStringList requests(bool withNote)
{
    // These 20 requests come first in both cases; the whole list has 22 without the note and 25
    // with it.
    const QStringList opening = {"R 273", "R 36", "R 44", "W 52", "W 96", "W 100", "W 0", "W 24",
                                 "W 109", "W 448", "W 448", "W 606", "W 108", "W 400", "W 355", "W 340",
                                 "W 355", "W 354", "W 363", "W 408"};
    const QStringList note = {"W 512", "W 532", "W 552"};
    const QStringList commands = {"F 74", "F 44"};
    return opening + (withNote ? note : QStringList()) + commands;
}

QStringList layout(const QList<QByteArray> &frames)
{
    QStringList out;
    // Drops the data or count: "W 127 04" becomes "W 127", while "F 74" stays whole.
    for (const QString &r : memreq::decode(frames))
        out << r.section(QLatin1Char(' '), 0, 1);
    return out;
}

} // namespace writesetup
