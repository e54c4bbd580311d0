/*
 * Drives Form1 by leaving the field Pocatek and by clicking a button, and counts the message boxes
 * and click signals that follow. Each test starts from a new fixture with -200.5 typed, half a
 * degree below the accepted range, and with the recorded boxes cleared. Boxes go to the fixture's
 * recorder unless a BoxCloser removes that backend, after which real modal boxes appear and have
 * to be closed. Cleanup puts the recorder back before the fixture is destroyed.
 */
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "Operator.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"

// The exit checks of the window meeting message boxes and button clicks.
class TestExitChecks : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

    // Closes each of the platform's own boxes as soon as it is up.
    struct BoxCloser {
        // The timer also fires in the event loop of a modal box, so a box that blocks its caller
        // still gets closed. The lambda keeps this pointer, so the object must stay where it was
        // built.
        QTimer timer;
        int closed = 0;
        BoxCloser()
        {
            dialogs::setBackend(nullptr);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (QWidget *box = QApplication::activeModalWidget()) {
                    box->close();
                    ++closed;
                }
            });
            timer.start(20);
        }
    };

    // A button whose own handler is out of the way: the click is seen as its signal.
    static TButton *bareButton()
    {
        TButton *button = Form1->Poslat;
        // This drops every receiver of Click, so a QSignalSpy has to be created after this call or
        // it would be disconnected too.
        QObject::disconnect(button, &TButton::Click, nullptr, nullptr);
        return button;
    }

private slots:
    // The point must be the decimal separator, as the typed -200.5 and the quoted limits are
    // written with it.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
        QVERIFY(op::Pick(Form1->Vstup, QStringLiteral("Pt100/3850")));
        QVERIFY(op::Type(Form1->Pocatek, QStringLiteral("-200.5")));
        ui->boxes.clear();
    }
    void cleanup()
    {
        dialogs::setBackend(&ui->boxes);
        ui.reset();
    }

    void closingTheBoxRunsNoSecondCheck()
    {
        BoxCloser closer;
        // The counter is compared as a difference, so boxes from earlier tests do not matter.
        const unsigned before = dialogs::boxesShown();
        op::Leave();
        QTRY_COMPARE(closer.closed, 1);
        QVERIFY(MainWindowFixture::activate(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Pocatek);
        // 100 ms is five ticks of the closer's timer, enough for a wrongly repeated check to show
        // a box and be counted.
        QTest::qWait(100);
        QCOMPARE(dialogs::boxesShown() - before, 1u);
        QCOMPARE(closer.closed, 1);
        // The rejected value is stored all the same.
        QCOMPARE(HodPocatek, -200.5L);

        // Leaving again checks again.
        op::Leave();
        QTRY_COMPARE(closer.closed, 2);
        QCOMPARE(dialogs::boxesShown() - before, 2u);
    }

    void clickAfterAFailedCheckIsDropped_data()
    {
        QTest::addColumn<bool>("realBox");
        QTest::newRow("recorded box") << false;
        QTest::newRow("platform's box") << true;
    }

    void clickAfterAFailedCheckIsDropped()
    {
        QFETCH(bool, realBox);
        std::unique_ptr<BoxCloser> closer;
        if (realBox)
            closer = std::make_unique<BoxCloser>();
        TButton *button = bareButton();
        QSignalSpy clicks(button, &TButton::Click);
        const unsigned before = dialogs::boxesShown();

        QTest::mouseClick(button, Qt::LeftButton);
        if (realBox) {
            QTRY_COMPARE(closer->closed, 1);
            QVERIFY(MainWindowFixture::activate(Form1));
        } else {
            QCOMPARE(ui->boxes.messages(),
                     QStringList{QStringLiteral("Dolní hodnota rozsahu musí být v intervalu -200.000 až 850.000 °C")});
        }
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Pocatek);
        QCOMPARE(dialogs::boxesShown() - before, 1u);
        QCOMPARE(clicks.count(), 0);
    }

    void clickAfterAPassedCheckIsCarriedOut()
    {
        TButton *button = bareButton();
        QSignalSpy clicks(button, &TButton::Click);
        // -200 is the lower limit itself and counts as inside the range.
        QVERIFY(op::Type(Form1->Pocatek, QStringLiteral("-200")));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(HodPocatek, Extended(-200));
        QCOMPARE(ui->boxes.messages(), QStringList());
    }
};

QTEST_MAIN(TestExitChecks)
#include "tst_exit_checks.moc"
