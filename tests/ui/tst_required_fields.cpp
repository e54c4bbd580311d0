/*
 * Drives Form1->Testvyplneni() against the main window and compares the message box, the global
 * ChybaVyplneni and the widget that holds the focus. A test first brings the form into a state,
 * mostly through fill(), then spoils or leaves out one entry and calls check(). The input has to
 * be chosen first, because the visible fields and the unit label are read after it. Expected lists
 * hold one message at most, so the check must stop at the first gap it finds.
 */
#include <QtTest>

#include <memory>

#include "Operator.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"

// The check before a write: the first missing entry is named and focused.
class TestRequiredFields : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

    // Runs the check as its callers do; the focus moves from the note field.
    void check()
    {
        // Gives the focus a known starting place. A test that expects EditUzPozn afterwards
        // thereby proves that the check moved nothing.
        QVERIFY(op::ClickInto(Form1->EditUzPozn));
        ui->boxes.clear();
        // Cleared together with the recorded boxes, so a 1 or a message seen afterwards comes from
        // this call, even when a test checks twice.
        ChybaVyplneni = 0;
        Form1->Testvyplneni();
    }

    // As the configuration read sets a name that the list does not hold.
    static void setInput(const QString &name)
    {
        // The change handler is called by hand after the text is set, which gives the form its
        // chance to react to a name outside the list.
        Form1->Vstup->SetText(name);
        Form1->VstupChange(Form1->Vstup);
    }

    // Fills every entry a write needs for the input; the resistor first.
    static void fill(const QString &input)
    {
        // Order matters: the input comes first, since the IsShown() tests and the unit in Label8
        // are evaluated after it. A failed QVERIFY in here leaves this helper only; the calling
        // test goes on.
        TForm1 *f = Form1;
        if (f->Vstup->Items().contains(input))
            QVERIFY(op::Pick(f->Vstup, input));
        else
            setInput(input);
        // An end inside the band and far enough from the begin for every input.
        const bool celsius = f->Label8->text() == QStringLiteral("°C");
        if (IsShown(f->PripCidl))
            QVERIFY(op::Pick(f->PripCidl, QStringLiteral("třívodičově")));
        if (IsShown(f->SnOdpor))
            QVERIFY(op::Enter(f->SnOdpor, QStringLiteral("50")));
        // Picked only when empty, so a linearization that the form has already set for the input
        // stays as it is.
        if (f->Linearizace->Text().isEmpty())
            QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        const bool resistor = input == QStringLiteral("reostat") || input == QStringLiteral("potenciometr");
        QVERIFY(op::Enter(f->Pocatek, QStringLiteral("0")));
        // The end is 200 when Label8 reads °C. Otherwise reostat and potenciometr get 100 and
        // other inputs 1, so napětí runs from 0 to 1.
        QVERIFY(op::Enter(f->Konec, celsius ? QStringLiteral("200") : resistor ? QStringLiteral("100") : QStringLiteral("1")));
        QVERIFY(op::Pick(f->Chybproud, QStringLiteral("vyřazen")));
        if (IsShown(f->CelkovyOdpor))
            QVERIFY(op::Enter(f->CelkovyOdpor, QStringLiteral("1")));
    }

private slots:
    void init()
    {
        // A new fixture for every test function and data row, so entries from one case can't fill
        // a gap in the next.
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup() { ui.reset(); }

    void rightAfterStart()
    {
        // Nothing has been entered, yet the only message expected is the one about linearization,
        // not one about the range.
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není zadán způsob linearizace")});
        QCOMPARE(ChybaVyplneni, Byte(1));
        // The linearization box is still disabled.
        QCOMPARE(QApplication::focusWidget(), Form1->EditUzPozn);
    }

    // Fill everything, then empty one entry as the operator would.
    void firstMissingEntry_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        // The message and the focus target are separate columns, both compared after the field
        // named in "emptied" has been cleared.
        QTest::addColumn<QString>("focus");
        QTest::newRow("connection") << "Pt100/3850" << "PripCidl" << "Není zadán způsob připojení čidla" << "PripCidl";
        QTest::newRow("resistor") << "proud" << "SnOdpor" << "Není zadána hodnota měřicího odporu" << "SnOdpor";
        QTest::newRow("begin") << "napětí" << "Pocatek" << "Není zadána dolní mez rozsahu" << "Pocatek";
        QTest::newRow("end") << "termočlánek E" << "Konec" << "Není zadána horní mez rozsahu" << "Konec";
        QTest::newRow("damping") << "reostat" << "Tlumeni" << "Není zadána časová konstanta tlumení" << "Tlumeni";
        QTest::newRow("fault current") << "potenciometr" << "Chybproud" << "Není zadána volba chybového proudu"
                                       << "Chybproud";
        QTest::newRow("resistance difference")
            << "rozdíl dvou rezistorů" << "CelkovyOdpor"
            << "Není zadána hodnota maximálního odporu součtu měřených rezistorů." << "CelkovyOdpor";
        QTest::newRow("voltage difference") << "rozdíl dvou napětí" << "CelkovyOdpor"
                                            << "Není zadána maximální hodnota měřených napětí." << "CelkovyOdpor";
        QTest::newRow("current difference") << "rozdíl dvou proudů" << "CelkovyOdpor"
                                            << "Není zadána maximální hodnota měřených proudů." << "CelkovyOdpor";
    }

    void firstMissingEntry()
    {
        QFETCH(QString, input);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        fill(input);
        auto *field = Form1->findChild<QWidget *>(emptied);
        QVERIFY(field);
        op::Enter(field, QString());
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{message});
        QCOMPARE(ChybaVyplneni, Byte(1));
        QWidget *focusWidget = QApplication::focusWidget();
        QVERIFY(focusWidget);
        // The focus may sit on the named control itself or on a child widget inside it, so both
        // count as a hit.
        QVERIFY(focusWidget->objectName() == focus || Form1->findChild<QWidget *>(focus)->isAncestorOf(focusWidget));
    }

    void everythingFilled_data()
    {
        QTest::addColumn<QString>("input");
        // The special 0...20 mA input and the current difference are not among the starting items
        // of Vstup, so they exercise the setInput() path of fill() too.
        for (const char *input : {"Pt1000/3850", "proud", "rozdíl dvou proudů", "termočlánek L", "0...20 mA-spec. vstup U/I"})
            QTest::newRow(input) << QString::fromUtf8(input);
    }

    void everythingFilled()
    {
        QFETCH(QString, input);
        fill(input);
        check();
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(ChybaVyplneni, Byte(0));
    }

    void blanksCountAsFilled()
    {
        fill(QStringLiteral("napětí"));
        // Set after fill(), which would otherwise replace the blanks in Pocatek with 0. The
        // expected result fixes that blanks are not trimmed before the test for empty.
        Form1->Tlumeni->SetText(QStringLiteral(" "));
        Form1->Pocatek->SetText(QStringLiteral("  "));
        check();
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(ChybaVyplneni, Byte(0));
    }

    void connectionBeforeLinearizationAndRange()
    {
        // Only the input is chosen here, so the range is still open as well; the single message
        // shows that the connection is asked for first.
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není zadán způsob připojení čidla")});
        QVERIFY(Form1->PripCidl->isAncestorOf(QApplication::focusWidget()));
    }

    void rangeOfARejectedInputCannotTakeTheFocus()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("napětí")));
        // The typed x follows a valid pick and leaves a text that is no list item. The missing
        // begin must still be reported, but the focus has to stay in the note field.
        QVERIFY(op::Type(Form1->Vstup, QStringLiteral("x")));
        QVERIFY(op::Pick(Form1->Linearizace, QStringLiteral("nelinearizováno")));
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není zadána dolní mez rozsahu")});
        QCOMPARE(ChybaVyplneni, Byte(1));
        QCOMPARE(QApplication::focusWidget(), Form1->EditUzPozn);
    }

    void pointsFileNotChosen()
    {
        fill(QStringLiteral("reostat"));
        // As a configuration load leaves the box: the file dialog never ran.
        Form1->Linearizace->SetText(QStringLiteral("ze souboru"));
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není vybrán soubor pro linearizaci.")});
        QCOMPARE(ChybaVyplneni, Byte(1));
        QCOMPARE(QApplication::focusWidget(), Form1->EditUzPozn);

        // With a file name present the check gets past the file and reaches the unit, which is
        // emptied next to produce the second message.
        Form1->OpenDialog1.FileName = QStringLiteral("C:/KOVELT_QRT/linearizace/body.txt");
        Form1->VolenaJednotka->SetText(QString());
        check();
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není zadaná jednotka.")});
        // The unit box is never shown.
        QCOMPARE(QApplication::focusWidget(), Form1->EditUzPozn);
    }
};

QTEST_MAIN(TestRequiredFields)
#include "tst_required_fields.moc"
