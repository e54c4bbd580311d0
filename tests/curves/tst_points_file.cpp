/*
 * Runs points files through the main window's file choice and checks what the load leaves behind:
 * the shared table and its end-point line, the file name, the flags, the message boxes and the
 * table window. Each test gets fresh windows from init; load() queues the answer for the file
 * dialog and then starts the choice, so a test that queues nothing plays a cancelled dialog.
 * Results are read from global variables that the load and the window's handlers write, so tests
 * set or clear those they need before acting. Later tests drive the degree field and the two
 * buttons of the table window.
 */
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include "curves/Spline.h"
#include "curves/TableWindow.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/MainWindowFixture.h"
#include "support/PointsFiles.h"
#include "ui/MainWindow.h"

namespace {

const QString BadValue = QStringLiteral("Špatně zadaná hodnota k linearizaci.");
const QString TooMany = QStringLiteral("Maximální počet bodů pro linearizaci je 100.");
const QString DegreeTooHigh = QStringLiteral("Stupen linearizacního polynomu nesmí být vetší než pocet bodu.");

// The folder is joined to the slash as adjacent literals, so QRT_POINTS_DIR must be defined by the
// build as a quoted string.
QString fixture(const QString &name)
{
    return QStringLiteral(QRT_POINTS_DIR "/") + name;
}

using Rows = QList<QPair<double, double>>;

} // namespace

class TestPointsFile : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;
    // Lives as long as the test object, so files written by one test are still there in the next.
    // The _data functions use it too, and they run before init, when ui is still empty.
    QTemporaryDir dir;

    // The answer must be queued before the choice starts, because the dialog is answered from the
    // queue during the call.
    void load(const QString &path)
    {
        ui->boxes.fileAnswers.enqueue(path);
        Form1->vyber_souboru();
    }

    QString rowsFile(int rows) const { return WriteRowsFile(dir, rows); }

    // The table counts from 1, so row i of the list is compared with index i + 1. The comparison
    // is exact, which works because the values used, such as 1.5 and 0.25, have exact binary
    // forms. A failed QCOMPARE returns from this helper only: the test is marked failed, but its
    // caller runs on.
    void verifyTable(const Rows &rows)
    {
        QCOMPARE(int(PocetBoduTab), int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(TabVstup[i + 1], Extended(rows[i].first));
            QCOMPARE(TabVystup[i + 1], Extended(rows[i].second));
        }
    }

private slots:
    void init()
    {
        // Puts '.' back as the decimal separator after a test that chose the Czech region, and
        // does so before the windows are made.
        QLocale::setDefault(QLocale::c());
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup() { ui.reset(); }

    void dialogSettings()
    {
        Form1->vyber_souboru();
        QCOMPARE(ui->boxes.fileRequests.size(), 1);
        QCOMPARE(ui->boxes.fileRequests[0].title, QStringLiteral("Linearizační soubor"));
        QCOMPARE(ui->boxes.fileRequests[0].filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
    }

    void completedLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<double>("slope");
        // The line gives input = slope * output + offset through the first and last rows. For (0,
        // 0) and (10, 100) the slope is 10 / 100 = 0.1 and the offset 0 - 0.1 * 0 = 0.
        QTest::addColumn<double>("offset");
        QTest::newRow("two rows") << "two_rows.txt" << Rows{{0, 0}, {10, 100}} << 0.1 << 0.0;
        QTest::newRow("CR LF lines") << "two_rows_crlf.txt" << Rows{{0, 0}, {10, 100}} << 0.1 << 0.0;
        QTest::newRow("words after the numbers") << "words_after_numbers.txt" << Rows{{1, 10}, {2, 20}} << 0.1 << 0.0;
        QTest::newRow("number on the next line") << "number_on_next_line.txt" << Rows{{1, 10}} << 0.0 << 1.0;
        QTest::newRow("empty line after the last row")
            << "empty_line_after_last_row.txt" << Rows{{1, 10}, {2, 20}} << 0.1 << 0.0;
        QTest::newRow("blanks after the last row") << "blanks_after_last_row.txt" << Rows{{1, 10}, {2, 20}} << 0.1 << 0.0;
        QTest::newRow("Ctrl-Z at the end") << "ctrl_z_at_end.txt" << Rows{{0, 0}, {1.5, 100}} << 0.015 << 0.0;
        // The slope is (0.5 + 150) / (7 - 0.25), about 22.296, and the offset -150 - 22.296 *
        // 0.25, about -155.574.
        QTest::newRow("signs and exponents") << "signs_and_exponents.txt" << Rows{{-150, 0.25}, {0.5, 7}}
                                             << 150.5 / 6.75 << -150 - 150.5 / 6.75 * 0.25;
        // First and last row are the same, so the outputs span 0 and no slope can be divided out:
        // the slope is expected as 0 and the offset as the first input, 5.
        QTest::newRow("one row") << "one_row.txt" << Rows{{5, 50}} << 0.0 << 5.0;
        // Only the end rows count: both outputs are 10, so the slope is 0 and the offset 1,
        // whatever the middle row holds.
        QTest::newRow("equal end outputs") << "equal_end_outputs.txt" << Rows{{1, 10}, {2, 20}, {3, 10}} << 0.0 << 1.0;
    }
    void completedLoad()
    {
        QFETCH(QString, file);
        QFETCH(Rows, rows);
        QFETCH(double, slope);
        QFETCH(double, offset);
        load(fixture(file));
        QCOMPARE(ui->boxes.messages(), QStringList{});
        verifyTable(rows);
        QCOMPARE(PocetBodu, int(rows.size()));
        QCOMPARE(SouborOK, 1);
        // The expected values come as doubles, and 0.1 as a double is about 5.6e-18 away from 0.1
        // as an Extended, so equality would be too strict. The 1 + keeps the tolerance above zero
        // when the expected value is 0.
        QVERIFY(std::fabs(SmerniceTab - Extended(slope)) < 1e-14L * (1 + std::fabs(slope)));
        QVERIFY(std::fabs(PosunTab - Extended(offset)) < 1e-14L * (1 + std::fabs(offset)));
        QCOMPARE(JmenoLinSouboru, fixture(file));
        QVERIFY(Form4->isVisible());
        QVERIFY(!LinSoubor.IsOpen());
    }

    void gridShowsTheRows()
    {
        // The region changes only how the grid writes numbers: the value 1.5 from the file appears
        // as 1,5.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        load(fixture(QStringLiteral("ctrl_z_at_end.txt")));
        QCOMPARE(Form4->Cells(0, 0), QStringLiteral("Naměřená vstupní hodnota"));
        QCOMPARE(Form4->Cells(1, 0), QStringLiteral("Požadovaná hodnota po linearizaci"));
        QCOMPARE(Form4->Cells(0, 1), QStringLiteral("0"));
        QCOMPARE(Form4->Cells(0, 2), QStringLiteral("1,5"));
        QCOMPARE(Form4->Cells(1, 2), QStringLiteral("100"));
        QCOMPARE(Form4->Cells(0, 3), QString());
        load(fixture(QStringLiteral("one_row.txt")));
        QCOMPARE(Form4->Cells(0, 1), QStringLiteral("5"));
        // The first file filled this row; a shorter file must blank it, or old points would seem
        // to belong to the new table.
        QCOMPARE(Form4->Cells(0, 2), QString());
        QCOMPARE(Form4->StringGrid1->currentRow(), 99);
        QCOMPARE(Form4->StringGrid1->currentColumn(), 1);
    }

    void layoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("design size") << 716 << 530;
        QTest::newRow("larger") << 900 << 600;
    }
    void layoutFollowsTheWindowSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const int W = width;
        const int H = height;
        // Resized before the load, so the positions checked below must come from the current size
        // and not from fixed coordinates.
        Form4->resize(W, H);
        load(fixture(QStringLiteral("two_rows.txt")));
        const QTableWidget *grid = Form4->StringGrid1;
        QCOMPARE(grid->x(), W / 6);
        // The order of the integer divisions matters: at width 716, 2 * (716 / 3) is 476, while 2
        // * 716 / 3 would be 477.
        QCOMPARE(grid->size(), QSize(2 * (W / 3), 2 * (H / 3)));
        QCOMPARE(Form4->OK->geometry(), QRect(W / 4, H / 20 * 17, W / 5, H / 12));
        QCOMPARE(Form4->Jiny->geometry(), QRect(W / 4 * 3 - W / 5, H / 20 * 17, W / 5, H / 12));
        QCOMPARE(Form4->pstup->pos(), QPoint(W / 4, H / 20 * 16 - H / 60));
        QCOMPARE(Form4->stup_p->pos(), QPoint(W / 2 - W / 30, H / 20 * 16 - H / 60));
        QCOMPARE(Form4->Pzpus_lin->pos(), QPoint(W / 4, H / 20 * 15 - H / 60));
        QCOMPARE(Form4->Label100->pos(), QPoint(W / 2 - W / 30, H / 20 * 15 - H / 60));
        QCOMPARE(grid->columnWidth(0), grid->width() / 2);
        QCOMPARE(grid->columnWidth(1), grid->width() / 2);
        QCOMPARE(grid->rowHeight(0), grid->height() / 15);
        QCOMPARE(grid->rowHeight(1), grid->height() / 20);
        QCOMPARE(grid->rowHeight(100), grid->height() / 20);
    }

    void badValue_data()
    {
        QTest::addColumn<QString>("file");
        // The complete rows read before the bad value; they stay in the table although the file is
        // refused.
        QTest::addColumn<Rows>("kept");
        QTest::newRow("decimal comma") << "decimal_comma.txt" << Rows{};
        QTest::newRow("word for a number") << "word_for_a_number.txt" << Rows{{1, 10}};
        QTest::newRow("last row without its output") << "last_row_without_output.txt" << Rows{{1, 10}};
        QTest::newRow("empty file") << "empty.txt" << Rows{};
        QTest::newRow("only blanks") << "blanks_only.txt" << Rows{};
    }
    void badValue()
    {
        QFETCH(QString, file);
        QFETCH(Rows, kept);
        // Marks set beforehand to tell the two apart: a bad value must reset SouborOK to 0 but
        // leave PocetBodu at 7, while PocetBoduTab follows the rows kept.
        SouborOK = 1;
        PocetBodu = 7;
        load(fixture(file));
        QCOMPARE(ui->boxes.messages(), QStringList{BadValue});
        QCOMPARE(SouborOK, 0);
        QCOMPARE(PocetBodu, 7);
        verifyTable(kept);
        QVERIFY(!Form4->isVisible());
        QVERIFY(!LinSoubor.IsOpen());
    }

    // Nothing loaded before: the refused file leaves no name behind.
    void missingFolder()
    {
        load(dir.filePath(QStringLiteral("chybi/body.txt")));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Chyba c. 3")});
        QCOMPARE(JmenoLinSouboru, QString());
        QCOMPARE(JmenoSouboruSplajnu(), QString());
        QVERIFY(!Form4->isVisible());
    }

    void hundredRowsLoad()
    {
        // Exactly the limit: 100 rows are accepted and the last one lands at index 100, where 101
        // rows are refused.
        load(rowsFile(100));
        QCOMPARE(ui->boxes.messages(), QStringList{});
        QCOMPARE(PocetBodu, 100);
        QCOMPARE(int(PocetBoduTab), 100);
        QCOMPARE(TabVystup[100], Extended(1000));
        QCOMPARE(Form4->Cells(1, 100), QStringLiteral("1000"));
    }

    void refusedLoadKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("101 rows") << rowsFile(101) << TooMany;
        // The folder exists and only the file is missing, which gives code 2; a missing folder
        // gives 3.
        QTest::newRow("missing file") << dir.filePath(QStringLiteral("chybi.txt")) << "Chyba c. 2";
        // Linux's memory file of the process opens, and fails on its first read.
        const QString memory = QStringLiteral("/proc/self/mem");
        if (QFile::exists(memory))
            QTest::newRow("read error") << memory << "Chyba c. 100";
    }
    // The name, table, count and line of the earlier file stay; the table
    // window closes, so that OK cannot take the refused file.
    void refusedLoadKeepsTheEarlierFile()
    {
        QFETCH(QString, refused);
        QFETCH(QString, message);
        load(fixture(QStringLiteral("two_rows.txt")));
        // Drops whatever the first load recorded, so that the list checked below holds the refused
        // load's message alone.
        ui->boxes.clear();
        load(refused);
        QCOMPARE(ui->boxes.messages(), QStringList{message});
        QCOMPARE(JmenoLinSouboru, fixture(QStringLiteral("two_rows.txt")));
        QCOMPARE(JmenoSouboruSplajnu(), fixture(QStringLiteral("two_rows.spl")));
        QCOMPARE(SouborOK, 1);
        QCOMPARE(PocetBodu, 2);
        verifyTable(Rows{{0, 0}, {10, 100}});
        // Exact here, unlike in completedLoad: 10 / 100 rounded to Extended is the same value as
        // the literal 0.1L.
        QCOMPARE(SmerniceTab, Extended(0.1L));
        QVERIFY(!Form4->isVisible());
        QVERIFY(!LinSoubor.IsOpen());
    }

    void cancelChangesNothing()
    {
        load(fixture(QStringLiteral("two_rows.txt")));
        // The completed load has shown the window; hiding it lets the check below prove that a
        // cancel does not open it again.
        Form4->hide();
        ui->boxes.clear();
        Form1->vyber_souboru();
        QCOMPARE(JmenoLinSouboru, fixture(QStringLiteral("two_rows.txt")));
        QCOMPARE(PocetBodu, 2);
        QCOMPARE(SouborOK, 1);
        QVERIFY(!Form4->isVisible());
        QCOMPARE(ui->boxes.messages(), QStringList{});
    }

    // Four points fix a polynomial of degree 3 at most.
    void degreeIsCappedByThePoints()
    {
        load(fixture(QStringLiteral("four_rows.txt")));
        QCOMPARE(Form4->stup_p->Text(), QStringLiteral("3"));
        QCOMPARE(StupenZadany, 3);
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        Form4->stup_p->setFocus();
        Form4->stup_p->lineEdit()->selectAll();
        // Typed over the selected 3. Degree 8 needs more than four points, so the handler must
        // report it and restore both the text and StupenZadany.
        QTest::keyClicks(Form4->stup_p->lineEdit(), QStringLiteral("8"));
        QCOMPARE(ui->boxes.messages(), QStringList{DegreeTooHigh});
        QCOMPARE(Form4->stup_p->Text(), QStringLiteral("3"));
        QCOMPARE(StupenZadany, 3);
        ui->boxes.clear();
        // Without the selection the 2 would be added to the 3 already there and give a two-digit
        // degree.
        Form4->stup_p->lineEdit()->selectAll();
        QTest::keyClicks(Form4->stup_p->lineEdit(), QStringLiteral("2"));
        QCOMPARE(ui->boxes.messages(), QStringList{});
        QCOMPARE(StupenZadany, 2);
    }

    // Twelve points would allow degree 11, yet the degree offered stays at 6; the number of points
    // only lowers it.
    void manyRowsKeepDegreeSix()
    {
        load(rowsFile(12));
        QCOMPARE(Form4->stup_p->Text(), QStringLiteral("6"));
        QCOMPARE(StupenZadany, 6);
        QVERIFY(Form4->stup_p->isVisible());
    }

    void degreeThatIsNoNumber()
    {
        load(rowsFile(12));
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        Form4->stup_p->setFocus();
        Form4->stup_p->lineEdit()->selectAll();
        QTest::keyClicks(Form4->stup_p->lineEdit(), QStringLiteral("x"));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Špatne zadaný stupen polynomu.")});
        QCOMPARE(StupenZadany, 6);
        ui->boxes.clear();
        Form4->stup_p->lineEdit()->clear();
        // Calls the handler outright on the emptied field: an empty text, as met while retyping,
        // brings no message and keeps the last valid degree.
        Form4->stup_pChange(Form4->stup_p);
        QCOMPARE(ui->boxes.messages(), QStringList{});
        QCOMPARE(StupenZadany, 6);
    }

    void okShowsTheFileInTheMainWindow()
    {
        // A short path: the note field holds 60 characters.
        const QString path = dir.filePath(QStringLiteral("ok.txt"));
        // QFile::copy does not overwrite an existing file, so a leftover copy would make it fail.
        QFile::remove(path);
        QVERIFY(QFile::copy(fixture(QStringLiteral("two_rows.txt")), path));
        load(path);
        Form4->OK->click();
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form1->isVisible());
        // isHidden looks at the widget's own state, where isVisible would also depend on its
        // parents being shown.
        QVERIFY(!Form1->Label27->isHidden());
        QVERIFY(Form1->Label27->isEnabled());
        QVERIFY(!Form1->Edit1->isHidden());
        QVERIFY(!Form1->Edit1->isEnabled());
        QCOMPARE(Form1->Edit1->Text(), path);
        QCOMPARE(Form1->EditUzPozn->Text(), path);
    }

    void otherFileClosesOnly()
    {
        // Emptied first, so that an empty text afterwards shows that this button, unlike OK,
        // passes no file name to the main window. The loaded table itself stays in force.
        Form1->Edit1->SetText(QString());
        load(fixture(QStringLiteral("two_rows.txt")));
        Form4->Jiny->click();
        QVERIFY(!Form4->isVisible());
        QCOMPARE(Form1->Edit1->Text(), QString());
        QCOMPARE(SouborOK, 1);
        QCOMPARE(PocetBodu, 2);
    }
};

// The moc file has to be included after this because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_MAIN(TestPointsFile)
#include "tst_points_file.moc"
