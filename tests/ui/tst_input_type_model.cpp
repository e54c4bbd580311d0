/*
 * Drives the main window through choices on its configuration tab and compares the widgets, lists,
 * captions and shared globals that result. A fresh fixture is built before every test and data
 * row. Choices go through the op helpers as an operator would make them, or straight into a box
 * with its handler called by hand; the outcome is read back through Form1 and globals such as
 * ZvolenaJednotka and NazevVstupu. The fixture's boxes collect the messages shown and supply file
 * names, which have to be queued before the pick that asks for them.
 */
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "Operator.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"

// The configuration tab following the input type, the connection and the
// linearization chosen.
class TestInputTypeModel : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

    // The order counts, because QCOMPARE goes through string lists item by item. Thermocouples are
    // expected to offer the same entries as resistance thermometers.
    static QStringList rtdLinearizations()
    {
        return {QStringLiteral("interní"), QStringLiteral("nelinearizováno"), QStringLiteral("ze souboru")};
    }
    // Expected for thermometers and the rheostat. dvouvodičově is not among the entries, though
    // connectionCompletesFromFirstLetter shows that it can still be typed for those inputs.
    static QStringList connections() { return {QStringLiteral("třívodičově"), QStringLiteral("čtyřvodičově")}; }

    // As the configuration read sets a name that the list does not hold.
    static void setInput(const QString &name)
    {
        // The text goes in first, so that the handler called next runs with the new name already
        // in the box.
        Form1->Vstup->SetText(name);
        Form1->VstupChange(Form1->Vstup);
    }

    // Names in the list are picked as an operator would, others take the configuration route. A
    // failing QVERIFY returns from this helper only: the test is marked failed, but the caller
    // still goes on to its comparisons.
    static void choose(const QString &name)
    {
        if (Form1->Vstup->Items().contains(name))
            QVERIFY(op::Pick(Form1->Vstup, name));
        else
            setInput(name);
    }

private slots:
    // Runs before each test function and each of its data rows. If the window is not ready, the
    // failure here makes Qt Test skip the test body, so the tests use Form1 without checking it.
    void init()
    {
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    // Destroys the window before the next init. Left to the assignment there, the new fixture
    // would be built while the old one still existed.
    void cleanup() { ui.reset(); }

    // Fills the tab under the current input first, so that the later checks find values and rows
    // which the change to Pt100/3850 had to clear, hide or leave alone.
    void resistanceThermometerAfterCurrentResetsTheTab()
    {
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("proud")));
        QVERIFY(op::Enter(f->SnOdpor, QStringLiteral("50")));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        QVERIFY(op::Enter(f->Pocatek, QStringLiteral("0")));
        QVERIFY(op::Enter(f->Konec, QStringLiteral("1")));
        QVERIFY(op::Pick(f->Chybproud, QStringLiteral("podproud")));
        // Written directly, since inputClasses expects both correction rows hidden after the
        // choice of proud. The 3 is a marker that must survive, unlike the 7 given to korekcePV
        // below.
        f->KorParR->SetText(QStringLiteral("3"));
        f->Prenos->setValue(40);
        f->Transfer1->setValue(100);
        // Box and stored value are both made 7, so the zeros expected later show that each of them
        // is reset and not just the visible text.
        KorekcePVHod = 7;
        f->korekcePV->SetText(QStringLiteral("7"));

        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));

        QVERIFY(!IsShown(f->Label31) && !IsShown(f->SnOdpor) && !IsShown(f->Label32));
        QCOMPARE(f->SnOdpor->Text(), QString());
        QCOMPARE(SnOdporHod, Extended(50)); // emptying a field keeps its value
        QVERIFY(IsShown(f->PripCidl) && f->PripCidl->isEnabled() && IsShown(f->Label3));
        QCOMPARE(f->PripCidl->Items(), connections());
        // Both lists are refilled but neither gets a preselected entry, so connection and
        // linearization have to be chosen anew.
        QCOMPARE(f->PripCidl->Text(), QString());
        QCOMPARE(f->Linearizace->Items(), rtdLinearizations());
        QCOMPARE(f->Linearizace->Text(), QString());
        QVERIFY(!IsShown(f->Bevel9) && !IsShown(f->KorParR) && !IsShown(f->Button1));
        QVERIFY(!IsShown(f->Bevel4) && !IsShown(f->korekcePV) && !IsShown(f->Button8));
        // The two correction boxes are treated differently: KorParR is only hidden and keeps its
        // 3, while korekcePV goes back to 0 together with KorekcePVHod.
        QCOMPARE(f->KorParR->Text(), QStringLiteral("3"));
        QCOMPARE(f->korekcePV->Text(), QStringLiteral("0"));
        QCOMPARE(KorekcePVHod, Extended(0));
        QCOMPARE(f->Chybproud->Text(), QString());
        QCOMPARE(f->Pocatek->Text(), QString());
        QCOMPARE(f->Konec->Text(), QString());
        QVERIFY(f->Pocatek->isEnabled() && f->Konec->isEnabled());
        // Not every field ends up empty: this one gets 0.5 and DelPomer gets 1, while Prenos and
        // Transfer1 return from 40 and 100 to 0.
        QCOMPARE(f->Tlumeni->Text(), QStringLiteral("0.5"));
        QCOMPARE(f->Label8->text(), QStringLiteral("°C"));
        QCOMPARE(f->Label9->text(), QStringLiteral("°C"));
        // Unit code and captions have to agree. Within these tests 32 goes with °C, 37 with Ohm,
        // 39 with mA, 57 with %, 58 with V and 251 with an empty caption.
        QCOMPARE(ZvolenaJednotka, Byte(32));
        QCOMPARE(f->Label4->text(), QStringLiteral("Měřicí rozsah"));
        QCOMPARE(f->Prenos->value(), 0);
        QCOMPARE(f->Transfer1->value(), 0);
        QCOMPARE(f->DelPomer->Text(), QStringLiteral("1"));
        QVERIFY(!IsShown(f->DelPomer) && !IsShown(f->VzdStKon) && !IsShown(f->VolenaJednotka));
        QVERIFY(!IsShown(f->CelkovyOdpor));
        QVERIFY(!f->Bevel3->isEnabled());
        QCOMPARE(NazevVstupu, QStringLiteral("Pt100/3850"));
        // Compared with an empty list, so a message raised during the preparation fails the test
        // as well.
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    // Each row describes the tab right after one input is chosen in a new window. The three
    // difference inputs stand out: their connection list is emptied, the row for the maximum
    // appears, and the single linearization on offer is already selected.
    void inputClasses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rangeCaption");
        QTest::addColumn<bool>("connectionRow");
        QTest::addColumn<bool>("resistorRow");
        QTest::addColumn<QStringList>("connectionItems");
        QTest::addColumn<QString>("maximumCaption"); // empty: row hidden
        QTest::addColumn<QStringList>("linearizations");
        QTest::addColumn<QString>("linearization");
        QTest::addColumn<int>("unitCode");
        QTest::addColumn<QString>("unit");
        // Text left in the hidden unit box, which need not match the unit in force: for napětí the
        // captions read V and the code is 58 while the box holds °C.
        QTest::addColumn<QString>("unitBox");

        const QString range = QStringLiteral("Měřicí rozsah");
        const QString output = QStringLiteral("Měřicí rozsah výstupu");
        const QString none = QStringLiteral("nelinearizováno");
        // Inputs with this list offer no interní entry; unacceptedLinearizationIsEmptied checks
        // for napětí that its first letter is refused.
        const QStringList asMeasured{none, QStringLiteral("ze souboru")};
        const QString celsius = QStringLiteral("°C");
        // A class without a connection keeps the list it found.
        const QStringList startConnections{QStringLiteral("třívodičově"), QStringLiteral("dvouvodičově")};
        QTest::newRow("Pt1000") << QStringLiteral("Pt1000/3850") << range << true << false << connections() << QString()
                                << rtdLinearizations() << QString() << 32 << celsius << celsius;
        QTest::newRow("reostat") << QStringLiteral("reostat") << range << true << false << connections() << QString()
                                 << asMeasured << QString() << 37 << QStringLiteral("Ohm") << celsius;
        QTest::newRow("resistance difference")
            << QStringLiteral("rozdíl dvou rezistorů") << range << false << false << QStringList()
            << QStringLiteral("Max. hodnota součtu obou rezistorů") << QStringList{none} << none << 37
            << QStringLiteral("Ohm") << celsius;
        QTest::newRow("thermocouple") << QStringLiteral("termočlánek S") << range << false << false << startConnections
                                      << QString() << rtdLinearizations() << QString() << 32 << celsius << celsius;
        QTest::newRow("voltage") << QStringLiteral("napětí") << range << false << false << startConnections << QString()
                                 << asMeasured << QString() << 58 << QStringLiteral("V") << celsius;
        QTest::newRow("voltage difference")
            << QStringLiteral("rozdíl dvou napětí") << range << false << false << QStringList()
            << QStringLiteral("Maximální hodnota měřených napětí") << QStringList{none} << none << 58
            << QStringLiteral("V") << celsius;
        // Of this table only the two rows for current expect the resistor row. The special current
        // input shares their code 39 and mA but keeps it hidden.
        QTest::newRow("current") << QStringLiteral("proud") << range << false << true << startConnections << QString()
                                 << asMeasured << QString() << 39 << QStringLiteral("mA") << QStringLiteral("Bez jednotky");
        QTest::newRow("current difference")
            << QStringLiteral("rozdíl dvou proudů") << range << false << true << QStringList()
            << QStringLiteral("Maximální hodnota měřených proudů") << QStringList{none} << none << 39
            << QStringLiteral("mA") << QStringLiteral("Bez jednotky");
        // The special inputs differ from napětí and proud in their caption, which speaks of the
        // output range. For volts the unit box differs too, with Bez jednotky in place of °C.
        QTest::newRow("special voltage") << QStringLiteral("0...10 V-spec. vstup U/I") << output << false << false
                                         << startConnections << QString() << asMeasured << QString() << 58
                                         << QStringLiteral("V") << QStringLiteral("Bez jednotky");
        QTest::newRow("special current") << QStringLiteral("0...20 mA-spec. vstup U/I") << output << false << false
                                         << startConnections << QString() << asMeasured << QString() << 39
                                         << QStringLiteral("mA") << QStringLiteral("Bez jednotky");
    }

    void inputClasses()
    {
        QFETCH(QString, name);
        QFETCH(QString, rangeCaption);
        QFETCH(bool, connectionRow);
        QFETCH(bool, resistorRow);
        QFETCH(QStringList, connectionItems);
        QFETCH(QString, maximumCaption);
        QFETCH(QStringList, linearizations);
        QFETCH(QString, linearization);
        QFETCH(int, unitCode);
        QFETCH(QString, unit);
        QFETCH(QString, unitBox);
        TForm1 *f = Form1;

        // Runs on the window init has just built. That makes the start list of connections a valid
        // expectation for inputs that leave the list alone.
        choose(name);

        QCOMPARE(f->Label4->text(), rangeCaption);
        QCOMPARE(IsShown(f->PripCidl), connectionRow);
        QCOMPARE(IsShown(f->Label3), connectionRow);
        QCOMPARE(f->PripCidl->Items(), connectionItems);
        QCOMPARE(f->PripCidl->Text(), QString());
        QCOMPARE(IsShown(f->SnOdpor), resistorRow);
        QCOMPARE(IsShown(f->CelkovyOdpor), !maximumCaption.isEmpty());
        QCOMPARE(IsShown(f->Jcelkodpor), !maximumCaption.isEmpty());
        // An empty caption in the data stands for a hidden row, so the texts are compared only
        // when the row is expected to be visible.
        if (!maximumCaption.isEmpty()) {
            QCOMPARE(f->Pcelkodpor->text(), maximumCaption);
            QCOMPARE(f->Jcelkodpor->text(), unit);
        }
        QCOMPARE(f->Linearizace->Items(), linearizations);
        QCOMPARE(f->Linearizace->Text(), linearization);
        // Converted to match the int column of the data, since QCOMPARE wants the same type on
        // both sides.
        QCOMPARE(int(ZvolenaJednotka), unitCode);
        QCOMPARE(f->Label8->text(), unit);
        QCOMPARE(f->Label9->text(), unit);
        QCOMPARE(f->VolenaJednotka->Text(), unitBox);
        QVERIFY(!IsShown(f->VolenaJednotka));
        QVERIFY(f->Pocatek->isEnabled() && f->Konec->isEnabled() && f->Linearizace->isEnabled());
        QVERIFY(!IsShown(f->Bevel9) && !IsShown(f->Bevel4));
        QCOMPARE(NazevVstupu, name);
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    // Two rows put the text into the box as a configuration read does, the last one types it.
    // pt100/3850 differs from an accepted name only in case, so the match has to be
    // case-sensitive.
    void rejectedNamesResetTheTabSilently_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::newRow("known to the write only") << QStringLiteral("Ni1000/5000") << false;
        QTest::newRow("case differs") << QStringLiteral("pt100/3850") << false;
        QTest::newRow("partial name typed") << QStringLiteral("Pt100") << true;
    }

    void rejectedNamesResetTheTabSilently()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        TForm1 *f = Form1;
        // A valid input and a begin value come first, so that there is an accepted name to keep
        // and a filled range field to empty and disable.
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        QVERIFY(op::Enter(f->Pocatek, QStringLiteral("0")));

        if (typed)
            QVERIFY(op::Type(f->Vstup, text));
        else
            setInput(text);

        QCOMPARE(f->Vstup->Text(), QString());
        // The box is emptied, yet the stored name remains that of the last accepted input. Code
        // reading NazevVstupu after a refusal still sees Pt100/3850.
        QCOMPARE(NazevVstupu, QStringLiteral("Pt100/3850"));
        QCOMPARE(f->Pocatek->Text(), QString());
        QVERIFY(!f->Pocatek->isEnabled() && !f->Konec->isEnabled());
        QVERIFY(!f->Label4->isEnabled());
        QCOMPARE(f->Label4->text(), QStringLiteral("Měřicí rozsah"));
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    void fillingTheListsRunsNoChangeHandler()
    {
        // The spies have to exist before the first pick, as they count only signals emitted after
        // their construction.
        QSignalSpy linearization(Form1->Linearizace, &TComboBox::Change);
        QSignalSpy connection(Form1->PripCidl, &TComboBox::Change);
        // From thermometer to current the linearization list loses interní, and the difference
        // inputs below cut it to one preset entry, so the boxes really are refilled while the
        // spies listen.
        for (const QString &name : {QStringLiteral("Ni100/6180"), QStringLiteral("proud"), QStringLiteral("potenciometr")})
            QVERIFY(op::Pick(Form1->Vstup, name));
        for (const QString &name : {QStringLiteral("rozdíl dvou rezistorů"), QStringLiteral("rozdíl dvou napětí")})
            setInput(name);
        QCOMPARE(linearization.count(), 0);
        QCOMPARE(connection.count(), 0);
        QCOMPARE(ui->boxes.messages(), QStringList());
        // The preset linearization of a difference input runs no handler either.
        QCOMPARE(Form1->Label4->text(), QStringLiteral("Měřicí rozsah"));
    }

    // Without linearization a thermometer shows its resistance in Ohm, code 37; with interní it
    // returns to °C, code 32. The second pick starts from the result of the first, so the way back
    // is covered too.
    void resistanceThermometerUnitFollowsLinearization()
    {
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Ni1000/6180")));

        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        QVERIFY(IsShown(f->Bevel9) && f->KorParR->isEnabled() && f->Button1->isEnabled());
        // Of the two correction rows only the one with KorParR is available for both choices;
        // korekcePV needs the linearized one.
        QVERIFY(!IsShown(f->Bevel4) && !IsShown(f->korekcePV) && !f->Button8->isEnabled());
        for (const QLabel *label : {f->Label8, f->Label9, f->Label26})
            QCOMPARE(label->text(), QStringLiteral("Ohm"));
        QCOMPARE(ZvolenaJednotka, Byte(37));
        QCOMPARE(f->Label4->text(), QStringLiteral("Měřicí vstupní rozsah"));

        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("interní")));
        QVERIFY(IsShown(f->Bevel9) && IsShown(f->Bevel4) && f->korekcePV->isEnabled() && f->Button8->isEnabled());
        for (const QLabel *label : {f->Label8, f->Label9, f->Label26})
            QCOMPARE(label->text(), QStringLiteral("°C"));
        QCOMPARE(ZvolenaJednotka, Byte(32));
        QVERIFY(!IsShown(f->Label27) && !IsShown(f->Edit1));
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    void thermocoupleKeepsCelsiusAndNoCorrections()
    {
        TForm1 *f = Form1;
        // A marker that differs from the °C expected on the other labels. Finding it again at the
        // end shows that the thermocouple left Label26 alone.
        f->Label26->setText(QStringLiteral("mA"));
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("termočlánek K")));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        // The same pick turns a thermometer to Ohm and code 37, but a thermocouple keeps °C and
        // shows neither correction row.
        QCOMPARE(ZvolenaJednotka, Byte(32));
        QCOMPARE(f->Label8->text(), QStringLiteral("°C"));
        QCOMPARE(f->Label26->text(), QStringLiteral("mA"));
        QVERIFY(!IsShown(f->Bevel9) && !IsShown(f->Bevel4));
    }

    // The first letter decides, in either case and with or without its háček: Dva gives
    // dvouvodičově although that word does not begin with it, and both c and Č give čtyřvodičově.
    void connectionCompletesFromFirstLetter_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // empty: refused
        const QString two = QStringLiteral("dvouvodičově");
        const QString three = QStringLiteral("třívodičově");
        const QString four = QStringLiteral("čtyřvodičově");
        QTest::newRow("d, rheostat") << QStringLiteral("reostat") << QStringLiteral("d") << two;
        QTest::newRow("D..., thermometer") << QStringLiteral("Pt100/3850") << QStringLiteral("Dva") << two;
        // The letter accepted for the rheostat and the thermometer is refused here, so whether
        // dvouvodičově is allowed depends on the input.
        QTest::newRow("d, potentiometer") << QStringLiteral("potenciometr") << QStringLiteral("d") << QString();
        QTest::newRow("t") << QStringLiteral("potenciometr") << QStringLiteral("t") << three;
        QTest::newRow("T") << QStringLiteral("reostat") << QStringLiteral("T") << three;
        QTest::newRow("c") << QStringLiteral("reostat") << QStringLiteral("c") << four;
        QTest::newRow("Č") << QStringLiteral("reostat") << QStringLiteral("Č") << four;
        QTest::newRow("x") << QStringLiteral("reostat") << QStringLiteral("x") << QString();
        QTest::newRow("emptied") << QStringLiteral("reostat") << QString() << QString();
    }

    void connectionCompletesFromFirstLetter()
    {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, input));
        // The box starts empty after the pick of an input, so the row that empties it needs an
        // entry to remove first.
        if (typed.isEmpty())
            QVERIFY(op::Pick(f->PripCidl, QStringLiteral("třívodičově")));
        // Messages of the preparation are dropped before the focus moves away, so the comparisons
        // below see what typing caused. Starting outside the box also gives the focus check after
        // a refusal its meaning.
        ui->boxes.clear();
        QVERIFY(op::Leave());

        QVERIFY(op::Type(f->PripCidl, typed));

        QCOMPARE(f->PripCidl->Text(), result);
        if (result.isEmpty()) {
            QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("špatně zadaný způsob připojení čidla")});
            // isAncestorOf is false for the widget itself, so the focus is expected on a child
            // inside the combo box.
            QVERIFY(f->PripCidl->isAncestorOf(QApplication::focusWidget()));
        } else {
            QCOMPARE(ui->boxes.messages(), QStringList());
        }
    }

    void refusedConnectionOfHiddenBoxMovesNoFocus()
    {
        // A caller may run the handler while the box is hidden.
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("napětí")));
        // With napětí the connection box is hidden. The focus placed here must therefore stay,
        // even though the refusal still shows its message.
        QVERIFY(op::ClickInto(Form1->Pocatek));
        Form1->PripCidl->SetText(QStringLiteral("x"));
        Form1->PripCidlChange(Form1->PripCidl);
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("špatně zadaný způsob připojení čidla")});
        QCOMPARE(QApplication::focusWidget(), Form1->Pocatek);
    }

    // Both inputs refuse the text, but the thermometer comes out of it with its two correction
    // rows visible, although choosing the input had left them hidden.
    void unacceptedLinearizationIsEmptied_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("correctionsShown");
        QTest::newRow("voltage") << QStringLiteral("napětí") << false;
        QTest::newRow("thermometer") << QStringLiteral("Pt100/3850") << true;
    }

    void unacceptedLinearizationIsEmptied()
    {
        QFETCH(QString, input);
        QFETCH(bool, correctionsShown);
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, input));
        // "interní" typed one letter at a time is judged after the first.
        QVERIFY(op::Type(f->Linearizace, QStringLiteral("i")));
        QCOMPARE(f->Linearizace->Text(), QString());
        // Exactly one message is allowed. Emptying the box changes its text again, and that change
        // must not be reported as a second bad entry.
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("špatně zadaný způsob linearizace")});
        QCOMPARE(IsShown(f->Bevel9), correctionsShown);
        QCOMPARE(IsShown(f->Bevel4), correctionsShown);
        QCOMPARE(f->Label4->text(), QStringLiteral("Měřicí rozsah"));
        // The unit stays as the input type set it.
        QCOMPARE(f->Label8->text(), correctionsShown ? QStringLiteral("°C") : QStringLiteral("V"));
    }

    // A failed or cancelled load costs a thermometer its unit, leaving an empty caption and code
    // 251, while proud keeps mA and 39.
    void pointsFile_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("unitCode");
        QTest::addColumn<QString>("unit");
        const QString bad = QStringLiteral("Špatně zadaná hodnota k linearizaci.");
        // Plain literals work here because Qt Test stores a const char* as a QString, so the
        // columns they fill have to be declared as QString.
        QTest::newRow("thermometer, loaded") << "Pt100/3850" << "rising.txt" << true << QStringList() << 32 << "°C";
        QTest::newRow("voltage, loaded") << "napětí" << "rising.txt" << true << QStringList() << 58 << "V";
        QTest::newRow("thermometer, bad value") << "Ni100/6180" << "comma.txt" << false << QStringList{bad} << 251
                                                << "";
        QTest::newRow("thermometer, cancelled") << "Pt1000/3850" << "" << false << QStringList() << 251 << "";
        QTest::newRow("current, bad value") << "proud" << "comma.txt" << false << QStringList{bad} << 39 << "mA";
    }

    void pointsFile()
    {
        QFETCH(QString, input);
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        QFETCH(QStringList, messages);
        QFETCH(int, unitCode);
        QFETCH(QString, unit);
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, input));
        // Taken before the pick, so the comparison below shows that neither a good nor a failed
        // load alters the entries on offer.
        const QStringList linearizations = f->Linearizace->Items();
        // With nothing queued the dialog counts as cancelled, which is what the row with the empty
        // file name relies on.
        if (!file.isEmpty())
            ui->boxes.fileAnswers.enqueue(QFINDTESTDATA(QStringLiteral("points/") + file));

        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("ze souboru")));
        // The outcome is checked only after this activation. Tests that load a points file keep
        // the same order: queue the name, pick the entry, activate the window.
        QVERIFY(MainWindowFixture::activate(f));

        QCOMPARE(ui->boxes.fileRequests.size(), 1);
        QCOMPARE(SouborOK, loaded ? 1 : 0);
        // This is 1 in every row, also after a cancelled dialog, so it does not tell success from
        // failure; SouborOK does.
        QCOMPARE(SouborNacten, Byte(1));
        QCOMPARE(ui->boxes.messages(), messages);
        QCOMPARE(f->Linearizace->Text(), loaded ? QStringLiteral("ze souboru") : QString());
        QCOMPARE(f->Linearizace->Items(), linearizations);
        // A failed load sets the tab up again for the input type.
        QCOMPARE(f->Label4->text(), loaded ? QStringLiteral("Měřicí vstupní rozsah po linearizaci")
                                           : QStringLiteral("Měřicí rozsah"));
        // The file row stays visible whatever the outcome, with its box disabled.
        QVERIFY(IsShown(f->Label27) && f->Label27->isEnabled());
        QVERIFY(IsShown(f->Edit1) && !f->Edit1->isEnabled());
        QCOMPARE(int(ZvolenaJednotka), unitCode);
        QCOMPARE(f->Label8->text(), unit);
        QCOMPARE(f->Label9->text(), unit);
        // Derived from the expected unit, which works for the inputs of this table: 58 and 39
        // belong to voltage and current. A thermocouple also has code 32 but no correction rows,
        // so a row for one would need a flag of its own.
        const bool thermometer = unitCode == 32 || unitCode == 251;
        QCOMPARE(IsShown(f->Bevel4), thermometer);
        QCOMPARE(IsShown(f->Bevel9), thermometer);
        if (thermometer)
            QCOMPARE(f->Label26->text(), unit);
    }

    // A load comes first because it makes the file row visible; only then does finding it hidden
    // say anything about the second choice.
    void otherLinearizationHidesTheFileRow()
    {
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("reostat")));
        ui->boxes.fileAnswers.enqueue(QFINDTESTDATA(QStringLiteral("points/rising.txt")));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("ze souboru")));
        QVERIFY(MainWindowFixture::activate(f));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        QVERIFY(!IsShown(f->Label27) && !f->Label27->isEnabled() && !IsShown(f->Edit1));
        QCOMPARE(f->Label4->text(), QStringLiteral("Měřicí vstupní rozsah"));
    }

    // One typed character is enough to set the box, the unit code and both range captions. Bez
    // jednotky is the case where box and captions differ, since the captions become empty.
    void unitBoxCompletes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("unit");
        QTest::newRow("m") << QStringLiteral("m") << QStringLiteral("mA") << 39 << QStringLiteral("mA");
        QTest::newRow("O") << QStringLiteral("O") << QStringLiteral("Ohm") << 37 << QStringLiteral("Ohm");
        QTest::newRow("v") << QStringLiteral("v") << QStringLiteral("V") << 58 << QStringLiteral("V");
        QTest::newRow("%") << QStringLiteral("%") << QStringLiteral("%") << 57 << QStringLiteral("%");
        QTest::newRow("°") << QStringLiteral("°") << QStringLiteral("°C") << 32 << QStringLiteral("°C");
        QTest::newRow("B") << QStringLiteral("B") << QStringLiteral("Bez jednotky") << 251 << QString();
        // Refused without a message, unlike in the connection and linearization boxes. The 58 and
        // V remain from the napětí chosen before typing.
        QTest::newRow("x: emptied, nothing set") << QStringLiteral("x") << QString() << 58 << QStringLiteral("V");
    }

    void unitBoxCompletes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, unit);
        TForm1 *f = Form1;
        // Has to come before the box is shown, because the choice of an input leaves that box
        // hidden.
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("napětí")));
        // The box is never shown by the program; shown here to be typed into.
        f->Vol_Jednotka->show();
        f->VolenaJednotka->show();
        f->VolenaJednotka->setEnabled(true);
        QVERIFY(op::Type(f->VolenaJednotka, typed));
        QCOMPARE(f->VolenaJednotka->Text(), text);
        QCOMPARE(int(ZvolenaJednotka), code);
        QCOMPARE(f->Label8->text(), unit);
        QCOMPARE(f->Label9->text(), unit);
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    void linearizationHidesTheUnitRow()
    {
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("napětí")));
        // The choice of napětí has left the box hidden; without showing it here the check below
        // would hold whatever the linearization did.
        f->VolenaJednotka->show();
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("nelinearizováno")));
        QVERIFY(!IsShown(f->VolenaJednotka) && !f->VolenaJednotka->isEnabled());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestInputTypeModel)
#include "tst_input_type_model.moc"
