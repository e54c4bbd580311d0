#include <functional>
#include <memory>

#include <QApplication>
#include <QLocale>
#include <QMap>
#include <QRadioButton>
#include <QTest>

#include "ConfigurationEntry.h"
#include "MemoryRequests.h"
#include "StoredConfiguration.h"
#include "TransmitterSimulator.h"
#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "platform/Widgets.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/NoteState.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

namespace {

// What the operator tries inside a reply wait, and on which configuration.
struct Attempt {
    const char *name;
    bool fromFile;
    std::function<bool()> act; // true when the window took the input
};

bool choosePort2()
{
    const QList<QRadioButton *> ports = Form1->SEtCom->findChildren<QRadioButton *>();
    const int before = Form1->SEtCom->ItemIndex();
    ports.at(1)->click();
    return Form1->SEtCom->ItemIndex() != before;
}

bool acceptTable()
{
    const QString before = Form1->EditUzPozn->Text();
    Form4->OK->click();
    return Form1->EditUzPozn->Text() != before;
}

const Attempt Attempts[] = {
    {"fault current picked", false, [] { return op::Pick(Form1->Chybproud, QStringLiteral("vyřazen")); }},
    {"note typed", false, [] { return op::Type(Form1->EditUzPozn, QStringLiteral("Jiná poznámka")); }},
    {"damping typed", false, [] { return op::Type(Form1->Tlumeni, QStringLiteral("7")); }},
    {"port chosen", false, choosePort2},
    {"slave address typed", false, [] {
         // The communication tab is not shown: the keys go to the field itself.
         const QString before = Form1->EdModbAddr->Text();
         QTest::keyClicks(Form1->EdModbAddr, QStringLiteral("5"));
         return Form1->EdModbAddr->Text() != before;
     }},
    {"table window accepted", true, acceptTable},
};

// What the configuration tab and the port choice show.
QStringList entries()
{
    return {Form1->Vstup->Text(),   Form1->PripCidl->Text(), Form1->Linearizace->Text(), Form1->Pocatek->Text(),
            Form1->Konec->Text(),   Form1->Tlumeni->Text(),  Form1->Chybproud->Text(),   Form1->EditUzPozn->Text(),
            Form1->Edit1->Text(),   Form1->EdModbAddr->Text(), QString::number(Form1->SEtCom->ItemIndex())};
}

// Each control's own enabled state, as the program has set it.
QMap<QString, bool> ownEnabled()
{
    QMap<QString, bool> out;
    for (const QWidget *w : Form1->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            out.insert(w->objectName(), !w->testAttribute(Qt::WA_ForceDisabled));
    return out;
}

struct Outcome {
    QList<QByteArray> requests;
    QByteArray memory;
    QStringList boxes;
    QStringList entries;
    Byte noteEdited = 0;
};

} // namespace

// While a configuration write or read runs, what it works on takes no input:
// the write sends, and the read shows, the same as without the operator's
// attempt. Afterwards the controls take input again, as they were.
class TestEntriesBlocked : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    bool start(bool fromFile)
    {
        t.reset();  // one program at a time: its windows are global
        t = std::make_unique<SimulatedTransmitter>();
        if (!t->isReady())
            return false;
        cfgentry::prepareTransmitter(t->sim);
        stored::load(t->sim, Stored{});
        cfgentry::Entry e = fromFile
                                ? cfgentry::entry("Pt100/3850", "třívodičově", "ze souboru", "0", "100", "Kotel 3")
                                : cfgentry::entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        e.fault = QStringLiteral("nadproud");
        cfgentry::fill(e, t->boxes);
        // Offscreen, the activations of the closed lists arrive late: the
        // main window takes them back before the operation starts.
        QCoreApplication::processEvents();
        Form1->activateWindow();
        if (QTest::currentTestFailed() || !QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }))
            return false;
        t->sim.clearRequests();
        t->boxes.clear();
        return true;
    }

    // Clicks the button on a fresh program; `during` runs inside the reply
    // wait of the request with the given number.
    Outcome run(const char *button, bool fromFile, int at, const std::function<void()> &during = {})
    {
        if (!start(fromFile))
            return {};
        int count = 0;
        const QMetaObject::Connection watching =
            connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&] {
                if (++count == at && during)
                    during();
            });
        QTest::mouseClick(Form1->findChild<TButton *>(button), Qt::LeftButton);
        disconnect(watching);
        QStringList boxes;
        for (const BoxRecorder::Entry &e : t->boxes.entries)
            boxes << QStringLiteral("%1 %2").arg(int(e.kind)).arg(e.text);
        return {t->sim.requests(), t->sim.memory(0, qrtsim::TransmitterSimulator::MemorySize), boxes, entries(),
                PoznZmenena};
    }

    void verifyAttemptsChangeNothing(const char *button, int at)
    {
        QMap<bool, Outcome> without;
        for (const Attempt &a : Attempts) {
            if (!without.contains(a.fromFile))
                without.insert(a.fromFile, run(button, a.fromFile, at));
            const Outcome expected = without.value(a.fromFile);
            QVERIFY(!expected.requests.isEmpty());
            bool taken = true;
            const Outcome got = run(button, a.fromFile, at, [&] { taken = a.act(); });
            QVERIFY2(got.requests == expected.requests, a.name);
            QVERIFY2(got.memory == expected.memory, a.name);
            QCOMPARE(got.boxes, expected.boxes);
            QCOMPARE(got.entries, expected.entries);
            QCOMPARE(got.noteEdited, expected.noteEdited);
            QVERIFY2(!taken, a.name);
            // Once the operation has ended, the window takes the input.
            QVERIFY(MainWindowFixture::activate(Form1));
            QVERIFY2(a.act(), a.name);
        }
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { t.reset(); }

    // Inside the calibration read, before any block is written.
    void writeSendsWhatWasConfirmed() { verifyAttemptsChangeNothing("Poslat", 2); }
    // Inside the damping read, after the header has been shown.
    void readShowsWhatWasRead() { verifyAttemptsChangeNothing("Precist", 2); }

    // Meanwhile the two tabs and the table window's OK are disabled, the
    // measurement tab is not. The write gives every control back the enabled
    // state it had; the measurement buttons are enabled by the write itself.
    void enabledStatesComeBack()
    {
        QVERIFY(start(false));
        QMap<QString, bool> before = ownEnabled();
        QList<bool> meanwhile;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [&] {
            if (meanwhile.isEmpty())
                meanwhile << Form1->Chybproud->isEnabled() << Form1->SEtCom->isEnabled() << Form4->OK->isEnabled()
                          << Form1->ZoZmHodn->isEnabled();
        });
        QTest::mouseClick(Form1->Poslat, Qt::LeftButton);
        QCOMPARE(meanwhile, (QList<bool>{false, false, false, true}));
        for (const char *name : {"Button2", "Start_Mer", "Stop_mer"})
            before[QString::fromUtf8(name)] = true;
        QCOMPARE(ownEnabled(), before);
        QVERIFY(Form1->TabSheet1->isEnabled() && Form1->TabSheet5->isEnabled() && Form4->OK->isEnabled());
    }

    // A field that holds the focus when the controls are blocked is not left,
    // also when the operator turns to another window and back meanwhile: its
    // exit check runs when the operator leaves it, not because of the
    // blocking.
    void blockingRunsNoExit()
    {
        QVERIFY(start(false));
        QVERIFY(op::Type(Form1->Pocatek, QStringLiteral("-210")));
        QWidget other;
        other.show();
        memreq::atRequest(t->sim, 3, [&] {
            QVERIFY(MainWindowFixture::activate(&other));
            Form1->activateWindow();
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
        });
        Form1->Poslat->click();
        // The write's own check of the range, and its question.
        const QString outside = QStringLiteral("Dolní hodnota rozsahu musí být v intervalu -200.000 až 850.000 °C");
        QCOMPARE(t->boxes.messages(), QStringList{outside});
        QCOMPARE(t->boxes.entries.size(), 2);
        QCOMPARE(cfgentry::layout(t->sim.requests()).last(), QStringLiteral("F 44"));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == Form1->Pocatek);

        t->boxes.clear();
        op::ClickInto(Form1->Konec);
        QCOMPARE(t->boxes.messages(), QStringList{outside});
    }
};

QTEST_MAIN(TestEntriesBlocked)
#include "tst_entries_blocked.moc"
