/*
 * Drives the range fields of the main window as an operator would and checks what their exit
 * handlers report, store and do with the focus. A test picks an input type, types into Pocatek and
 * Konec and leaves each field; the exit then judges the value against the band MinMez to MaxMez
 * and the minimum span MinRozpeti. Results are read from the caught messages, the focused widget
 * and shared variables such as HodPocatek and ChybaKonec. Some tests write that shared state
 * directly to reach situations typing cannot produce. The whole set runs once for each separator
 * locale.
 */
#include <QtTest>

#include <cmath>
#include <memory>

#include "Operator.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/RangeCheckState.h"
#include "support/SeparatorLocales.h"

// The range fields checked when left: band, minimum span, separators, under
// both decimal separators of the region.
class TestRangeChecks : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

    // Builds the full message expected for the begin field. The caller passes the band as finished
    // text with three decimals and a point, which the messages keep under either regional
    // separator.
    static QString lower(const QString &band, const QString &unit)
    {
        return QStringLiteral("Dolní hodnota rozsahu musí být v intervalu ") + band + QLatin1Char(' ') + unit;
    }
    static QString upper(const QString &band, const QString &unit)
    {
        return QStringLiteral("Horní hodnota rozsahu musí být v intervalu ") + band + QLatin1Char(' ') + unit;
    }
    static QString span(const QString &minimum, const QString &unit)
    {
        return QStringLiteral("Povolené minimální rozpětí je ") + minimum + QLatin1Char(' ') + unit;
    }
    static bool focused(QWidget *control) { return QApplication::focusWidget() == control; }

private slots:
    // Rows added here are global data: QtTest repeats every test function, with all its own rows,
    // for each locale.
    void initTestCase_data() { addSeparatorLocales(); }
    void init()
    {
        // The locale is set before the window is built, so the window never exists under the
        // separator of the previous round.
        applySeparatorLocale();
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup() { ui.reset(); }
    // Puts the locale back once, after the last round; init sets it anew before each test until
    // then.
    void cleanupTestCase() { restoreLocale(); }

    // Begin and end typed in that order, each field left; the messages of
    // both exits in order, and where the focus ends.
    void bandAndSpan_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("resistor"); // typed into SnOdpor first when not empty
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus"); // the field holding the focus at the end

        const QString c = QStringLiteral("°C");
        const QString pt = QStringLiteral("Pt100/3850");
        // A null string counts as empty, so bandAndSpan skips the resistor step for these rows.
        const QString none;
        const QString note = QStringLiteral("EditUzPozn");
        // Both ends of the band are allowed values, so a comparison that excluded the limits would
        // fail here.
        QTest::newRow("Pt100 full band") << pt << none << "-200" << "850" << QStringList() << note;
        QTest::newRow("Pt100 below band")
            << pt << none << "-200.5" << QString() << QStringList{lower("-200.000 až 850.000", c)} << "Pocatek";
        QTest::newRow("Pt100 span 20") << pt << none << "0" << "20" << QStringList{span("25.000", c)} << "Konec";
        QTest::newRow("Pt100 span 25") << pt << none << "0" << "25" << QStringList() << note;
        // The span check has a tolerance: 24.99999995 is 5e-8 short of 25 and passes, while
        // 24.9999998 in the next row is 2e-7 short and is refused.
        QTest::newRow("Pt100 span short of 25 within 1e-7") << pt << none << "0" << "24.99999995" << QStringList()
                                                             << note;
        QTest::newRow("Pt100 span short of 25 beyond 1e-7")
            << pt << none << "0" << "24.9999998" << QStringList{span("25.000", c)} << "Konec";
        // One exit can report twice: 851 lies above 850, and the span 851 - 840 = 11 is under 25.
        // The band message comes first.
        QTest::newRow("Pt1000 band then span in one exit")
            << "Pt1000/3850" << none << "840" << "851"
            << QStringList{upper("-200.000 až 850.000", c), span("25.000", c)} << "Konec";
        QTest::newRow("Ni1000/6180") << "Ni1000/6180" << none << "-71" << QString()
                                     << QStringList{lower("-70.000 až 250.000", c)} << "Pocatek";
        const QString ni100 = QStringLiteral("Ni100/6180");
        QTest::newRow("Ni100 full band") << ni100 << none << "-70" << "250" << QStringList() << note;
        QTest::newRow("Ni100 below band")
            << ni100 << none << "-70.5" << QString() << QStringList{lower("-70.000 až 250.000", c)} << "Pocatek";
        QTest::newRow("Ni100 above band")
            << ni100 << none << "0" << "250.5" << QStringList{upper("-70.000 až 250.000", c)} << "Konec";
        QTest::newRow("Ni100 span 24") << ni100 << none << "0" << "24" << QStringList{span("25.000", c)} << "Konec";
        QTest::newRow("reostat span 20") << "reostat" << none << "0" << "20" << QStringList() << note;
        QTest::newRow("reostat span 19") << "reostat" << none << "0" << "19"
                                         << QStringList{span("20.000", "Ohm")} << "Konec";
        QTest::newRow("potenciometr above band") << "potenciometr" << none << "0" << "4000.5"
                                                 << QStringList{upper("0.000 až 4000.000", "Ohm")} << "Konec";
        // Begin may lie above end; the span is then judged by its size, not refused for its sign.
        QTest::newRow("thermocouple K reversed") << "termočlánek K" << none << "100" << "0" << QStringList() << note;
        QTest::newRow("thermocouple B below band") << "termočlánek B" << none << "99" << QString()
                                                   << QStringList{lower("100.000 až 1820.000", c)} << "Pocatek";
        QTest::newRow("thermocouple N span") << "termočlánek N" << none << "0" << "199"
                                             << QStringList{span("200.000", c)} << "Konec";
        QTest::newRow("thermocouple S span") << "termočlánek S" << none << "0" << "499"
                                             << QStringList{span("500.000", c)} << "Konec";
        QTest::newRow("thermocouple T above band") << "termočlánek T" << none << "0" << "401"
                                                   << QStringList{upper("-200.000 až 400.000", c)} << "Konec";
        QTest::newRow("voltage 10 mV") << "napětí" << none << "0" << "0.010" << QStringList() << note;
        // The minimum voltage span is not one fixed number: 10 mV passes in the row above, yet the
        // wider 18 mV is refused with a minimum of 20 mV, and 2.5 mV with one shown as 0.003 V.
        QTest::newRow("voltage 18 mV") << "napětí" << none << "0" << "0.018" << QStringList{span("0.020", "V")}
                                       << "Konec";
        QTest::newRow("voltage 2.5 mV") << "napětí" << none << "0" << "0.0025" << QStringList{span("0.003", "V")}
                                        << "Konec";
        QTest::newRow("voltage above band") << "napětí" << none << "0" << "1.5"
                                            << QStringList{upper("-1.024 až 1.024", "V")} << "Konec";
        // For a current the limits depend on the sensing resistor, so these rows enter it first.
        // At 50 ohms the band of 2 mA corresponds to 100 mV and the minimum span of 0.4 mA to 20
        // mV.
        QTest::newRow("current band at 50 ohms") << "proud" << "50" << "-3" << QString()
                                                 << QStringList{lower("-2.000 až 2.000", "mA")} << "Pocatek";
        QTest::newRow("current span at 50 ohms") << "proud" << "50" << "0" << "0.3"
                                                 << QStringList{span("0.400", "mA")} << "Konec";
        QTest::newRow("current 0.4 mA at 50 ohms") << "proud" << "50" << "0" << "0.4" << QStringList() << note;
        // Without a resistor there is no band to judge against; the exit reports that and sends
        // the focus to the resistor field instead of holding it in Pocatek.
        QTest::newRow("current without resistor")
            << "proud" << none << "4" << QString() << QStringList{"Není zadána hodnota snímacího odporu."}
            << "SnOdpor";
        QTest::newRow("special input has no band") << "0...10 V-spec. vstup U/I" << none << "-1000" << "1000"
                                                   << QStringList() << note;
    }

    void bandAndSpan()
    {
        QFETCH(QString, input);
        QFETCH(QString, resistor);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        TForm1 *f = Form1;
        // An input type the list does not offer cannot be clicked, so its name is set as text and
        // the change handler is called by hand.
        if (f->Vstup->Items().contains(input)) {
            QVERIFY(op::Pick(f->Vstup, input));
        } else {
            f->Vstup->SetText(input);
            f->VstupChange(f->Vstup);
        }
        if (!resistor.isEmpty())
            QVERIFY(op::Enter(f->SnOdpor, resistor));

        // The result of Enter is ignored on purpose: it is false in rows where the exit check
        // keeps the focus, and the focus column covers that.
        op::Enter(f->Pocatek, op::Regional(begin));
        if (!end.isEmpty())
            op::Enter(f->Konec, op::Regional(end));

        QCOMPARE(ui->boxes.messages(), messages);
        // A held field shows up here under its own name, an accepted one as the note field that
        // Enter moves to.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        for (Extended v : {MinMez, MaxMez, MinRozpeti})
            QVERIFY(std::isfinite(v));
    }

    void failedValueStaysStored()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        op::Enter(Form1->Pocatek, op::Regional(QStringLiteral("-200.5")));
        // The value is stored although it was refused, so code reading HodPocatek has to look at
        // ChybaPocatek as well. -200.5 is exact in binary, which allows the exact comparison.
        QCOMPARE(HodPocatek, -200.5L);
        QCOMPARE(ChybaPocatek, Byte(1));
        QCOMPARE(JednotkaText, QStringLiteral("°C"));
        QVERIFY(focused(Form1->Pocatek));
    }

    void badNumbersKeepTheValue_data()
    {
        QTest::addColumn<bool>("begin");
        QTest::addColumn<QString>("message");
        QTest::newRow("begin") << true << QStringLiteral("Špatně zadaná dolní mez.");
        QTest::newRow("end") << false << QStringLiteral("Špatně zadaná horní mez");
    }

    void badNumbersKeepTheValue()
    {
        QFETCH(bool, begin);
        QFETCH(QString, message);
        TForm1 *f = Form1;
        TEdit *field = begin ? f->Pocatek : f->Konec;
        // A reference, so the later comparison sees what the exit handler has written to the
        // shared variable.
        Extended &value = begin ? HodPocatek : HodKonec;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("termočlánek J")));
        // A valid 300 goes in first; otherwise an unchanged value could not be told from one that
        // was never stored.
        QVERIFY(op::Enter(field, QStringLiteral("300")));
        QVERIFY(!op::Enter(field, QStringLiteral("3x0")));
        QCOMPARE(ui->boxes.messages(), QStringList{message});
        QCOMPARE(value, Extended(300));
        QVERIFY(focused(field));
    }

    void emptyFieldShowsNothing()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        // A marker that no typing produced: if leaving the field without text stored a zero, the
        // last comparison would show it.
        HodPocatek = 7;
        QVERIFY(op::ClickInto(Form1->Pocatek));
        QVERIFY(op::Leave());
        // With the begin at 7 or 0, an end of 5 is far below the minimum span of 25, so silence
        // here shows that the span is not judged while the other field is empty.
        QVERIFY(op::Enter(Form1->Konec, QStringLiteral("5")));
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(HodPocatek, Extended(7));
    }

    void leavingOneFieldReportsOnlyItsOwnLimit()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        // As a configuration read leaves it: the operator would be held in the field.
        Form1->Konec->SetText(QStringLiteral("900"));
        HodKonec = 900;
        QVERIFY(op::Enter(Form1->Pocatek, QStringLiteral("0")));
        QCOMPARE(ui->boxes.messages(), QStringList());
        // The exit judges the end as well and flags 900 as above 850, but leaves the message to
        // the exit of the end field itself.
        QCOMPARE(ChybaKonec, Byte(1));
    }

    void otherSeparatorBecomesRegional_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << QStringLiteral("12,5");
        QTest::newRow("point") << QStringLiteral("12.5");
    }

    void otherSeparatorBecomesRegional()
    {
        QFETCH(QString, typed);
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        // Typed without op::Regional, so under each locale one of the two rows uses the foreign
        // separator and the other checks that the regional one is left as it is.
        QVERIFY(op::Enter(Form1->Pocatek, typed));
        QCOMPARE(Form1->Pocatek->Text(), op::Regional(QStringLiteral("12.5")));
        QCOMPARE(HodPocatek, 12.5L);
        QCOMPARE(int(DesetinnaTecka), rtl::DecimalSeparator() == QLatin1Char('.') ? 1 : 0);
    }

    void resistorTooSmallForABandSetsNone()
    {
        // A resistor so small that the band and the span leave the number range.
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("proud")));
        // Set as a configuration load would: typed, each keystroke is judged.
        Form1->SnOdpor->SetText(QStringLiteral("1e-4931"));
        // Only SetText has run so far, so this also shows that changing the text is enough to
        // store the resistor, without leaving the field.
        QCOMPARE(SnOdporHod, 1e-4931L);
        QVERIFY(op::Enter(Form1->Pocatek, QStringLiteral("0")));
        op::Enter(Form1->Konec, QStringLiteral("1"));
        // Scaled from 2 mA at 50 ohms, the band would be 100 / 1e-4931 = 1e4933, more than an
        // 80-bit long double can hold (about 1.19e4932). The checks then have to stay silent and
        // keep the limits finite.
        QCOMPARE(ui->boxes.messages(), QStringList());
        for (Extended v : {MinMez, MaxMez, MinRozpeti})
            QVERIFY(std::isfinite(v));
    }

    void zeroResistorReachedDirectlySetsNoBand()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("proud")));
        Form1->Pocatek->SetText(QStringLiteral("0"));
        Form1->Konec->SetText(QStringLiteral("1"));
        HodKonec = 1;
        // Marker values that show whether the checks overwrite the limits. The minimum span of 3
        // is larger than the span of 1 set up here, so judging against the leftovers would raise
        // ChybaRozpeti.
        MinMez = -5;
        MaxMez = 5;
        MinRozpeti = 3;
        // Called directly because leaving a field would stop at the missing resistor and report
        // it; here the two checks have to cope with a zero resistor themselves.
        Form1->TestMez();
        Form1->TestRozpeti();
        QCOMPARE(MinMez, Extended(-5));
        QCOMPARE(MaxMez, Extended(5));
        QCOMPARE(MinRozpeti, Extended(3));
        // The flags are unsigned bytes, so a sum of 0 means that each of them is 0.
        QCOMPARE(ChybaPocatek + ChybaKonec + ChybaRozpeti, 0);
    }

    void pointsFileBand_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("50 inside") << "50" << QStringList();
        // The band is shown in table order, first output to last, so a falling table reads 100.000
        // to 0.000; the check still has to accept 50 between them.
        QTest::newRow("120 outside")
            << "120" << QStringList{QStringLiteral("Dolní hodnota rozsahu musí být v intervalu 100.000 až 0.000 °C")};
    }

    void pointsFileBand()
    {
        QFETCH(QString, begin);
        QFETCH(QStringList, messages);
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        // The unit comes from the last check made for an input type.
        QVERIFY(op::Enter(f->Pocatek, QStringLiteral("0")));
        // The answer is queued before the pick, because choosing this item asks for the file.
        ui->boxes.fileAnswers.enqueue(QFINDTESTDATA("points/falling.txt"));
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("ze souboru")));
        QVERIFY(MainWindowFixture::activate(f));
        QCOMPARE(SouborOK, 1);
        // Only messages from the exit below are to be compared, not those of the earlier steps.
        ui->boxes.clear();
        op::Enter(f->Pocatek, begin);
        QCOMPARE(ui->boxes.messages(), messages);
    }

    // Outputs of a points table as the loader leaves them.
    void pointsTableBand_data()
    {
        QTest::addColumn<QList<double>>("outputs");
        QTest::addColumn<int>("rows"); // the row count the loader reports
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("falling, inside") << QList<double>{100, 40, 0} << 3 << "50" << QStringList();
        QTest::newRow("falling, above")
            << QList<double>{100, 40, 0} << 3 << "120"
            << QStringList{QStringLiteral("Dolní hodnota rozsahu musí být v intervalu 100.000 až 0.000 °C")};
        QTest::newRow("rising, below") << QList<double>{-10, 90} << 2 << "-11"
                                       << QStringList{QStringLiteral(
                                              "Dolní hodnota rozsahu musí být v intervalu -10.000 až 90.000 °C")};
        // 5000 is far above the 850 allowed for Pt100, so its acceptance shows that the band of
        // the input type does not step in when the table is empty.
        QTest::newRow("no row: no band") << QList<double>{} << 0 << "5000" << QStringList();
        // A file of more than 100 rows stores 100 and counts one more.
        QTest::newRow("beyond the table") << QList<double>{} << 101 << "6"
                                          << QStringList{QStringLiteral(
                                                 "Dolní hodnota rozsahu musí být v intervalu 0.000 až 5.000 °C")};
    }

    void pointsTableBand()
    {
        QFETCH(QList<double>, outputs);
        QFETCH(int, rows);
        QFETCH(QString, begin);
        QFETCH(QStringList, messages);
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        // The unit comes from the last check made for an input type.
        op::Enter(f->Pocatek, QStringLiteral("0"));
        // The table is used from index 1, and the band is taken from its first and last row.
        for (int i = 0; i < outputs.size(); ++i)
            TabVystup[std::size_t(i + 1)] = outputs[i];
        // A count of 101 must not be used as an index: the last output is expected from row 100,
        // so the band is 0 to 5 and 6 is refused.
        if (rows > 100) {
            TabVystup[1] = 0;
            TabVystup[100] = 5;
        }
        // Set only after the begin field was left once above, so that first exit is judged by
        // input type and supplies the unit.
        PocetBoduTab = Byte(rows);
        // As the configuration read leaves the box before its file is chosen.
        f->Linearizace->SetText(QStringLiteral("ze souboru"));

        op::Enter(f->Pocatek, begin);
        QCOMPARE(ui->boxes.messages(), messages);
    }
};

QTEST_MAIN(TestRangeChecks)
#include "tst_range_checks.moc"
