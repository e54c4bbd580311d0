/*
 * Drives configuration writes into their own stopping points: a refused question, unusable input,
 * a wrong transmitter type and a field spoiled during the transfer. The tests fill the form,
 * disturb one thing, start the write and then inspect the recorded boxes and the request log.
 * Stops before the transfer must leave the log empty, while later ones must leave exactly the
 * requests up to the stop and still pass the clean-up checks.
 */
#include <QApplication>
#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"
#include "curves/TableWindow.h"
#include "transmitter/NoteState.h"

using namespace writetest;

// The configuration writes that send nothing, or stop on an error of their
// own: the refusals before anything is sent and the clean-up however the
// write ends.
class TestConfigurationWriteRefusals : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void answerNo()
    {
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100"));
        // The answer is queued before the write starts, because the question comes up while the
        // write is running.
        t->boxes.confirmAnswers.enqueue(false);
        write();
        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, Question);
        verifyNothingSent();
    }

    // Refusals before the question: nothing is asked, nothing is sent.
    void refusedBeforeAsking_data()
    {
        QTest::addColumn<Entry>("e");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");

        const Entry pt100 = entry("Pt100/3850", "třívodičově", "interní", "0", "100");
        QTest::newRow("missing end") << pt100 << "Konec" << "Není zadána horní mez rozsahu";
        QTest::newRow("empty parasitic resistance")
            << pt100 << "KorParR" << "Je nutno vyplnit hodnotu parazitniho odporu.";
        QTest::newRow("empty PV correction") << pt100 << "korekcePV" << "Je nutno vyplnit hodnotu korekce PV.";
        // These entries carry their fault in their own values, so no field is emptied afterwards
        // and the second column stays blank.
        Entry over = entry("napětí", "", "nelinearizováno", "0", "1.1");
        over.checksPass = false;
        QTest::newRow("over-range input") << over << "" << "Přebuzen vstup";
        Entry huge = pt100;
        // The largest single is about 3.4e38, so 1e39 is a readable number that the four-byte
        // format cannot hold.
        huge.damping = QStringLiteral("1e39");
        huge.checksPass = false;
        QTest::newRow("damping beyond a single") << huge << "" << NotFinite;
        // Begin and end are both 50, which leaves the fit a range of zero width.
        Entry noSpan = entry("Pt100/3850", "třívodičově", "interní", "50", "50");
        noSpan.checksPass = false;
        QTest::newRow("fit fails") << noSpan << "" << "Chyba v datech pro linearizaci.";
    }

    void refusedBeforeAsking()
    {
        QFETCH(Entry, e);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        fill(e);
        // The column holds an object name. The field is emptied only after the filling, so the one
        // missing value is the sole thing wrong with the form.
        QWidget *field = emptied.isEmpty() ? nullptr : Form1->findChild<QWidget *>(emptied);
        if (field)
            QVERIFY(op::Enter(field, QString()));
        write();

        QVERIFY(!t->boxes.messages().isEmpty());
        // Only the last message is compared, so a row may show other messages before the one that
        // ends the write.
        QCOMPARE(t->boxes.messages().last(), message);
        for (const BoxRecorder::Entry &box : t->boxes.entries)
            QVERIFY(box.kind != BoxRecorder::Kind::Confirm);
        // The focus must return to the emptied field. It may sit on a child widget inside it, so
        // an ancestor of the focused widget counts as well.
        if (field)
            QVERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        verifyNothingSent();
    }

    // The table window's other method has no writer: nothing is sent.
    void fromFileOtherMethod()
    {
        fill(entry("Pt100/3850", "třívodičově", "ze souboru", "0", "200"));
        Form4->Zpus_lin->SetText(QStringLiteral("Proložení lineárními přímkami v zadaných bodech"));
        write();
        QCOMPARE(t->boxes.messages(),
                 QStringList{QStringLiteral("Zvolený způsob linearizace nelze pro tento typ vstupu použít.")});
        verifyNothingSent();
    }

    void wrongTransmitterType()
    {
        // The type is read from 273 as the first request, so these two bytes stop the write after
        // a single read. The note is then still marked as changed.
        t->sim.loadMemory(273, bytes({0x0D, 0xE5}));
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel"));
        write();
        QCOMPARE(memreq::decode(t->sim.requests()), QStringList{memreq::read(273, 2)});
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Typ převodníku není QRTG.")});
        QCOMPARE(PoznZmenena, Byte(1));
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }

    // A field changed while the write waits for a reply: its text is no
    // number when the header reads it, and the error ends the write.
    void errorThatNothingCatches()
    {
        fill(entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300"));
        // Connected after the filling, so the first request of the write already spoils the
        // damping text. The simulator is the context object, which ends the connection together
        // with it.
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [] {
            Form1->Tlumeni->SetText(QStringLiteral("x"));
        });
        write();
        // The blocks up to the fault current still go out although the text is spoiled from the
        // first request on. No polynomial is expected, since this entry is not linearized.
        QCOMPARE(layout(), Opening + RangeBlocks + SwitchAndFault);
        QCOMPARE(t->boxes.errors().size(), 1);
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }
};

QTEST_MAIN(TestConfigurationWriteRefusals)
#include "tst_configuration_write_refusals.moc"
