/*
 * Pins down the state of the main window directly after start: branding texts and folders,
 * dialogs, timers, tabs, the starting state of the controls and their choice lists. Data-driven
 * tests use the widget's object name as the row tag and look the widget up by it. Later tests
 * switch the branding there and back, and close the window inside a running event loop. Every test
 * works on the global form pointers, which are usable once the fixture made in init() reports
 * ready.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/MainWindowFixture.h"

namespace {

// Finds the visible text by trying the widget classes in turn. A control of another class, or a
// null pointer, falls through to an empty string, so an expected "" alone doesn't prove that the
// control can hold text.
QString textOf(const QWidget *control)
{
    if (auto *box = qobject_cast<const TComboBox *>(control))
        return box->Text();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    return QString();
}

// Searches the whole widget tree below Form1, not just its direct children. The result is null
// when no widget has that name, so callers verify it before use.
QWidget *control(const char *name)
{
    return Form1->findChild<QWidget *>(QLatin1String(name));
}

// Built from the home directory of the account that runs the test, so the expected folders fit on
// any machine.
QString home(const char *path)
{
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(path);
}

// What a branding set decides, in one comparable list.
QStringList brandingState()
{
    // The order of this list is part of its contract: the branding test overwrites index 1, the
    // FIRMA text. Put new entries behind it or adjust that index.
    QStringList state{Form1->windowTitle(), Form1->FIRMA->text(),
                      QString::number(IsShown(Form1->FIRMA)), QString::number(Form1->FIRMA->isEnabled()),
                      QString::number(IsShown(Form1->Label5)), QString::number(IsShown(Form1->Image1)),
                      QString::number(Form1->Label5->isEnabled()), QString::number(Form1->Image1->isEnabled()),
                      Form1->OpenDialog1.InitialDir, Form1->OpenDialog2.InitialDir,
                      Form1->SaveDialog2.InitialDir};
    // Adds the twelve information lines Label100 to Label111, which land at indexes 11 to 22
    // behind the eleven entries above.
    for (int n = 100; n <= 111; ++n)
        state << Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text();
    return state;
}

} // namespace

// Each test function and each data row gets its own fixture from init(), so the branding clicks
// and the closed window of one test don't carry over to the next.
class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

private slots:
    void init()
    {
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }

    void cleanup() { ui.reset(); }

    void windowsExistInTheirOrder()
    {
        // Checked before anything else in this test, because the following lines dereference Form1
        // and Form4.
        QVERIFY(Form1 && Form4 && Form2);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form4->isVisible());
        QCOMPARE(Form1->size(), QSize(734, 563));
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
    }

    void defaultBrandingIsShown()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Ovládací program KOVELT - QRT"));
        QVERIFY(!IsShown(Form1->FIRMA));
        QVERIFY(!Form1->FIRMA->isEnabled());
        // One blank, not an empty string; the controls table below expects the same for FIRMA.
        QCOMPARE(Form1->FIRMA->text(), QStringLiteral(" "));
        QVERIFY(IsShown(Form1->Label5));
        QVERIFY(!Form1->Label5->text().trimmed().isEmpty());
        QVERIFY(IsShown(Form1->Image1));
        QVERIFY(!Form1->Image1->pixmap().isNull());
        // The default set leaves the first five lines empty and fills the seven from Label105 on.
        // The other two sets begin at Label100, which is why leftovers are a concern when
        // switching.
        for (int n = 100; n <= 104; ++n)
            QCOMPARE(Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text(), QString());
        // The line number is passed as the failure message, since the loop would otherwise not
        // tell which label was empty.
        for (int n = 105; n <= 111; ++n)
            QVERIFY2(!Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text().isEmpty(),
                     qPrintable(QString::number(n)));
        QCOMPARE(Form1->Label105->text(), QStringLiteral("KOVELT s.r.o."));
        QVERIFY(Form1->Label108->text().startsWith(QStringLiteral("Tel.: ")));
        QVERIFY(Form1->Label109->text().startsWith(QStringLiteral("Fax: ")));
        QCOMPARE(Form1->OpenDialog1.InitialDir, home("KOVELT_QRT/linearizace"));
        QCOMPARE(Form1->OpenDialog2.InitialDir, home("KOVELT_QRT/konfigurace"));
        QCOMPARE(Form1->SaveDialog2.InitialDir, home("KOVELT_QRT/konfigurace"));
        QCOMPARE(DelPomerHod, 1.0L);
    }

    void pointsFileDialogOpensInTheFirmsFolder()
    {
        // An empty queued answer stands for a cancelled dialog. Execute() must then return false,
        // while the request is still recorded and can be inspected.
        ui->boxes.fileAnswers.enqueue(QString());
        QVERIFY(!Form1->OpenDialog1.Execute());
        QCOMPARE(ui->boxes.fileRequests.size(), 1);
        const dialogs::FileDialogRequest &request = ui->boxes.fileRequests.first();
        QCOMPARE(request.initialDir, home("KOVELT_QRT/linearizace"));
        QCOMPARE(request.title, QStringLiteral("Linearizační soubor"));
        QCOMPARE(request.filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
    }

    void fileDialogsTimersAndBars()
    {
        // OpenDialog2 has neither a filter nor a title, unlike the other two dialogs, whose
        // filters are checked in this test and the one above.
        QCOMPARE(Form1->OpenDialog2.Filter, QString());
        QCOMPARE(Form1->OpenDialog2.Title, QString());
        QCOMPARE(Form1->SaveDialog2.Kind, dialogs::FileDialogKind::Save);
        QCOMPARE(Form1->SaveDialog2.DefaultExt, QStringLiteral("txt"));
        QCOMPARE(Form1->SaveDialog2.Filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
        // Intervals are in milliseconds. They are set at start although both timers must still be
        // idle.
        QCOMPARE(Form1->Timer1->interval(), 300);
        QCOMPARE(Form1->Timer3->interval(), 1500);
        QVERIFY(!Form1->Timer1->isActive());
        QVERIFY(!Form1->Timer3->isActive());
        for (QProgressBar *bar : {Form1->Prenos, Form1->Transfer1}) {
            QCOMPARE(bar->parentWidget(), static_cast<QWidget *>(Form1)); // seen under every tab
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 100);
            QCOMPARE(bar->value(), 0);
            QVERIFY(bar->isVisible());
        }
    }

    void tabsInTheirOrder()
    {
        QTabWidget *pages = Form1->PageControl1;
        QCOMPARE(pages->count(), 4);
        // The object names skip from TabSheet2 to TabSheet5, so a page's position can't be worked
        // out from the number in its name.
        const char *names[] = {"TabSheet1", "TabSheet2", "TabSheet5", "TabSheet6"};
        const QStringList titles{QStringLiteral("Konfigurace"), QStringLiteral("Měření"),
                                 QStringLiteral("Komunikace"), QStringLiteral("Informace")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->widget(i)->objectName(), QLatin1String(names[i]));
            QCOMPARE(pages->tabText(i), titles[i]);
        }
        QCOMPARE(pages->currentIndex(), 0);
    }

    void informationLinesStandOneBelowTheOther()
    {
        const QLabel *previous = nullptr;
        for (int n = 100; n <= 111; ++n) {
            const QLabel *line = Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(n));
            // All lines must share one parent, because the y() values compared below are relative
            // to the parent widget.
            QCOMPARE(line->parentWidget(), Form1->TabSheet6);
            if (previous) {
                // Top edge against the bottom edge of the line before: a line at y 20 with height
                // 15 requires the next one at 35 or lower. A gap is allowed, an overlap is not.
                QVERIFY(line->y() >= previous->y() + previous->height());
                QCOMPARE(line->font(), previous->font());
                QCOMPARE(line->styleSheet(), previous->styleSheet());
            }
            previous = line;
        }
        // After the loop this is Label111. Since each font was compared with the one before it,
        // testing the last line against the application font covers all twelve.
        QVERIFY(previous->font().pointSize() > QApplication::font().pointSize());
    }

    void controlsStartInTheirState_data()
    {
        // The control itself has no column: its object name is the row tag, so a failure report
        // names the control directly.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");

        struct Row {
            const char *name, *page, *kind;
            bool shown, enabled;
            const char *text; // nullptr: not compared
        };
        // These are exact class names as the meta object reports them. A control replaced by a
        // subclass with its own Q_OBJECT would fail the comparison.
        const char *L = "QLabel", *C = "TComboBox", *E = "TEdit", *B = "TButton", *F = "QFrame";
        const char *P1 = "TabSheet1", *P2 = "TabSheet2", *P5 = "TabSheet5";
        // Shown and enabled are independent of each other. Linearizace is shown but disabled with
        // an empty text, while Bevel3 is hidden but enabled. A control added to the form isn't
        // tested until it gets a row here.
        const Row rows[] = {
            {"Konfigurace", P1, L, true, true, "Konfigurace"},
            {"Label23", P1, L, true, true, "Verze 1.00"},
            {"Label5", P1, L, true, true, nullptr},
            {"Image1", P1, L, true, true, nullptr},
            {"FIRMA", P1, L, false, false, " "},
            {"KOVELT", P1, B, false, false, "KOVELT"},
            {"MALVERO", P1, B, false, false, "MALVERO"},
            {"DUBRAN", P1, B, false, false, "DUBRAN"},
            {"Label2", P1, L, true, true, "Vstup"},
            {"Vstup", P1, C, true, true, ""},
            {"Label3", P1, L, false, false, "Připojení čidla"},
            {"PripCidl", P1, C, false, false, "třívodičově"},
            {"Label15", P1, L, true, false, "Linearizace"},
            {"Linearizace", P1, C, true, false, ""},
            {"Label27", P1, L, false, false, "Soubor"},
            {"Edit1", P1, E, false, false, ""},
            {"Bevel1", P1, F, true, true, nullptr},
            {"Label4", P1, L, true, false, "Měřicí rozsah"},
            {"Label6", P1, L, true, false, "Počátek"},
            {"Label7", P1, L, true, false, "Konec"},
            {"Pocatek", P1, E, true, false, ""},
            {"Konec", P1, E, true, false, ""},
            {"Label8", P1, L, true, true, "   "},
            {"Label9", P1, L, true, true, "   "},
            {"Label16", P1, L, true, true, "Tlumení"},
            {"Tlumeni", P1, E, true, true, "0.5"},
            {"Label17", P1, L, true, true, "s"},
            {"OVzdStKon", P1, L, false, false, "Vzdálenost studeného konce termočlánku"},
            {"VzdStKon", P1, C, false, false, "interní studený konec"},
            {"Label10", P1, L, false, false, "Zeslabení přídavným děličem napětí"},
            {"DelPomer", P1, E, false, false, "1"},
            {"Label11", P1, L, false, false, "krát"},
            {"Label31", P1, L, false, false, "Snímací odpor při měř. proudu"},
            {"SnOdpor", P1, E, false, false, ""},
            {"Label32", P1, L, false, false, "Ohm"},
            {"Bevel3", P1, F, false, true, nullptr},
            {"Label18", P1, L, false, false, "Nastavení s referencí"},
            {"S_Dolmez", P1, B, false, false, "Nastavení dolní meze"},
            {"S_Hormez", P1, B, false, false, "Nastavení horní meze"},
            {"Vol_Jednotka", P1, L, false, false, "Jednotka"},
            {"VolenaJednotka", P1, C, false, false, "°C"},
            {"Pcelkodpor", P1, L, false, false, "Maximální odpor potenciometru"},
            {"CelkovyOdpor", P1, E, false, false, ""},
            {"Jcelkodpor", P1, L, false, false, "Ohm"},
            {"Label52", P1, L, true, true, "Stav při poruše čidla"},
            {"Chybproud", P1, C, true, true, "nadproud"},
            {"Bevel9", P1, F, false, false, nullptr},
            {"Label13", P1, L, false, false, "Přídavný parazitní odpor čidla"},
            {"KorParR", P1, E, false, false, "0"},
            {"Label14", P1, L, false, false, "Ohm"},
            {"Button1", P1, B, false, false, "&Provést korekci"},
            {"Bevel4", P1, F, false, false, nullptr},
            {"Label1", P1, L, false, false, "Korekce po linearizaci"},
            {"korekcePV", P1, E, false, false, "0"},
            {"Label30", P1, L, false, false, "°C"},
            {"Button8", P1, B, false, false, "&Provést korekci"},
            {"Bevel2", P1, F, false, false, nullptr},
            {"Label12", P1, L, false, false, "Konfigurace ze souboru"},
            {"Ulosoub", P1, B, false, false, "Uložit"},
            {"ctisoub", P1, B, false, false, "Přečíst"},
            {"Poslat", P1, B, true, true, "&Uložit konfiguraci do převodníku"},
            {"Precist", P1, B, true, true, "&Přečíst z převodníku"},
            {"Label43", P1, L, true, true, "Uživatelská poznámka"},
            {"EditUzPozn", P1, E, true, true, ""},
            {"Prec_Pozn", P1, B, true, true, "Přečíst"},
            {"Uloz_Pozn", P1, B, true, true, "Uložit"},
            {"Label19", P1, L, true, true, "Přenos"},
            {"ZPocPrij", P1, L, false, true, "0"},
            {"Label21", P2, L, true, true, "Hlavní měřená veličina "},
            {"Label20", P2, L, true, true, "Naměřená hodnota"},
            {"ZoZmHodn", P2, E, true, true, ""},
            {"Label26", P2, L, true, true, "  "},
            {"Button2", P2, B, true, false, "Změřit"},
            {"Bevel5", P2, F, true, true, nullptr},
            {"Label22", P2, L, true, true, "Kontinuální měření"},
            {"Start_Mer", P2, B, true, false, "Start měření"},
            {"Stop_mer", P2, B, true, false, "Stop"},
            {"Label24", P2, L, true, true, "Pozn.: Pro měření nutno přečíst data z převodníku"},
            {"Label25", P2, L, true, true, "nebo uložit data do převodníku."},
            {"SEtCom", P5, "TRadioGroup", true, true, "SetCom"},
            {"Bevel7", P5, F, true, true, nullptr},
            {"Label48", P5, L, true, true, "MODBUS adress "},
            {"Label28", P5, L, true, true, "(HEX)"},
            {"EdModbAddr", P5, E, true, true, "01"},
            {"ButRdModbAddr", P5, B, true, true, "Read Address"},
            {"ButWrModbAddr", P5, B, true, true, "Write Address"},
            {"Bevel6", P5, F, false, true, nullptr},
            {"Label90", P5, L, false, false, "BAUDE RATE"},
            {"Label94", P5, L, false, false, "PARITA"},
            {"ComboBdRate", P5, C, false, false, "9600 Bd"},
            {"ComboPar", P5, C, false, false, "bez parity"},
            {"ButRdComPar", P5, B, false, false, "Read Comm Param."},
            {"ButWrBdRate", P5, B, false, false, "Write BaudeRate"},
            {"ButWrPar", P5, B, false, false, "Write Parity"},
            {"Label29", P5, L, true, true, "Send data"},
            {"EdSendData", P5, E, true, true, ""},
            {"Label33", P5, L, true, true, "Received data"},
            {"EdRecData", P5, E, true, true, ""},
            {"Label63", P5, L, true, true, "Holding Reg"},
            {"Label64", P5, L, true, true, "Adress (DEC)"},
            {"EdAdrHoldingReg2", P5, E, true, true, "40000"},
            {"Label65", P5, L, true, true, "Input Reg"},
            {"Label66", P5, L, true, true, "Adress (DEC)"},
            {"EdAdrInputReg2", P5, E, true, true, "30000"},
            {"Prenos", "Form1", "QProgressBar", true, true, nullptr},
            {"Transfer1", "Form1", "QProgressBar", true, true, nullptr},
        };
        // Texts are decoded as UTF-8 because they hold Czech letters, while page and class names
        // are plain ASCII. A null text becomes the marker \x01, which keeps "not compared" apart
        // from an expected empty text.
        for (const Row &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.page) << QString::fromLatin1(row.kind)
                                    << row.shown << row.enabled
                                    << (row.text ? QString::fromUtf8(row.text) : QStringLiteral("\x01"));
    }

    void controlsStartInTheirState()
    {
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        const QWidget *w = control(QTest::currentDataTag());
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        const QWidget *holder = w->parentWidget();
        // Climbs from the parent upwards, so a control may sit in nested containers within its
        // page. The progress bars name Form1 as their page. If the top is reached without a match,
        // holder is null and the test fails.
        while (holder && holder->objectName() != page)
            holder = holder->parentWidget();
        QVERIFY2(holder, "on the wrong page");
        QCOMPARE(IsShown(w), shown);
        QCOMPARE(w->isEnabled(), enabled);
        // The marker from the data function means that the row sets no text, as for frames, images
        // and progress bars.
        if (text != QStringLiteral("\x01"))
            QCOMPARE(textOf(w), text);
    }

    void choiceListsStartWithTheirItems_data()
    {
        QTest::addColumn<QStringList>("items");
        // Zero-based position of the chosen item, with -1 for none. The text shown is a separate
        // matter: PripCidl starts with "třívodičově" and Chybproud with "nadproud", yet both have
        // index -1.
        QTest::addColumn<int>("index");
        QTest::newRow("Vstup") << QStringList{
            "Pt100/3850", "Pt1000/3850", "Ni100/6180", "Ni1000/6180", "reostat", "potenciometr",
            "termočlánek B", "termočlánek E", "termočlánek J", "termočlánek K", "termočlánek N",
            "termočlánek L", "termočlánek R", "termočlánek S", "termočlánek T", "napětí", "proud"} << -1;
        QTest::newRow("PripCidl") << QStringList{"třívodičově", "dvouvodičově"} << -1;
        QTest::newRow("Linearizace") << QStringList{"interní", "ze souboru"} << -1;
        QTest::newRow("VzdStKon") << QStringList{"interní studený konec", "blízký studený konec",
                                                 "vzdálený studený konec"} << -1;
        QTest::newRow("VolenaJednotka") << QStringList{"°C", "Ohm", "V", "mA", "%", "Bez jednotky"} << -1;
        QTest::newRow("Chybproud") << QStringList{"nadproud", "podproud", "vyřazen"} << -1;
        // The only list with a chosen item: index 3 is "9600 Bd", the same text the controls table
        // expects.
        QTest::newRow("ComboBdRate") << QStringList{"1200 Bd", "2400 Bd", "4800 Bd", "9600 Bd", "19200 Bd"} << 3;
        QTest::newRow("ComboPar") << QStringList{"bez parity", "lichá", "sudá"} << -1;
    }

    void choiceListsStartWithTheirItems()
    {
        QFETCH(QStringList, items);
        QFETCH(int, index);
        // The cast gives null both for a missing widget and for one of another class, so the check
        // below covers the two cases.
        const auto *box = qobject_cast<TComboBox *>(control(QTest::currentDataTag()));
        QVERIFY(box);
        // Compares content and order, so a new, renamed or moved item must be entered in the data
        // function too.
        QCOMPARE(box->Items(), items);
        QCOMPARE(box->ItemIndex(), index);
    }

    void fieldSettings()
    {
        QStringList ports;
        for (int n = 1; n <= 8; ++n)
            ports << QStringLiteral("COM%1").arg(n);
        QCOMPARE(Form1->SEtCom->Items(), ports);
        // Only the bounds 0 to 7 are checked, one position for each of the eight ports; which port
        // is selected is left open.
        QVERIFY(Form1->SEtCom->ItemIndex() >= 0 && Form1->SEtCom->ItemIndex() < 8);
        // The same 60 characters that the simulator's demo configuration reserves for the note.
        QCOMPARE(Form1->EditUzPozn->TypedLimit(), 60);
        // Masks the Tab bit alone: the field must not be reached with the Tab key, while focus by
        // mouse is not tested.
        QVERIFY(!(Form1->ZoZmHodn->focusPolicy() & Qt::TabFocus));
    }

    void applyingABrandingLeavesNothingOfTheOneBefore_data()
    {
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firmLabel");
        QTest::addColumn<QString>("topLine");
        // The firm name also selects the click handler and forms the folder name, so it has to be
        // exact. The leading blanks in the second firm label are part of the expected text.
        QTest::newRow("MALVERO") << "MALVERO" << "Ovládací program MALVERO - QRT" << "MALVERO"
                                 << "MALVERO spol. s r.o.";
        QTest::newRow("DUBRAN") << "DUBRAN" << "Ovládací program DUBRAN - ZETA" << "    DUBRAN"
                                << "DUBRAN s.r.o.";
    }

    void applyingABrandingLeavesNothingOfTheOneBefore()
    {
        QFETCH(QString, firm);
        QFETCH(QString, caption);
        QFETCH(QString, firmLabel);
        QFETCH(QString, topLine);
        // Taken before any click, so it holds the default set that the last step must restore.
        QStringList expected = brandingState();
        // Any other row ends up in the else branch, so a third branding would need a branch of its
        // own here.
        if (firm == QLatin1String("MALVERO"))
            Form1->MALVEROClick(Form1->MALVERO);
        else
            Form1->DUBRANClick(Form1->DUBRAN);
        QCOMPARE(Form1->windowTitle(), caption);
        QCOMPARE(Form1->FIRMA->text(), firmLabel);
        QVERIFY(IsShown(Form1->FIRMA) && Form1->FIRMA->isEnabled());
        QVERIFY(!IsShown(Form1->Label5) && !IsShown(Form1->Image1));
        QCOMPARE(Form1->Label100->text(), topLine);
        // Phone and fax stand in Label104 and Label105 here, but in Label108 and Label109 under
        // the default set, so each set has to write its own lines.
        QVERIFY(Form1->Label104->text().startsWith(QStringLiteral("Tel.: ")));
        QVERIFY(Form1->Label105->text().startsWith(QStringLiteral("Fax: ")));
        // These four lines hold text under the default set, so an empty text proves that the
        // switch cleared them.
        for (QLabel *unused : {Form1->Label106, Form1->Label109, Form1->Label110, Form1->Label111})
            QCOMPARE(unused->text(), QString());
        // Follows the firm name and not the caption: the second row gives DUBRAN_QRT although its
        // title ends in ZETA.
        const QString folder = home(qPrintable(firm + QStringLiteral("_QRT")));
        QCOMPARE(Form1->OpenDialog1.InitialDir, folder + QStringLiteral("/linearizace"));
        QCOMPARE(Form1->SaveDialog2.InitialDir, folder + QStringLiteral("/konfigurace"));

        Form1->KOVELTClick(Form1->KOVELT);
        expected[1] = firmLabel; // the hidden firm label keeps its text
        // Compares the whole list at once, so anything the other branding changed and the default
        // set doesn't put back shows up here.
        QCOMPARE(brandingState(), expected);
    }

    void closingTheMainWindowEndsTheProgram()
    {
        // Also while the table window is on screen.
        bool ended = false;
        // The zero timer fires once exec() below is running, so the close happens inside the event
        // loop it is meant to end. With Form4 visible, Form1 isn't the last window, so Qt's own
        // quit on the last closed window can't be relied on.
        QTimer::singleShot(0, [] {
            Form4->show();
            Form1->close();
        });
        // Keeps a failure from hanging the run: if the loop is still going after five seconds, it
        // is ended with code 1 and the comparison below fails.
        QTimer::singleShot(5000, [&ended] {
            if (!ended)
                QApplication::exit(1);
        });
        // Blocks until the loop ends; 0 is the code of a normal end, as opposed to the 1 from the
        // timer above.
        const int code = QApplication::exec();
        ended = true;
        QCOMPARE(code, 0);
    }
};

// Supplies main(), which creates the application object and runs the private slots. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
