#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"

using namespace writetest;

// A configuration write whose request fails: the stop at the first failed
// request, what stays in the transmitter, the clean-up. Before the fault
// current and from it on, as two parts that can run side by side.
class TestConfigurationWriteStops : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void stopsBeforeFaultCurrent_data() { addStopRows({{"type read", 1}, {"calibration read", 2}, {"damping", 5},
                                                    {"over-range limits", 11}, {"polynomial", 13}}); }
    void stopsBeforeFaultCurrent() { verifyFetchedStop(); }

    void stopsFromFaultCurrent_data() { addStopRows({{"fault current", 19}, {"header block", 21}, {"note", 28},
                                                  {"command 0x74", 30}, {"command 0x44", 31}}); }
    void stopsFromFaultCurrent() { verifyFetchedStop(); }

    // A note write that fails leaves part of the new note over the old one;
    // the next write sends the whole note again.
    void failedNoteSentAgain()
    {
        t->sim.loadMemory(512, QByteArray(60, 'x'));
        fill(cfgentry::entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3"));
        t->sim.clearRequests();
        memreq::atRequest(t->sim, 28, [this] { t->sim.setSilent(true); });
        write();
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(memreq::Failure::NoAnswer)});
        QCOMPARE(memory(512, 60), QByteArray("Kotel 3").leftJustified(20, ' ') + QByteArray(40, 'x'));

        t->sim.setSilent(false);
        write();
        QCOMPARE(t->boxes.messages(), QStringList());
        QVERIFY(layout().contains(QStringLiteral("W 532")));
        QCOMPARE(memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));
        QCOMPARE(PoznZmenena, Byte(0));
    }

private:
    void verifyFetchedStop()
    {
        QFETCH(int, failing);
        QFETCH(memreq::Failure, how);
        verifyStopAt(failing, how);
    }
};

QTEST_MAIN(TestConfigurationWriteStops)
#include "tst_configuration_write_stops.moc"
