/*
 * Checks the write against the read: each row's entry goes into the simulated transmitter, the
 * controls are then changed or emptied, and a click on Precist has to bring the same texts back.
 * Without the emptying, the old texts would still stand there and the comparison would pass even
 * if the read did nothing.
 */
#include <QLocale>
#include <QTest>

#include "ConfigurationWriteTest.h"
#include "platform/Widgets.h"

using namespace writetest;
using memreq::Failure;

// What a configuration write leaves in the transmitter, a read shows again.
class TestConfigurationWriteReadBack : public ConfigurationWriteTest {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // What a write leaves in the transmitter, a read shows again.
    void readBack_data()
    {
        QTest::addColumn<Entry>("e");
        QTest::newRow("resistance thermometer") << entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        // Both ends lie exactly on the limits of this sensor's band, -70 and 250.
        QTest::newRow("Ni100 full band") << entry("Ni100/6180", "třívodičově", "nelinearizováno", "-70", "250", "N");
        QTest::newRow("Ni100 inside the band")
            << entry("Ni100/6180", "čtyřvodičově", "nelinearizováno", "-20.5", "180", "N");
        QTest::newRow("resistor") << entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300", "R");
        QTest::newRow("thermocouple") << entry("termočlánek K", "", "nelinearizováno", "0", "1000", "T");
        QTest::newRow("voltage") << entry("napětí", "", "nelinearizováno", "-1", "0.5", "U");
    }

    void readBack()
    {
        QFETCH(Entry, e);
        fill(e);
        write();
        // A write that stopped early would leave a mixed configuration, and the read would then
        // fail for the wrong reason.
        QCOMPARE(layout().last(), QStringLiteral("F 44"));
        // Another configuration on the tab, then the read.
        Form1->Vstup->SetText(QStringLiteral("proud"));
        // Runs before the other fields are emptied, so anything the handler fills in is wiped as
        // well.
        Form1->VstupChange(Form1->Vstup);
        for (TComboBox *box : {Form1->PripCidl, Form1->Linearizace, Form1->Chybproud})
            box->SetText(QString());
        for (TEdit *field : {Form1->Pocatek, Form1->Konec, Form1->Tlumeni, Form1->EditUzPozn})
            field->SetText(QString());

        Form1->Precist->click();
        QCOMPARE(Form1->Vstup->Text(), e.input);
        // Empty for the thermocouple and voltage rows, so the read must not fill in a connection
        // there.
        QCOMPARE(Form1->PripCidl->Text(), e.connection);
        QCOMPARE(Form1->Linearizace->Text(), e.linearization);
        QCOMPARE(Form1->Pocatek->Text(), op::Regional(e.begin));
        QCOMPARE(Form1->Konec->Text(), op::Regional(e.end));
        QCOMPARE(Form1->Chybproud->Text(), e.fault);
        QCOMPARE(Form1->Tlumeni->Text(), op::Regional(QStringLiteral("2.0")));
        // The transmitter holds the note padded with spaces to 60 bytes; the field has to show it
        // without them.
        QCOMPARE(Form1->EditUzPozn->Text(), e.note);
    }
};

QTEST_MAIN(TestConfigurationWriteReadBack)
#include "tst_configuration_write_readback.moc"
