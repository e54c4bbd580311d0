#include <functional>
#include <memory>

#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "ConfigurationEntry.h"
#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/MeasurementState.h"
#include "transmitter/NoteState.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

using memreq::Failure;

namespace {

const QString NoAnswer = QStringLiteral("No answer from transmitter !");

// The requests of the write that start() prepares, without the note blocks
// and with them.
QStringList rheostatWrite(bool withNote)
{
    using namespace cfgentry;
    return Opening + RangeBlocks + SwitchAndFault + Header + (withNote ? NoteBlocks : QStringList()) + Commands;
}

const QByteArray StoredNote = QByteArray("Kotel 2").leftJustified(60, ' ');

// The operations that are clicked into: their button, and the request in
// whose reply wait the click falls.
struct Operation {
    const char *name;
    const char *button;
    int at;
};
const Operation Operations[] = {
    {"write", "Poslat", 2}, {"read", "Precist", 2}, {"note write", "Uloz_Pozn", 2}, {"measurement", "Button2", 1}};

// The buttons whose operations talk to the transmitter.
const QStringList TransferButtons = {
    "Poslat", "Precist", "Uloz_Pozn", "Prec_Pozn", "Button2", "Start_Mer", "Button8",
    "Button1", "ButRdModbAddr", "ButWrModbAddr", "ButRdComPar", "ButWrBdRate", "ButWrPar",
};

TButton *button(const QString &name)
{
    return Form1->findChild<TButton *>(name);
}

// Everything a handler could change: each control of the main window with
// its state, the module flags the operations set, the port and the timer.
QStringList windowState()
{
    QStringList out;
    for (const QWidget *w : Form1->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        QString shown = QStringLiteral("%1 %2%3 ").arg(w->objectName()).arg(w->isEnabled()).arg(IsShown(w));
        if (const auto *edit = qobject_cast<const TEdit *>(w))
            shown += edit->Text();
        else if (const auto *box = qobject_cast<const TComboBox *>(w))
            shown += box->Text() + QLatin1Char('#') + QString::number(box->ItemIndex());
        else if (const auto *bar = qobject_cast<const QProgressBar *>(w))
            shown += QString::number(bar->value());
        else if (const auto *label = qobject_cast<const QLabel *>(w))
            shown += label->text();
        out << shown;
    }
    out << QStringLiteral("corrections %1 %2").arg(double(KorekcePVHod)).arg(double(KorParRHod));
    out << QStringLiteral("flags %1 %2 %3 %4 %5 %6 %7 %8 %9")
               .arg(int(PoznZmenena))
               .arg(int(UkazPrenos))
               .arg(UzivPoznamka)
               .arg(int(ModbAddr))
               .arg(int(ForceDefaultComm))
               .arg(int(TikMereni))
               .arg(int(StopMereni))
               .arg(BeziciMereni)
               .arg(int(ChybaVyplneni));
    out << QStringLiteral("port %1 timer %2")
               .arg(Form2->CommPortDriver->IsPortOpen())
               .arg(Form1->Timer3->isActive());
    return out;
}

QStringList boxTexts(const BoxRecorder &boxes)
{
    QStringList out;
    for (const BoxRecorder::Entry &e : boxes.entries)
        out << QStringLiteral("%1 %2").arg(int(e.kind)).arg(e.text);
    return out;
}

// How an operation ended: what reached the transmitter, what it holds, what
// was said, and the window.
struct Outcome {
    QList<QByteArray> requests;
    QByteArray memory;
    QStringList boxes;
    QStringList state;
};

} // namespace

// A click on an operation that talks to the transmitter, made while another
// operation's request waits for its reply, is dropped: no box, no request, no
// field, flag, progress bar or port changed, and the running operation ends
// exactly as without the click. The measurement tick is dropped the same way
// and comes again at the next one. Outside a reply wait the handlers nest as
// before. A note read that fails gives the note field back as it was.
// CTest runs the test functions in the parts that CMakeLists.txt names: a new
// one goes into one of them.
class TestOverlappingClicks : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    // Each operation's outcome without a click, made once.
    QMap<QString, Outcome> unclicked;

    // The transmitter and the window as every operation here finds them: a
    // configuration stored and one on the tab, a note typed, a value shown,
    // every transfer button usable.
    bool start()
    {
        t.reset();  // one program at a time: its windows are global
        t = std::make_unique<SimulatedTransmitter>();
        if (!t->isReady())
            return false;
        cfgentry::prepareTransmitter(t->sim);
        t->sim.loadMemory(400, memreq::hex("01010503"));
        t->sim.loadMemory(96, memreq::single(2.5f));
        t->sim.loadMemory(408, memreq::hex("20090901"));
        t->sim.loadMemory(60, memreq::singles({0, 100}));
        t->sim.loadMemory(512, StoredNote);
        t->sim.setMeasuredValue(21.5f);
        cfgentry::fill(cfgentry::entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300"), t->boxes);
        if (QTest::currentTestFailed() || !op::Type(Form1->EditUzPozn, QStringLiteral("Kotel 3")))
            return false;
        Form1->ZoZmHodn->SetText(QStringLiteral("12.5"));
        // Typed, not yet left: the corrections' exit checks would convert them.
        Form1->korekcePV->SetText(QStringLiteral("0,5"));
        Form1->KorParR->SetText(QStringLiteral("0,25"));
        for (const QString &name : TransferButtons)
            button(name)->setEnabled(true);
        Form1->Stop_mer->setEnabled(true);
        t->sim.clearRequests();
        t->boxes.clear();
        return true;
    }

    Outcome outcome() const
    {
        return {t->sim.requests(), t->sim.memory(0, qrtsim::TransmitterSimulator::MemorySize), boxTexts(t->boxes),
                windowState()};
    }

    // Runs the operation on a fresh program; `during` runs inside the reply
    // wait of each of its requests, with the request's number (1-based).
    Outcome run(const QString &running, const std::function<void(int)> &during = {})
    {
        if (!start())
            return {};
        int count = 0;
        const QMetaObject::Connection watching = connect(
            &t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&] {
                if (during)
                    during(++count);
            });
        button(running)->click();
        disconnect(watching);
        return outcome();
    }

    const Outcome &withoutClick(const QString &running)
    {
        if (!unclicked.contains(running))
            unclicked.insert(running, run(running));
        return unclicked[running];
    }

    static void addClickRows(bool write)
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("clicked");
        for (const Operation &o : Operations)
            if ((QByteArray(o.button) == "Poslat") == write)
                for (const QString &clicked : TransferButtons)
                    QTest::addRow("%s, %s", o.name, qPrintable(clicked)) << QString(o.button) << o.at << clicked;
    }

    void verifyClickInsideReplyWait()
    {
        QFETCH(QString, running);
        QFETCH(int, at);
        QFETCH(QString, clicked);
        const Outcome expected = withoutClick(running);
        QVERIFY(!expected.requests.isEmpty());

        QStringList before, after;
        bool waiting = false;
        const Outcome got = run(running, [&](int request) {
            if (request != at)
                return;
            waiting = RequestPending();
            before = windowState();
            // A nested continuous measurement would never end by itself.
            QTimer::singleShot(5000, Form1, [] {
                if (BeziciMereni > 0)
                    Form1->Stop_mer->click();
            });
            button(clicked)->click();
            after = windowState();
        });

        QVERIFY(waiting);
        QCOMPARE(after, before);
        QCOMPARE(cfgentry::layout(got.requests), cfgentry::layout(expected.requests));
        QCOMPARE(got.requests, expected.requests);
        QCOMPARE(got.memory, expected.memory);
        QCOMPARE(got.boxes, expected.boxes);
        QCOMPARE(got.state, expected.state);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void cleanup() { t.reset(); }

    // Every transfer button clicked inside a reply wait of the write, which
    // takes longest, and of the other operations, in two halves that can run
    // side by side.
    void clickInsideWrite_data() { addClickRows(true); }
    void clickInsideWrite() { verifyClickInsideReplyWait(); }
    void clickInsideOtherOperations_data() { addClickRows(false); }
    void clickInsideOtherOperations() { verifyClickInsideReplyWait(); }

    // A configuration write is the operation clicked into most: its whole
    // sequence with the click inside the type read.
    void writeEndsAsWithoutClick()
    {
        const Outcome got = run(QStringLiteral("Poslat"), [](int request) {
            if (request == 1)
                Form1->Prec_Pozn->click();
        });
        QCOMPARE(cfgentry::layout(got.requests), rheostatWrite(true));
        QCOMPARE(t->sim.memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));
        QCOMPARE(got.boxes.size(), 1);
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("Kotel 3"));
        QCOMPARE(Form1->Prenos->value(), 100);
        QVERIFY(!Form2->CommPortDriver->IsPortOpen());
    }

    // The link's three tries with the transmitter silent: a "Start měření"
    // in each of their waits starts no loop, and the value stays shown.
    void nestedStartWithTransmitterSilent()
    {
        QVERIFY(start());
        t->sim.setSilent(true);
        Form1->ZoZmHodn->SetText(QStringLiteral("21.5"));
        QList<QString> shown;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&] {
            Form1->Start_Mer->click();
            shown << Form1->ZoZmHodn->Text();
        });
        // Each nested continuous measurement would run until stopped.
        QTimer watchdog;
        watchdog.callOnTimeout([] {
            if (BeziciMereni > 0)
                Form1->Stop_mer->click();
        });
        watchdog.start(3000);

        Form1->Uloz_Pozn->click();

        QCOMPARE(shown, (QList<QString>{"21.5", "21.5", "21.5"}));
        QCOMPARE(t->sim.requests().size(), 3);
        QCOMPARE(t->boxes.messages(), QStringList{NoAnswer});
        QCOMPARE(Form1->ZoZmHodn->Text(), QStringLiteral("21.5"));
        QCOMPARE(BeziciMereni, 0);
        QCOMPARE(StopMereni, Byte(0));
        QVERIFY(!Form1->Timer3->isActive());
    }

    // Ticks that fall inside a reply wait are dropped; the next tick after it
    // is taken.
    void tickInsideReplyWait()
    {
        QVERIFY(start());
        t->sim.setReplyDelay(100);
        Form1->Timer3->setInterval(1);
        Form1->Timer3->start();

        Form1->Uloz_Pozn->click();

        QCOMPARE(t->sim.memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));
        QCOMPARE(TikMereni, Byte(0));
        QTRY_COMPARE(TikMereni, Byte(1));
        Form1->Timer3->stop();
    }

    // "Uložit" of the note between two measurements of the continuous loop
    // runs, and the loop measures on once the note is written.
    void continuousMeasurementWhileNoteWritten()
    {
        QVERIFY(start());
        QStringList shownMeanwhile;
        int measurements = 0;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&](const QByteArray &frame) {
            if (Byte(frame[1]) != 0x41) {
                shownMeanwhile << Form1->ZoZmHodn->Text();
                return;
            }
            if (++measurements == 2)
                Form1->Stop_mer->click();
        });
        // Clicked when the first value is shown: it runs in the loop's wait.
        connect(Form1->ZoZmHodn, &TEdit::Change, Form1, [&] {
            if (measurements == 1 && !Form1->ZoZmHodn->Text().isEmpty())
                QTimer::singleShot(0, Form1, [] { Form1->Uloz_Pozn->click(); });
        });

        Form1->Start_Mer->click();

        QCOMPARE(memreq::decode(t->sim.requests()),
                 (QStringList{"F 41", memreq::write(512, "Kotel 3" + QByteArray(13, ' ')),
                              memreq::write(532, QByteArray(20, ' ')), memreq::write(552, QByteArray(20, ' ')),
                              "F 41"}));
        QCOMPARE(t->sim.memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));
        QCOMPARE(shownMeanwhile, (QStringList{"21.5", "21.5", "21.5"}));
        QCOMPARE(Form1->ZoZmHodn->Text(), QStringLiteral("21.5"));
        QVERIFY(t->boxes.entries.isEmpty());
        QCOMPARE(BeziciMereni, 0);
        QVERIFY(Form1->Uloz_Pozn->isEnabled());
    }

    void failedNoteReadThenWrite_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        QTest::addColumn<bool>("typed");
        QTest::newRow("first block, no answer") << 1 << Failure::NoAnswer << false;
        QTest::newRow("third block refused") << 3 << Failure::Refused << false;
        QTest::newRow("typed, last block, no answer") << 4 << Failure::NoAnswer << true;
    }

    // What the field showed comes back with its edit mark: an untouched note
    // is not sent by the next write, a typed one is.
    void failedNoteReadThenWrite()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        QFETCH(bool, typed);
        QVERIFY(start());
        const QString shown = typed ? QStringLiteral("Kotel 3") : QStringLiteral("Kotel 2");
        if (!typed) {
            // As a configuration read and write leave it.
            Form1->EditUzPozn->SetText(shown);
            PoznZmenena = 0;
        }
        memreq::failRequest(t->sim, failing, how);

        Form1->Prec_Pozn->click();

        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
        QCOMPARE(Form1->EditUzPozn->Text(), shown);
        QCOMPARE(PoznZmenena, Byte(typed));

        t->sim.setSilent(false);
        t->sim.clearRequests();
        t->boxes.clear();
        Form1->Poslat->click();

        QCOMPARE(cfgentry::layout(t->sim.requests()), rheostatWrite(typed));
        QCOMPARE(t->sim.memory(512, 60), typed ? QByteArray("Kotel 3").leftJustified(60, ' ') : StoredNote);
        QCOMPARE(t->boxes.messages(), QStringList());
    }
};

QTEST_MAIN(TestOverlappingClicks)
#include "tst_overlapping_clicks.moc"
