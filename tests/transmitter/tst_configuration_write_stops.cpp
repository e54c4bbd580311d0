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
