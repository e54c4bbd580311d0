/*
 * Fills the configuration tab, saves it through the save handler, loads files through the load
 * handler and compares the file bytes, the fields, the messages and the shared globals. File
 * dialogs take their answers from a queue in the fixture, so an answer has to be queued before the
 * handler runs. The tests that check loading start mostly from a saved or generated Pt100 file and
 * change one line of it. Every test runs once for each locale row, with a new window and a new
 * temporary folder each time.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "Operator.h"
#include "platform/CodePage1250.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/MainWindowFixture.h"
#include "ui/ConfigFileState.h"
#include "ui/MainWindow.h"

// Saving the configuration tab into a configuration file and loading it back,
// under both decimal separators of the region.
class TestConfigFile : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;
    // Holds the files of one test run; destroying it deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> dir;

    static QString badData() { return QStringLiteral("Chyba v datech souboru."); }
    // The tests provoke this message with a lower limit of -300, which is below -200.
    static QString lowerBandMessage()
    {
        return QStringLiteral("Dolní hodnota rozsahu musí být v intervalu -200.000 až 850.000 °C");
    }

    // Numbers are written with '.' here and turned into the regional form by fill(). The
    // initializers are positional and all members are strings, so a swapped pair would compile:
    // the order is input, linearization, connection, then the numbers.
    struct Entries {
        QString input;
        QString linearization;
        QString connection; // empty where the input has no connection row
        QString lower;
        QString upper;
        QString damping;
        QString faultCurrent;
        QString parasitic; // empty where the group is hidden
        QString pv;
    };

    // Fills the tab as an operator does, numbers typed with the regional
    // separator.
    static void fill(const Entries &e)
    {
        // A failed QVERIFY in here returns from fill() and not from the test that called it; the
        // test is marked as failed but runs on.
        TForm1 *f = Form1;
        // The input is picked first because it decides which of the later rows exist; the fields
        // for rows it lacks are left empty in the entries and skipped.
        QVERIFY(op::Pick(f->Vstup, e.input));
        if (!e.connection.isEmpty())
            QVERIFY(op::Pick(f->PripCidl, e.connection));
        QVERIFY(op::Pick(f->Linearizace, e.linearization));
        // op::Enter() judges by the focus widget of the application, which exists in an active
        // window only, so the window is made active after the lists were used.
        QVERIFY(MainWindowFixture::activate(f));
        // Enter() leaves the field after typing, so the field's exit check runs here, and a check
        // that keeps the focus fails the line.
        QVERIFY(op::Enter(f->Pocatek, op::Regional(e.lower)));
        QVERIFY(op::Enter(f->Konec, op::Regional(e.upper)));
        QVERIFY(op::Enter(f->Tlumeni, op::Regional(e.damping)));
        QVERIFY(op::Pick(f->Chybproud, e.faultCurrent));
        if (!e.parasitic.isEmpty())
            QVERIFY(op::Enter(f->KorParR, op::Regional(e.parasitic)));
        if (!e.pv.isEmpty())
            QVERIFY(op::Enter(f->korekcePV, op::Regional(e.pv)));
    }

    QString path(const QString &name) const { return dir->filePath(name); }

    // Gives back the full name, ready for load(), or an empty string if the file cannot be opened.
    // An existing file is replaced, and the last line gets its CR LF too.
    QString writeLines(const QString &name, const QStringList &lines) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (const QString &line : lines)
            file.write(cp1250::encode(line) + "\r\n");
        return file.fileName();
    }

    // A file that cannot be opened reads as empty, the same as a file without bytes.
    static QByteArray contentOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lines of a saved Pt100 configuration, for files that differ in one.
    static QStringList pt100Lines()
    {
        // Tests change these lines by index: 0 heading, 1 empty line, 2 input, 3 lower limit, 4
        // upper limit, 5 unit, 6 linearization, 7 damping, 8 fault current, 9 connection, 10 and
        // 11 the corrections. A line added in between would shift all of them.
        return {QStringLiteral("Konfigurační data pro DARNO-QR1:"),
                QString(),
                QStringLiteral("vstup: Pt100/3850"),
                QStringLiteral("dolní mez: 0"),
                QStringLiteral("horní mez: 100"),
                QStringLiteral("jednotka: °C"),
                QStringLiteral("linearizace: interní"),
                QStringLiteral("tlumení: 2s"),
                QStringLiteral("chybový proud: vyřazen"),
                QStringLiteral("připojení čidla: třívodičově"),
                QStringLiteral("Parazitní odpor: 1.500"),
                QStringLiteral("Korekce PV: 0.250")};
    }

    // The answer goes into the queue before the handler opens its dialog. The handler is called
    // directly because click() does nothing on a disabled button, and both buttons start disabled.
    // If the handler stops before the dialog, the answer stays queued for the next one.
    void save(const QString &file)
    {
        ui->boxes.fileAnswers.enqueue(file);
        Form1->UlosoubClick(Form1->Ulosoub);
    }

    void load(const QString &file)
    {
        ui->boxes.fileAnswers.enqueue(file);
        Form1->ctisoubClick(Form1->ctisoub);
    }

    // A tab of another input type, so that a load has everything to set.
    static void otherTab()
    {
        // The damping of 7 serves as a marker: a test that still finds 7 after a load knows that
        // the damping line was not taken. Limits, fault current and connection are left alone, so
        // they are expected to be empty unless a file sets them.
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("napětí")));
        QVERIFY(op::Enter(Form1->Tlumeni, op::Regional(QStringLiteral("7"))));
    }

private slots:
    // Rows added here are global: the whole set of tests runs for "dot" and then for "comma".
    void initTestCase_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("dot") << QStringLiteral("en_US");
        QTest::newRow("comma") << QStringLiteral("cs_CZ");
    }
    void init()
    {
        QFETCH_GLOBAL(QString, locale);
        // The region is set before the window is built, so that the window starts with the right
        // decimal separator.
        QLocale::setDefault(QLocale(locale));
        dir = std::make_unique<QTemporaryDir>();
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup()
    {
        // The window goes before the folder that its files lie in.
        ui.reset();
        dir.reset();
    }
    // Puts back the C locale, which would otherwise stay at that of the last row.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // The saved file byte for byte: code page 1250, CR LF, limits and
    // corrections with '.' whatever the region.
    void savesTheFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("parasitic");
        QTest::addColumn<QString>("pv");
        QTest::newRow("resistance thermometer, twelve lines")
            << "pt100_internal.txt" << "Pt100/3850" << QStringLiteral("třívodičově") << "100.000" << "1.5"
            << "0.25";
        // A thermocouple has no connection and no corrections, so its file is three lines shorter:
        // 12 - 3 = 9.
        QTest::newRow("thermocouple, nine lines")
            << "thermocouple_k.txt" << QStringLiteral("termočlánek K") << "" << "500" << "" << "";
    }
    void savesTheFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, input);
        QFETCH(QString, connection);
        QFETCH(QString, upper);
        QFETCH(QString, parasitic);
        QFETCH(QString, pv);
        fill({input, QStringLiteral("interní"), connection, "0", upper, "2", QStringLiteral("vyřazen"), parasitic, pv});
        // Drops whatever was recorded while the tab was filled, so that the checks below see the
        // save alone.
        ui->boxes.clear();
        // Starts at 0 so that the 1 expected below must come from the save.
        SouborOK = 0;
        const QString file = path(QStringLiteral("saved.txt"));
        save(file);

        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(contentOf(file), contentOf(QFINDTESTDATA(QStringLiteral("config/") + fixture)));
        QCOMPARE(SouborOK, 1);
        QVERIFY(!KonfSoubor.IsOpen());
        const dialogs::FileDialogRequest &request = ui->boxes.fileRequests.last();
        QCOMPARE(request.kind, dialogs::FileDialogKind::Save);
        QCOMPARE(request.filter, QStringLiteral("*.txt|*.txt|*.*|*.*"));
        QCOMPARE(request.defaultExt, QStringLiteral("txt"));
        QCOMPARE(request.initialDir, Form1->SaveDialog2.InitialDir);
        QVERIFY(request.initialDir.endsWith(QStringLiteral("konfigurace")));
    }

    void saveReplacesAnExistingFile()
    {
        fill({QStringLiteral("Pt100/3850"), QStringLiteral("interní"), QStringLiteral("třívodičově"), "0", "100.000",
              "2", QStringLiteral("vyřazen"), "1.5", "0.25"});
        // Fifty lines of 8 characters and CR LF make 500 bytes, more than the twelve new lines
        // need. A save that did not cut the old file would leave a tail behind them.
        const QString file = writeLines(QStringLiteral("old.txt"), QStringList(50, QStringLiteral("old line")));
        save(file);
        QCOMPARE(contentOf(file), contentOf(QFINDTESTDATA("config/pt100_internal.txt")));
    }

    void saveWithAMissingEntryAsksForNoFile()
    {
        // With only the input picked, the connection is the entry complained about. The check
        // comes before the dialog, so no file is asked for and none is created.
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        ui->boxes.clear();
        save(path(QStringLiteral("never.txt")));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Není zadán způsob připojení čidla")});
        QVERIFY(ui->boxes.fileRequests.isEmpty());
        QCOMPARE(ChybaVyplneni, Byte(1));
        QVERIFY(!QFile::exists(path(QStringLiteral("never.txt"))));
    }

    void saveErrorNamesItsNumber_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // The number in the message tells the cases apart: 3 for a folder that does not exist, 5
        // for a name that is itself a folder. Loading an absent file gives 2.
        QTest::newRow("missing folder") << "missing/saved.txt" << "Chyba c. 3";
        QTest::newRow("a folder") << "" << "Chyba c. 5";
    }
    void saveErrorNamesItsNumber()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        fill({QStringLiteral("termočlánek K"), QStringLiteral("interní"), "", "0", "500", "2", QStringLiteral("vyřazen"),
              "", ""});
        ui->boxes.clear();
        SouborOK = 0;
        // An empty target in the row stands for the temporary folder itself, which cannot be
        // opened as a file.
        save(target.isEmpty() ? dir->path() : path(target));
        QCOMPARE(ui->boxes.messages(), QStringList{message});
        QCOMPARE(SouborOK, 0);
        QVERIFY(!KonfSoubor.IsOpen());
    }

    // Both buttons are off while their click runs and then as the window
    // holds them; a button that was on comes back on.
    void buttonsKeepTheirState()
    {
        TForm1 *f = Form1;
        for (TButton *button : {f->Ulosoub, f->ctisoub}) {
            // Both buttons start hidden and disabled, which is the state the load at the end has
            // to bring back.
            QVERIFY(!IsShown(button));
            QVERIFY(!button->isEnabled());
        }
        f->Ulosoub->setEnabled(true);
        bool offMeanwhile = false;
        // The tab is not filled, so the save raises a message while its handler is still running,
        // and the button is sampled at that moment.
        ui->boxes.onInformation = [&](const QString &) { offMeanwhile = !f->Ulosoub->isEnabled(); };
        save(path(QStringLiteral("never.txt")));
        // The callback refers to locals of this function and is removed as soon as it has served.
        ui->boxes.onInformation = nullptr;
        // The save stopped before its dialog, so its file name is still queued. Without this the
        // load below would take that name instead of its own file.
        ui->boxes.fileAnswers.clear();
        QVERIFY(offMeanwhile);
        QVERIFY(f->Ulosoub->isEnabled());

        load(QFINDTESTDATA("config/thermocouple_k.txt"));
        // The button was off before the load and must be off after it: the handler restores the
        // state and does not simply switch the button on.
        QVERIFY(!f->ctisoub->isEnabled());
        QVERIFY(!IsShown(f->ctisoub));
    }

    // What is saved comes back, from a tab of another input type.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("linearization");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("damping");
        QTest::addColumn<QString>("faultCurrent");
        QTest::addColumn<QString>("parasitic");
        QTest::addColumn<QString>("pv");
        QTest::newRow("Pt100, internal") << "Pt100/3850" << QStringLiteral("interní") << QStringLiteral("třívodičově")
                                         << "-50.5" << "150.25" << "1.5" << "nadproud" << "0.2" << "-0.125";
        QTest::newRow("Pt1000, not linearized")
            << "Pt1000/3850" << QStringLiteral("nelinearizováno") << QStringLiteral("čtyřvodičově") << "0" << "400"
            << "0.3" << "podproud" << "2.75" << "";
        QTest::newRow("Ni1000, internal") << "Ni1000/6180" << QStringLiteral("interní") << QStringLiteral("čtyřvodičově")
                                          << "-70" << "250" << "30" << QStringLiteral("vyřazen") << "0" << "0.5";
        // Near 4000 single precision moves in steps of about 0.00024, so 3999.999 still comes back
        // exactly once it is rounded to thousandths.
        QTest::newRow("rheostat") << "reostat" << QStringLiteral("nelinearizováno") << QStringLiteral("třívodičově")
                                  << "10" << "3999.999" << "12" << "nadproud" << "" << "";
        QTest::newRow("potentiometer") << "potenciometr" << QStringLiteral("nelinearizováno")
                                       << QStringLiteral("třívodičově") << "0" << "20" << "0.75" << "podproud" << ""
                                       << "";
    }
    void roundTrip()
    {
        QFETCH(QString, input);
        QFETCH(QString, linearization);
        QFETCH(QString, connection);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, damping);
        QFETCH(QString, faultCurrent);
        QFETCH(QString, parasitic);
        QFETCH(QString, pv);
        fill({input, linearization, connection, lower, upper, damping, faultCurrent, parasitic, pv});
        TForm1 *f = Form1;
        // Taken before the load, because a row without corrections has no text to compare with;
        // whatever values the tab held then must be the same at the end.
        const Single parasiticValue = KorParRHod;
        const Extended pvValue = KorekcePVHod;
        const QString file = path(QStringLiteral("trip.txt"));
        save(file);
        // Changes the input and sets the damping to 7, a value none of the rows uses, so a load
        // that did nothing could not pass.
        otherTab();
        ui->boxes.clear();
        SouborOK = 0;
        load(file);

        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(f->Vstup->Text(), input);
        QCOMPARE(f->PripCidl->Text(), connection);
        QCOMPARE(f->Linearizace->Text(), linearization);
        QCOMPARE(f->Pocatek->Text(), op::Regional(lower));
        QCOMPARE(f->Konec->Text(), op::Regional(upper));
        // The numbers behind the fields must agree with the texts shown, not just with the file,
        // so the expected text is parsed with the same regional separator.
        QCOMPARE(HodPocatek, rtl::StrToFloat(op::Regional(lower)));
        QCOMPARE(HodKonec, rtl::StrToFloat(op::Regional(upper)));
        QCOMPARE(f->Tlumeni->Text(), op::Regional(damping));
        QCOMPARE(TlumeniHod, rtl::StrToFloat(op::Regional(damping)));
        QCOMPARE(f->Chybproud->Text(), faultCurrent);
        QCOMPARE(KorParRHod, parasiticValue);
        QCOMPARE(KorekcePVHod, pvValue);
        QCOMPARE(SouborOK, 1);
        QVERIFY(!KonfSoubor.IsOpen());
    }

    // The points file's line names the file, which is offered and read again.
    void roundTripWithPointsFile()
    {
        TForm1 *f = Form1;
        const QString points = QFINDTESTDATA("points/rising.txt");
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        QVERIFY(op::Pick(f->PripCidl, QStringLiteral("třívodičově")));
        // Picking "ze souboru" asks for the points file at once, so the answer is queued before
        // the pick.
        ui->boxes.fileAnswers.enqueue(points);
        QVERIFY(op::Pick(f->Linearizace, QStringLiteral("ze souboru")));
        QVERIFY(MainWindowFixture::activate(f));
        QVERIFY(op::Enter(f->Pocatek, QStringLiteral("0")));
        QVERIFY(op::Enter(f->Konec, QStringLiteral("100")));
        QVERIFY(op::Enter(f->Tlumeni, QStringLiteral("2")));
        QVERIFY(op::Pick(f->Chybproud, QStringLiteral("vyřazen")));
        const QString file = path(QStringLiteral("points.txt"));
        save(file);
        // The name of the points file is the last line of the configuration, with its full path
        // and CR LF.
        QVERIFY(contentOf(file).endsWith(cp1250::encode(QStringLiteral("název souboru: ") + points) + "\r\n"));

        otherTab();
        // Empties the table, so that the two points counted below must come from reading the file
        // again.
        resetPointsTable();
        ui->boxes.clear();
        // Two dialogs follow each other, first for the configuration and then for the points, and
        // the answers are queued in that order. load() would queue the first alone.
        ui->boxes.fileAnswers.enqueue(file);
        ui->boxes.fileAnswers.enqueue(points);
        f->ctisoubClick(f->ctisoub);
        QVERIFY(MainWindowFixture::activate(f));

        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(ui->boxes.fileRequests.size(), 2);
        // The second dialog already offers the name that the configuration file gave.
        QCOMPARE(ui->boxes.fileRequests.last().fileName, points);
        QCOMPARE(f->Vstup->Text(), QStringLiteral("Pt100/3850"));
        QCOMPARE(f->Linearizace->Text(), QStringLiteral("ze souboru"));
        QCOMPARE(JmenoLinSouboru, points);
        QCOMPARE(f->Edit1->Text(), points);
        QCOMPARE(int(PocetBoduTab), 2);
        QCOMPARE(SouborNacten, Byte(1));
    }

    // Limits come back through single precision to the nearest thousandth,
    // in general format.
    void limitPrecision_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing zeros dropped") << "100.000" << "100";
        QTest::newRow("to thousandths") << "12.34567" << "12.346";
        // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; it
        // becomes 16777216.
        QTest::newRow("single precision") << "16777217" << "16777216";
        // Rounds to zero and must be shown without the minus sign.
        QTest::newRow("below half a thousandth") << "-0.0004" << "0";
        QTest::newRow("blanks before the number") << "   -5.5" << "-5.5";
    }
    void limitPrecision()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QStringList lines = pt100Lines();
        lines[4] = QStringLiteral("horní mez: ") + written;
        load(writeLines(QStringLiteral("limit.txt"), lines));
        QCOMPARE(Form1->Konec->Text(), op::Regional(shown));
        QCOMPARE(HodKonec, rtl::StrToFloat(op::Regional(shown)));
        // Some of these limits lie outside the range of a Pt100 and may raise a range message, so
        // the test rules out the message about bad data and no other.
        QVERIFY(!ui->boxes.messages().contains(badData()));
    }

    // A limit the file cannot give ends the load at once; what was loaded
    // before stays.
    void limitReadErrorEndsTheLoad_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("word for the lower limit") << 3 << QStringLiteral("dolní mez: abc");
        // Refused in the comma region as well, since the file uses '.' whatever the region.
        QTest::newRow("decimal comma") << 3 << QStringLiteral("dolní mez: 12,5");
        // The largest single precision value is about 3.4e38, so 1e39 overflows.
        QTest::newRow("beyond single precision") << 3 << QStringLiteral("dolní mez: 1e39");
        QTest::newRow("word for the upper limit") << 4 << QStringLiteral("horní mez: 1x");
    }
    void limitReadErrorEndsTheLoad()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        otherTab();
        QStringList lines = pt100Lines();
        lines[line] = text;
        ui->boxes.clear();
        // Starts at 1 here, so that the 0 below must be set by the failing load.
        SouborOK = 1;
        load(writeLines(QStringLiteral("bad.txt"), lines));

        QCOMPARE(ui->boxes.messages(), QStringList{badData()});
        QCOMPARE(SouborOK, 0);
        QVERIFY(!KonfSoubor.IsOpen());
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("Pt100/3850"));
        QCOMPARE(Form1->Pocatek->Text(), line == 4 ? QStringLiteral("0") : QString());
        QCOMPARE(Form1->Konec->Text(), QString());
        QCOMPARE(Form1->Chybproud->Text(), QString());
        // An overflowing limit such as 1e39 must not leave infinity or NaN in the values behind
        // the fields.
        QVERIFY(std::isfinite(HodPocatek) && std::isfinite(HodKonec));
    }

    // A refused file is read no further than the pass that found the fault:
    // the range checks speak once, no value is taken, one message follows.
    void refusedFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QStringList otherHeading = pt100Lines();
        otherHeading[0] = QStringLiteral("Konfigurace pro DARNO-QR1:");
        QStringList noEmptyLine = pt100Lines();
        noEmptyLine.removeAt(1);
        QStringList otherInput = pt100Lines();
        otherInput[2] = QStringLiteral("vstup: napětí");
        QStringList inputKey = pt100Lines();
        // The keys are compared with their case: "Vstup" is not "vstup".
        inputKey[2] = QStringLiteral("Vstup: Pt100/3850");
        QTest::newRow("first line differs") << otherHeading;
        QTest::newRow("no empty line") << noEmptyLine;
        QTest::newRow("not a resistive input") << otherInput;
        QTest::newRow("key of the input differs") << inputKey;
    }
    void refusedFile()
    {
        QFETCH(QStringList, lines);
        TForm1 *f = Form1;
        // A lower limit outside the band, so that every range check speaks.
        QVERIFY(op::Pick(f->Vstup, QStringLiteral("Pt100/3850")));
        // SetText() puts the limit in without the exit check, which would object to -300. The
        // range check then speaks once per pass of the reading, so the number of messages tells
        // the number of passes.
        f->Pocatek->SetText(QStringLiteral("-300"));
        f->Konec->SetText(QStringLiteral("100"));
        f->Tlumeni->SetText(op::Regional(QStringLiteral("7")));
        const QString parasitic = f->KorParR->Text();
        ui->boxes.clear();
        SouborOK = 0;
        load(writeLines(QStringLiteral("refused.txt"), lines));

        QCOMPARE(ui->boxes.messages(), (QStringList{lowerBandMessage(), badData()}));
        // A refused file leaves SouborOK at 1, unlike a limit that cannot be read, after which it
        // is 0.
        QCOMPARE(SouborOK, 1);
        QCOMPARE(f->Tlumeni->Text(), op::Regional(QStringLiteral("7")));
        QCOMPARE(f->Chybproud->Text(), QString());
        QCOMPARE(f->KorParR->Text(), parasitic);
        QVERIFY(!KonfSoubor.IsOpen());
    }

    void thermocoupleFileIsRefused()
    {
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        Form1->Pocatek->SetText(QStringLiteral("-300"));
        ui->boxes.clear();
        // The same file that savesTheFile() expects from a save: a thermocouple configuration can
        // be written, but loading accepts resistive inputs only.
        load(QFINDTESTDATA("config/thermocouple_k.txt"));
        QCOMPARE(ui->boxes.messages(), (QStringList{lowerBandMessage(), badData()}));
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("Pt100/3850"));
    }

    // A whole configuration whose lower limit is outside its band, then many
    // lines that are none: the pass after the configuration finds the fault
    // and ends the reading, so the range message comes twice and not once a
    // line. What the configuration set stays.
    void linesAfterAConfigurationGiveOneMessage()
    {
        otherTab();
        QStringList lines = pt100Lines();
        // -300 is a readable number, so it does not end the load as "abc" would. The range check
        // complains about it, yet the field keeps the text.
        lines[3] = QStringLiteral("dolní mez: -300");
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("řádek %1").arg(i);
        ui->boxes.clear();
        SouborOK = 0;
        load(writeLines(QStringLiteral("long.txt"), lines));
        QCOMPARE(ui->boxes.messages(), (QStringList{lowerBandMessage(), lowerBandMessage(), badData()}));
        QCOMPARE(SouborOK, 1);
        QCOMPARE(Form1->Pocatek->Text(), QStringLiteral("-300"));
        QCOMPARE(Form1->Chybproud->Text(), QStringLiteral("vyřazen"));
        QVERIFY(!KonfSoubor.IsOpen());
    }

    // A file that ends early gives what it holds and no invented values.
    void truncatedFile()
    {
        otherTab();
        ui->boxes.clear();
        // Heading, empty line and input: the input is taken, and the limits stay as empty as they
        // were.
        load(writeLines(QStringLiteral("short.txt"), pt100Lines().mid(0, 3)));
        QCOMPARE(ui->boxes.messages(), QStringList{badData()});
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("Pt100/3850"));
        QCOMPARE(Form1->Pocatek->Text(), QString());
        QCOMPARE(Form1->Konec->Text(), QString());
        QCOMPARE(SouborOK, 1);
    }

    void emptyFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no byte") << QByteArray();
        // 1A is the end-of-file mark of old text files, so a file holding nothing else counts as
        // empty.
        QTest::newRow("end mark only") << QByteArray("\x1a");
    }
    void emptyFileIsRefused()
    {
        QFETCH(QByteArray, content);
        otherTab();
        // Written by hand because writeLines() would add CR LF, and closed before the load so that
        // the bytes are in the file.
        QFile file(path(QStringLiteral("empty.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ui->boxes.clear();
        load(file.fileName());
        QCOMPARE(ui->boxes.messages(), QStringList{badData()});
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
        QVERIFY(!KonfSoubor.IsOpen());
    }

    // The input of a line whose key differs is not taken: the tab stays set up
    // for the input it shows.
    void inputKeyDiffers()
    {
        otherTab();
        QStringList lines = pt100Lines();
        lines[2] = QStringLiteral("Vstup: Pt100/3850");
        ui->boxes.clear();
        load(writeLines(QStringLiteral("input.txt"), lines));
        QCOMPARE(ui->boxes.messages(), QStringList{badData()});
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
        // The connection row belongs to resistive inputs. Were the tab set up for the Pt100 of the
        // refused line, the row would be showing.
        QVERIFY(!IsShown(Form1->PripCidl));
    }

    // A resistive input the tab does not know resets the tab; its lines after
    // the corrections' place are then refused.
    void unknownResistiveInput()
    {
        otherTab();
        QStringList lines = pt100Lines();
        lines[2] = QStringLiteral("vstup: Ni1000/5000");
        ui->boxes.clear();
        load(writeLines(QStringLiteral("unknown.txt"), lines));
        // Other messages may come before it, so the last one is checked.
        QCOMPARE(ui->boxes.messages().last(), badData());
        QCOMPARE(Form1->Vstup->Text(), QString());
        QVERIFY(!Form1->Pocatek->isEnabled());
    }

    // Lines whose key differs keep their field; the value lines after them
    // are not read.
    void keyOfAFieldDiffers()
    {
        otherTab();
        QStringList lines = pt100Lines();
        lines[7] = QStringLiteral("Tlumení: 2s");
        ui->boxes.clear();
        load(writeLines(QStringLiteral("key.txt"), lines));
        QCOMPARE(ui->boxes.messages().last(), badData());
        QCOMPARE(Form1->Konec->Text(), QStringLiteral("100"));
        QCOMPARE(Form1->Tlumeni->Text(), op::Regional(QStringLiteral("7")));
        QCOMPARE(Form1->Chybproud->Text(), QString());
        QCOMPARE(Form1->PripCidl->Text(), QString());
    }

    void dampingLine_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        // The last character of the line is dropped as the letter, whatever it is: "0.5s" gives
        // "0.5", while "0.5" without the letter gives "0.", which is below 0.3 and brings the
        // range message. A comma is accepted here, unlike in the limits, and is shown as the
        // regional separator.
        QTest::newRow("with the letter") << "0.5s" << "0.5" << QStringList();
        QTest::newRow("comma, with the letter") << "0,5s" << "0.5" << QStringList();
        QTest::newRow("without the letter")
            << "0.5" << "0." << QStringList{QStringLiteral("Tlumení musí být v rozsahu 0.3...30 s.")};
        // Nothing is left after the letter is dropped, and an empty damping raises no message.
        QTest::newRow("letter only") << "s" << "" << QStringList();
    }
    void dampingLine()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QStringList lines = pt100Lines();
        lines[7] = QStringLiteral("tlumení: ") + written;
        load(writeLines(QStringLiteral("damping.txt"), lines));
        QCOMPARE(Form1->Tlumeni->Text(), op::Regional(shown));
        QCOMPARE(ui->boxes.messages(), messages);
    }

    void unitAndLinearizationLines_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("linearization");
        QTest::addColumn<QString>("linearizationShown");
        QTest::newRow("unit not accepted, linearization not accepted")
            << "Kelvin" << "mA" << "";
        // The text is put into the box without the reaction that a pick by the operator would
        // start, so no message comes.
        QTest::newRow("square root set without its handler")
            << "%" << QStringLiteral("druhá odmocnina") << QStringLiteral("druhá odmocnina");
        QTest::newRow("not linearized") << "Ohm" << QStringLiteral("nelinearizováno")
                                        << QStringLiteral("nelinearizováno");
    }
    void unitAndLinearizationLines()
    {
        QFETCH(QString, unit);
        QFETCH(QString, linearization);
        QFETCH(QString, linearizationShown);
        QStringList lines = pt100Lines();
        lines[5] = QStringLiteral("jednotka: ") + unit;
        lines[6] = QStringLiteral("linearizace: ") + linearization;
        otherTab();
        ui->boxes.clear();
        load(writeLines(QStringLiteral("choices.txt"), lines));
        // The boxes take an accepted text; no handler judges it here.
        QCOMPARE(Form1->Linearizace->Text(), linearizationShown);
        // Neither an unknown unit nor an unknown linearization ends the load: no message appears,
        // and the fault current, which comes after both in the file, is still read.
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(Form1->Chybproud->Text(), QStringLiteral("vyřazen"));
    }

    void missingFileNamesItsNumber()
    {
        otherTab();
        ui->boxes.clear();
        SouborOK = 0;
        load(path(QStringLiteral("absent.txt")));
        QCOMPARE(ui->boxes.messages(), QStringList{QStringLiteral("Chyba c. 2")});
        // The file was never opened, so SouborOK keeps its 0 and the tab its input.
        QCOMPARE(SouborOK, 0);
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
    }

    void cancelledDialogsDoNothing()
    {
        otherTab();
        ui->boxes.clear();
        // No answer is queued, which the dialog takes as cancelled. The handler must stop after
        // that single request.
        Form1->ctisoubClick(Form1->ctisoub);
        QCOMPARE(ui->boxes.messages(), QStringList());
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
        QCOMPARE(ui->boxes.fileRequests.size(), 1);
        QCOMPARE(ui->boxes.fileRequests.first().kind, dialogs::FileDialogKind::Open);
    }

    // Bytes that are no text, and lines far longer than any of the file.
    void garbageFile()
    {
        otherTab();
        QByteArray garbage(100000, 'x');
        garbage.append("\r\n");
        // 37 is odd, so i * 37 runs through all 256 byte values before repeating; 4096 steps give
        // each value 16 times, among them zero, CR, LF and 1A.
        for (int i = 0; i < 4096; ++i)
            garbage.append(static_cast<char>((i * 37) % 256));
        QFile file(path(QStringLiteral("garbage.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        ui->boxes.clear();
        load(file.fileName());
        QCOMPARE(ui->boxes.messages().last(), badData());
        QCOMPARE(Form1->Vstup->Text(), QStringLiteral("napětí"));
        QVERIFY(!KonfSoubor.IsOpen());
    }
};

// Builds the QApplication that the widgets need. The .moc file is included after it because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestConfigFile)
#include "tst_config_file.moc"
