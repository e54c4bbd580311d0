/*
 * Runs each test once per decimal separator, on a new program and simulator, with a sensor picked
 * for which both correction buttons are visible. A test puts a text into a field, starts the
 * button through click() or fireWithText(), and compares the message boxes and the requests. Both
 * helpers clear those records just before they start the button, so a test sees only what its last
 * action caused. They differ in the way to the button: the mouse makes the field lose the focus
 * first, the emitted signal does not.
 */
#include <memory>

#include <QApplication>
#include <QProgressBar>
#include <QTest>

#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "shared/ConfigState.h"
#include "support/SeparatorLocales.h"
#include "support/SimulatedTransmitter.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

using memreq::Failure;

namespace {

const QString EmptyPv = QStringLiteral("Je nutno vyplnit hodnotu korekce PV.");
const QString EmptyParasitic = QStringLiteral("Je nutno vyplnit hodnotu parazitniho odporu.");
// Shared by both fields: a wrong text in the parasitic resistance is reported with the same words.
const QString NotANumber = QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu.");
const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");
const QString Command44 = QStringLiteral("F 44");

} // namespace

// The two correction buttons of a resistance thermometer against the
// simulated transmitter, under both decimal separators: the PV correction
// written to 116 and followed by the command 0x44, the parasitic resistance
// taken over with the command alone, and what stops each of them.
class TestCorrections : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    QStringList requests() const { return memreq::decode(t->sim.requests()); }
    bool portOpen() const { return Form2->CommPortDriver->IsPortOpen(); }

    void click(QWidget *button)
    {
        t->boxes.clear();
        t->sim.clearRequests();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A text the field's exit check has not seen (put in by the program),
    // and the button fired from the keyboard: only the button's own run of
    // the check sees it.
    void fireWithText(TButton *button, TEdit *field, const QString &text)
    {
        field->SetText(text);
        t->boxes.clear();
        t->sim.clearRequests();
        // Emitting the signal moves no focus, so the field is not left before the button's handler
        // runs.
        emit button->Click();
    }

private slots:
    // A data table for initTestCase() is global in Qt Test: the test functions are repeated for
    // each of its rows.
    void initTestCase_data() { addSeparatorLocales(); }
    void cleanupTestCase() { restoreLocale(); }

    void init()
    {
        // Comes before the program is built, so that its windows already start under this
        // separator.
        applySeparatorLocale();
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        QVERIFY(op::Pick(Form1->Linearizace, QStringLiteral("interní")));
        QVERIFY(Form1->Button8->isVisible() && Form1->Button1->isVisible());
    }

    // Ends the program before the next init(). make_unique() builds the new object before the old
    // one is released, so without this two programs would exist at once and share the global
    // windows.
    void cleanup() { t.reset(); }

    void pvCorrection_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // The bytes are the single with its lowest byte first: 0.5 is 0x3F000000 and is stored as
        // 00 00 00 3F. The point and the comma have to give the same bytes under either separator.
        QTest::newRow("0.5") << "0.5" << memreq::hex("0000003F");
        QTest::newRow("0,5") << "0,5" << memreq::hex("0000003F");
        QTest::newRow("0.1") << "0.1" << memreq::hex("CDCCCC3D");
        QTest::newRow("-2.25") << "-2.25" << memreq::hex("000010C0");
        // The upper end of what can be written; pvBeyondSingle() takes a value past it.
        QTest::newRow("largest single") << "3.4028235e38" << memreq::hex("FFFF7F7F");
    }

    void pvCorrection()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        // Any value that the bar would not reach by itself will do; the check at the end shows
        // that a correction leaves the bar alone.
        Form1->Prenos->setValue(40);
        QVERIFY(op::Type(Form1->korekcePV, typed));
        click(Form1->Button8);

        QCOMPARE(requests(), (QStringList{memreq::write(116, stored), Command44}));
        // The raw frame: 0x0074 is the address 116, high byte first, and 04 the number of data
        // bytes. The value follows with its low byte first, then the CRC.
        QCOMPARE(t->sim.requests().first(),
                 qrtsim::TransmitterSimulator::withCrc(memreq::hex("0143007404") + stored));
        QCOMPARE(t->sim.memory(116, 4), stored);
        QVERIFY(t->boxes.entries.isEmpty());
        // The port stays open for the next request; nothing else changes.
        QVERIFY(portOpen());
        QCOMPARE(Form1->Prenos->value(), 40);
        QVERIFY(Form1->Button8->isEnabled());
    }

    void emptyField_data()
    {
        // Buttons and fields are given by object name, because Qt Test calls the data function
        // before init() has built the windows.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("PV correction") << "Button8" << "korekcePV" << EmptyPv;
        QTest::newRow("parasitic resistance") << "Button1" << "KorParR" << EmptyParasitic;
    }

    void emptyField()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, message);
        auto *edit = Form1->findChild<TEdit *>(field);
        QVERIFY(op::Enter(edit, QString()));
        click(Form1->findChild<QWidget *>(button));
        QCOMPARE(t->boxes.messages(), QStringList{message});
        // The operator is taken back to the field that has to be filled in.
        QVERIFY(edit->hasFocus());
        QVERIFY(t->sim.requests().isEmpty());
    }

    // The check reports the text and empties the field; the correction held
    // before is written.
    void pvNotANumber()
    {
        QVERIFY(op::Type(Form1->korekcePV, QStringLiteral("0.5")));
        // Leaves 0.5 as the correction held by the program. fireWithText() then clears these
        // requests, so the write compared at the end is the second one.
        click(Form1->Button8);
        fireWithText(Form1->Button8, Form1->korekcePV, QStringLiteral("abc"));
        QCOMPARE(t->boxes.messages(), QStringList{NotANumber});
        QVERIFY(Form1->korekcePV->Text().isEmpty());
        QCOMPARE(requests(), (QStringList{memreq::write(116, memreq::hex("0000003F")), Command44}));
    }

    // Typed and clicked: the field's exit check reports it, and its box takes
    // the click away.
    void pvTypedNotANumber()
    {
        QVERIFY(op::Type(Form1->korekcePV, QStringLiteral("abc")));
        click(Form1->Button8);
        QCOMPARE(t->boxes.messages(), QStringList{NotANumber});
        QVERIFY(Form1->korekcePV->Text().isEmpty());
        QVERIFY(t->sim.requests().isEmpty());
    }

    void pvBeyondSingle()
    {
        // 1e39 is a valid number, so the text check lets it pass, but the largest single is about
        // 3.4e38. The write is stopped before its first request, and the command is not sent
        // either.
        QVERIFY(op::Type(Form1->korekcePV, QStringLiteral("1e39")));
        click(Form1->Button8);
        QCOMPARE(t->boxes.messages(), QStringList{NotFinite});
        QVERIFY(t->sim.requests().isEmpty());
    }

    void pvWriteFails_data()
    {
        QTest::addColumn<Failure>("how");
        QTest::newRow("no answer") << Failure::NoAnswer;
        QTest::newRow("refused") << Failure::Refused;
    }

    // No command after a write that failed.
    void pvWriteFails()
    {
        QFETCH(Failure, how);
        QVERIFY(op::Type(Form1->korekcePV, QStringLiteral("0.5")));
        memreq::failRequest(t->sim, 1, how);
        click(Form1->Button8);
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
        // Repeated tries are counted as separate requests, so the expected number depends on the
        // kind of failure.
        QCOMPARE(t->sim.requests().size(), memreq::triesOf(how));
        QVERIFY(!requests().contains(Command44));
    }

    void parasiticResistance()
    {
        Form1->Prenos->setValue(40);
        QVERIFY(op::Type(Form1->KorParR, QStringLiteral("2.5")));
        click(Form1->Button1);
        // The command is the only frame: the 2.5 itself is not sent, the program keeps it in
        // KorParRHod.
        QCOMPARE(t->sim.requests(), QList<QByteArray>{qrtsim::TransmitterSimulator::withCrc(memreq::hex("014400000001"))});
        QCOMPARE(KorParRHod, 2.5f);
        QVERIFY(t->boxes.entries.isEmpty());
        QVERIFY(portOpen());
        QCOMPARE(Form1->Prenos->value(), 40);
        QVERIFY(Form1->Button1->isEnabled());
    }

    void parasiticNotANumber()
    {
        fireWithText(Form1->Button1, Form1->KorParR, QStringLiteral("x"));
        QCOMPARE(t->boxes.messages(), QStringList{NotANumber});
        QVERIFY(Form1->KorParR->Text().isEmpty());
        // The wrong text is reported and removed, yet the button goes on and sends its command.
        QCOMPARE(requests(), QStringList{Command44});
    }
};

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
