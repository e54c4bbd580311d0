#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"

using namespace writetest;

// A configuration write whose request fails before the header: the stop at
// the first failed request, what stays in the transmitter, the clean-up.
class TestConfigurationWriteStopsEarly : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void stopsAtFailedRequest_data() { addStopRows({{"type read", 1}, {"calibration read", 2}, {"damping", 5},
                                                 {"over-range limits", 11}, {"polynomial", 13}}); }
    void stopsAtFailedRequest()
    {
        QFETCH(int, failing);
        QFETCH(memreq::Failure, how);
        verifyStopAt(failing, how);
    }
};

QTEST_MAIN(TestConfigurationWriteStopsEarly)
#include "tst_configuration_write_stops_early.moc"
