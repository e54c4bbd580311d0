/*
 * Runs one full configuration write for each pairing of a request number with a kind of failure,
 * and compares what went on the line with the complete sequence cut at that request. The data
 * method pairs ten positions with two failures, and the test method fills the form, arms the
 * failure, writes, then checks the log, memory, message and progress. The request numbers hold
 * only for this entry, whose internal linearization and note bring in the polynomial and note
 * blocks.
 */
#include <QApplication>
#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"
#include "curves/LeastSquares.h"
#include "curves/TableWindow.h"
#include "platform/Widgets.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/PointsTable.h"
#include "transmitter/NoteState.h"
#include "transmitter/RangeValuesState.h"

using namespace writetest;
using memreq::Failure;

// A configuration write whose request fails: the stop at the first failed
// request, what stays in the transmitter, and the clean-up.
class TestConfigurationWriteFailures : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // A request that fails ends the write there; what went before stays.
    void stopsAtFailedRequest_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        const QList<QPair<const char *, int>> points = {
            {"type read", 1}, {"calibration read", 2}, {"damping", 5}, {"over-range limits", 11},
            {"polynomial", 13}, {"fault current", 19}, {"header block", 21}, {"note", 28},
            {"command 0x74", 30}, {"command 0x44", 31}};
        for (const auto &p : points) {
            QTest::addRow("%s, no answer", p.first) << p.second << Failure::NoAnswer;
            QTest::addRow("%s, refused", p.first) << p.second << Failure::Refused;
        }
    }

    void stopsAtFailedRequest()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        const Entry e = entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        const QStringList all = Opening + RangeBlocks + polynomial(4) + SwitchAndFault + Header
                                + NoteBlocks + Commands;
        fill(e);
        // Emptied after the filling, so that the log compared below holds the requests of this
        // write alone.
        t->sim.clearRequests();
        memreq::failRequest(t->sim, failing, how);
        write();

        QStringList expected = all.mid(0, failing);
        // The cut list already holds the first try, so the count starts at 1. With three tries at
        // request 5 the log would be five entries and two more copies of the fifth.
        for (int k = 1; k < memreq::triesOf(how); ++k)
            expected << all.at(failing - 1);
        QCOMPARE(layout(), expected);
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
        // The damping at 96 is request 5: later failures find it stored, earlier ones find the
        // initial zeros. The row that fails at 5 itself is left out of both checks.
        if (failing > 5)
            QCOMPARE(memory(96, 4), memreq::single(2));
        if (failing < 5)
            QCOMPARE(memory(96, 4), QByteArray(4, '\0'));
        // The note counts as written once it was attempted.
        QCOMPARE(PoznZmenena, Byte(failing >= 27 ? 0 : 1));
        QVERIFY(measurementDisabled());
        QVERIFY(Form1->Prenos->value() < 100);
        verifyCleanedUp();
    }
};

QTEST_MAIN(TestConfigurationWriteFailures)
#include "tst_configuration_write_failures.moc"
