#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"

using namespace writetest;

// A configuration write whose request fails from the fault current on: the
// stop at the first failed request, what stays in the transmitter, the
// clean-up.
class TestConfigurationWriteStopsLate : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void stopsAtFailedRequest_data() { addStopRows({{"fault current", 19}, {"header block", 21}, {"note", 28},
                                                 {"command 0x74", 30}, {"command 0x44", 31}}); }
    void stopsAtFailedRequest()
    {
        QFETCH(int, failing);
        QFETCH(memreq::Failure, how);
        verifyStopAt(failing, how);
    }
};

QTEST_MAIN(TestConfigurationWriteStopsLate)
#include "tst_configuration_write_stops_late.moc"
