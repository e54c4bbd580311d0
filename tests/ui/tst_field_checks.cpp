/*
 * Types values into the fields of Form1, leaves them, and compares the stored globals, the field
 * texts, the recorded messages and the focus. The locale of the current row is applied before each
 * window is built, and expected numbers pass through op::Regional so that one table serves both
 * separators. Most checks follow one pattern: bad text brings a message and leaves the last good
 * value in place. The fields also affect one another, as the resistor sets the limits for
 * currents.
 */
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "Operator.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"
#include "support/SeparatorLocales.h"

// Damping, sensing resistor, divider, maximum value, choices and corrections,
// under both decimal separators of the region.
class TestFieldChecks : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

    // The numbers in this message keep the point under both separators, so it is not passed
    // through op::Regional.
    static const QString rangeMessage() { return QStringLiteral("Tlumení musí být v rozsahu 0.3...30 s."); }
    static const QString badDamping() { return QStringLiteral("Císlo je špatne definováno."); }
    // Focus may sit on a child widget inside the control, so descendants count as well.
    static bool focused(QWidget *control)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    // As the configuration read sets a name that the list does not hold.
    static void setInput(const QString &name)
    {
        Form1->Vstup->SetText(name);
        // The handler is called by hand, so the test does not depend on SetText raising it.
        Form1->VstupChange(Form1->Vstup);
    }

private slots:
    // Rows added in initTestCase_data are global data, so each test function runs once per locale,
    // multiplied by its own rows.
    void initTestCase_data() { addSeparatorLocales(); }
    void init()
    {
        applySeparatorLocale();
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup() { ui.reset(); }
    void cleanupTestCase() { restoreLocale(); }

    void dampingCoefficient_data()
    {
        QTest::addColumn<QString>("damping");
        QTest::addColumn<QString>("coefficient"); // to six significant digits
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("0.5") << "0.5" << "0.287936" << false;
        QTest::newRow("1") << "1" << "0.0965867" << false;
        QTest::newRow("30") << "30" << "0.00250112" << false;
        // The coefficient is kept between 0.002 and 1. The accepted limit 0.3 already reaches the
        // upper bound, while 0.33 gives 0.883097 and is left as computed.
        QTest::newRow("0.3, upper clamp") << "0.3" << "1" << false;
        QTest::newRow("0.33") << "0.33" << "0.883097" << false;
        // 31 is over the limit of 30, yet it is stored and its coefficient is computed without
        // clamping, since 0.00242181 is still above 0.002. The message and the kept focus are what
        // mark it as wrong.
        QTest::newRow("31 stored") << "31" << "0.00242181" << true;
        QTest::newRow("40, lower clamp") << "40" << "0.002" << true;
        QTest::newRow("0.29") << "0.29" << "1" << true;
        QTest::newRow("0.2, negative formula") << "0.2" << "0.002" << true;
        // Beyond this the formula's terms overflow and would give no number.
        QTest::newRow("1e4931") << "1e4931" << "0.002" << true;
    }

    void dampingCoefficient()
    {
        QFETCH(QString, damping);
        QFETCH(QString, coefficient);
        QFETCH(bool, outOfRange);
        // The result is not checked here, because out-of-range rows keep the focus in the field.
        op::Enter(Form1->Tlumeni, op::Regional(damping));
        QCOMPARE(rtl::FloatToStrG(KoefFiltru, 6), op::Regional(coefficient));
        QCOMPARE(TlumeniHod, rtl::StrToFloat(op::Regional(damping)));
        QVERIFY(std::isfinite(TlumeniSingl));
        // The single copy saturates instead of becoming infinite: 1e4931 is stored as the largest
        // single, about 3.4e38.
        QCOMPARE(TlumeniSingl, TlumeniHod > std::numeric_limits<Single>::max() ? std::numeric_limits<Single>::max()
                                                                              : Single(TlumeniHod));
        QCOMPARE(ui->boxes.messages(), outOfRange ? QStringList{rangeMessage()} : QStringList());
        QCOMPARE(focused(Form1->Tlumeni), outOfRange);
    }

    // The range check works on the stored value, not on the text. The 0.5 kept from before is in
    // range, so the conversion message comes alone.
    void dampingThatDoesNotConvertKeepsTheValue()
    {
        QVERIFY(op::Enter(Form1->Tlumeni, op::Regional(QStringLiteral("0.5"))));
        const Single coefficient = KoefFiltru;
        op::Enter(Form1->Tlumeni, QStringLiteral("pět"));
        QCOMPARE(ui->boxes.messages(), QStringList{badDamping()});
        QCOMPARE(TlumeniHod, 0.5L);
        QCOMPARE(KoefFiltru, coefficient);
        QVERIFY(focused(Form1->Tlumeni));
    }

    // With nothing entered before, the stored value is 0. That fails the range check as well, so
    // two messages come, the conversion first, and the coefficient falls to its lower bound.
    void dampingThatDoesNotConvertBeforeAnyValue()
    {
        op::Enter(Form1->Tlumeni, QStringLiteral("x"));
        QCOMPARE(ui->boxes.messages(), (QStringList{badDamping(), rangeMessage()}));
        QCOMPARE(TlumeniHod, Extended(0));
        QCOMPARE(KoefFiltru, 0.002f);
    }

    void dampingSeparators_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dotted"); // the text in '.' notation
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("comma") << "0,5" << "0.5" << QStringList();
        QTest::newRow("point") << "0.5" << "0.5" << QStringList();
        // Both characters become the regional separator, so under a comma the text reads 1,2,5. It
        // does not convert, and the untouched 0 adds the range message.
        QTest::newRow("two separators") << "1,2.5" << "1.2.5" << QStringList{badDamping(), rangeMessage()};
    }

    void dampingSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dotted);
        QFETCH(QStringList, messages);
        op::Enter(Form1->Tlumeni, typed);
        QCOMPARE(Form1->Tlumeni->Text(), op::Regional(dotted));
        QCOMPARE(ui->boxes.messages(), messages);
    }

    void separatorNeitherPointNorCommaEndsTheEvent()
    {
        // This replaces the row's locale after the window is built; the next init applies its own
        // again.
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
        op::Enter(Form1->Tlumeni, QStringLiteral("2"));
        // The quoted text is 1,0 and not the typed 2, so the conversion that fails is that of a
        // constant. It is recorded as an error rather than a message, and the value is never
        // stored.
        QCOMPARE(ui->boxes.errors(), QStringList{QStringLiteral("'1,0' is not a valid floating point value")});
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(TlumeniHod, Extended(0));
    }

    void sensingResistorAtEveryKeystroke()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("proud")));
        QVERIFY(op::Type(Form1->SnOdpor, QStringLiteral("50")));
        QCOMPARE(SnOdporHod, Extended(50));
        // Deleting the text keeps the value.
        QVERIFY(op::Type(Form1->SnOdpor, QString()));
        QCOMPARE(SnOdporHod, Extended(50));
        QCOMPARE(ui->boxes.messages(), QStringList());

        // Picks the separator that the region does not use, so the text stops converting at its
        // last character.
        const QString wrong = rtl::DecimalSeparator() == QLatin1Char('.') ? QStringLiteral("2,") : QStringLiteral("2.");
        QVERIFY(op::Type(Form1->SnOdpor, wrong));
        QCOMPARE(Form1->SnOdpor->Text(), QString());
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Špatně zadaná hodnota snímacího odporu.")});
        // The 2 was stored at its own keystroke, before the separator spoiled the text. Clearing
        // the field afterwards does not undo it.
        QCOMPARE(SnOdporHod, Extended(2));
        QVERIFY(focused(Form1->SnOdpor));

        QVERIFY(op::Enter(Form1->SnOdpor, op::Regional(QStringLiteral("62.5"))));
        QCOMPARE(SnOdporHod, 62.5L);
    }

    void zeroResistorThenTheRangeEndCheck()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("proud")));
        // Konec gets its text without being visited, so that leaving SnOdpor finds a range end to
        // check. The refused 0 then counts as no resistor, which gives the second message.
        Form1->Konec->SetText(QStringLiteral("20"));
        op::Enter(Form1->SnOdpor, QStringLiteral("0"));
        QCOMPARE(ui->boxes.messages(), (QStringList{QStringLiteral("Zadana hodnota snímacího odporu nesmí být 0."),
                                                    QStringLiteral("Není zadána hodnota snímacího odporu.")}));
        QVERIFY(focused(Form1->SnOdpor));
    }

    void resistorChangeRechecksTheRangeEnd()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("proud")));
        QVERIFY(op::Enter(Form1->SnOdpor, QStringLiteral("50")));
        QVERIFY(op::Enter(Form1->Pocatek, QStringLiteral("0")));
        QVERIFY(op::Enter(Form1->Konec, QStringLiteral("2")));
        // The limit falls as the resistor grows. 0.4 mA through 250 ohms is 100 mV, and the same
        // voltage across 50 ohms is 2 mA, so the range end accepted a moment ago is now too high
        // and takes the focus.
        op::Enter(Form1->SnOdpor, QStringLiteral("250"));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral(
                                           "Horní hodnota rozsahu musí být v intervalu -0.400 až 0.400 mA")});
        QVERIFY(focused(Form1->Konec));
    }

    void maximumOfCurrentDifference_data()
    {
        QTest::addColumn<QString>("resistor");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("limit");   // the limit quoted, in '.' notation
        QTest::addColumn<QString>("message"); // any other message
        QTest::addColumn<QString>("focus");
        // The limit works out as 128 mV over the resistor: 128 / 50 = 2.56 mA, and 2.56 itself is
        // accepted, so the focus moves on. For 47 ohms, 128 / 47 = 2.7234, quoted as 2.723.
        QTest::newRow("2.56 at 50 ohms") << "50" << "2.56" << QString() << QString() << "EditUzPozn";
        QTest::newRow("3 at 50 ohms") << "50" << "3" << "2.56" << QString() << "CelkovyOdpor";
        QTest::newRow("3 at 47 ohms, limit to three decimals") << "47" << "3" << "2.723" << QString()
                                                                << "CelkovyOdpor";
        // Without a resistor there is no limit to compare with, so the focus is sent to the
        // resistor field instead of staying on the maximum.
        QTest::newRow("no resistor") << QString() << "1" << QString()
                                     << QStringLiteral("Není zadána hodnota snímacího odporu.") << "SnOdpor";
        QTest::newRow("not a number") << "50" << "x" << QString()
                                      << QStringLiteral("Špatně zadaná hodnota celkového odporu potenciometru.")
                                      << "CelkovyOdpor";
    }

    void maximumOfCurrentDifference()
    {
        QFETCH(QString, resistor);
        QFETCH(QString, maximum);
        QFETCH(QString, limit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        setInput(QStringLiteral("rozdíl dvou proudů"));
        // An empty resistor means that the field is never visited, not that an empty text is
        // entered.
        if (!resistor.isEmpty())
            QVERIFY(op::Enter(Form1->SnOdpor, resistor));
        op::Enter(Form1->CelkovyOdpor, op::Regional(maximum));
        QStringList messages;
        if (!limit.isEmpty())
            messages << QStringLiteral("Maximální hodnota proudu musí být v intervalu 0 až ") + op::Regional(limit)
                            + QStringLiteral(" mA");
        if (!message.isEmpty())
            messages << message;
        QCOMPARE(ui->boxes.messages(), messages);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(std::isfinite(CelkovyOdporHod));
    }

    // For this input the text gets the regional separator and is stored without a limit, so no
    // resistor is needed.
    void maximumOfOtherDifferencesIsOnlyConverted()
    {
        setInput(QStringLiteral("rozdíl dvou napětí"));
        QVERIFY(op::Enter(Form1->CelkovyOdpor, QStringLiteral("1,5")));
        QCOMPARE(Form1->CelkovyOdpor->Text(), op::Regional(QStringLiteral("1.5")));
        QCOMPARE(CelkovyOdporHod, 1.5L);
        QCOMPARE(ui->boxes.messages(), QStringList());
    }

    void choicesAreWholeItems_data()
    {
        QTest::addColumn<bool>("faultCurrent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("podproud") << true << "podproud" << true;
        // The comparison is exact: a trailing blank is enough to refuse an otherwise valid item.
        // An emptied box is accepted.
        QTest::newRow("nadproud and a blank") << true << "nadproud " << false;
        QTest::newRow("Vyřazen") << true << "Vyřazen" << false;
        QTest::newRow("emptied") << true << "" << true;
        QTest::newRow("cold junction") << false << "blízký studený konec" << true;
        QTest::newRow("cold junction, partial") << false << "blízký" << false;
    }

    void choicesAreWholeItems()
    {
        QFETCH(bool, faultCurrent);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TComboBox *box = faultCurrent ? Form1->Chybproud : Form1->VzdStKon;
        const QString message = faultCurrent ? QStringLiteral("Špatně zadaná volba chybového proudu")
                                             : QStringLiteral("Špatně zadaná volba vzdálenosti studeného konce.");
        // The cold-junction row is never shown by the program; shown here to be typed into.
        box->show();
        box->setEnabled(true);
        const bool left = op::Enter(box, typed);
        QCOMPARE(left, accepted);
        // A refused text is cleared, not replaced by the previous choice.
        QCOMPARE(box->Text(), accepted ? typed : QString());
        QCOMPARE(ui->boxes.messages(), accepted ? QStringList() : QStringList{message});
    }

    void corrections_data()
    {
        QTest::addColumn<bool>("parasitic");
        QTest::newRow("parasitic resistance") << true;
        QTest::newRow("PV") << false;
    }

    void corrections()
    {
        QFETCH(bool, parasitic);
        TForm1 *f = Form1;
        TEdit *field = parasitic ? f->KorParR : f->korekcePV;
        // The parasitic value is widened so that both fields compare as Extended. 1.25 is exact in
        // single precision too, so the equality holds for either.
        auto value = [parasitic] { return parasitic ? Extended(KorParRHod) : KorekcePVHod; };
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("interní")));

        QVERIFY(op::Enter(field, QStringLiteral("1,25")));
        QCOMPARE(field->Text(), op::Regional(QStringLiteral("1.25")));
        QCOMPARE(value(), 1.25L);
        // Unlike damping, a bad correction does not hold the focus: the field is cleared, the
        // message is shown and the old 1.25 stays. An empty text keeps it as well, without a
        // further message.
        QVERIFY(op::Enter(field, QStringLiteral("1..2")));
        QCOMPARE(field->Text(), QString());
        QCOMPARE(value(), 1.25L);
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu.")});
        QVERIFY(op::Enter(field, QString()));
        QCOMPARE(value(), 1.25L);
        // Beyond the single range the parasitic resistance saturates.
        QVERIFY(op::Enter(field, QStringLiteral("1e100")));
        QVERIFY(std::isfinite(value()));
    }

    void fileNameChangeConvertsTheDivider()
    {
        TForm1 *f = Form1;
        {
            // With signals blocked the new text is not converted, so the divider stays at 1 until
            // the file name changes.
            const QSignalBlocker quiet(f->DelPomer);
            f->DelPomer->SetText(op::Regional(QStringLiteral("2.5")));
        }
        QCOMPARE(DelPomerHod, Extended(1));
        f->Edit1->SetText(QStringLiteral("C:/body.txt"));
        QCOMPARE(DelPomerHod, 2.5L);
        QCOMPARE(ui->boxes.messages(), QStringList());

        // Here signals are not blocked, so the change is checked at once: the text is cleared and
        // 2.5 stays.
        f->DelPomer->SetText(QStringLiteral("x"));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("špatně zadaná hodnota dělícího poměru")});
        QCOMPARE(f->DelPomer->Text(), QString());
        QCOMPARE(DelPomerHod, 2.5L);

        {
            const QSignalBlocker quiet(f->DelPomer);
            f->DelPomer->SetText(QStringLiteral("1,5"));
        }
        // The handler is given Edit1 as its sender and still rewrites the text of DelPomer, so it
        // does not rely on the sender to find the field.
        f->DelPomerExit(f->Edit1);
        QCOMPARE(f->DelPomer->Text(), op::Regional(QStringLiteral("1.5")));
    }
};

QTEST_MAIN(TestFieldChecks)
#include "tst_field_checks.moc"
