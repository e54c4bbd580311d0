/*
 * Sends keys, mouse clicks and focus changes to the program's widgets and checks which handlers
 * run, in which order and how often. Each test starts with a fresh Panel whose handlers write to
 * one log; field a has the focus and the log is empty. A test can act inside a handler through the
 * Panel's hooks. BoxRecorder stands in for message boxes and keeps their texts, so ShowMessage
 * returns without an operator. Comparing the whole log catches an extra event as well as an absent
 * one.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "support/BoxRecorder.h"

namespace {

// A window with the controls in Tab order: two edits, a combo box, a button,
// a radio group. Counts the events; extra behaviour goes into the hooks.
struct Panel : QWidget {
    // The order of creation is also the Tab order, so these lines must not be rearranged. The
    // panel is the parent and deletes the controls.
    TEdit *a = new TEdit(this);
    TEdit *b = new TEdit(this);
    TComboBox *box = new TComboBox(this);
    TButton *button = new TButton(this);
    TRadioGroup *group = new TRadioGroup(this);

    QStringList log;
    // Run after the event has been logged, so an event shows in the log even when its hook throws.
    // An empty hook is skipped.
    std::function<void()> onExitA, onBoxChange;

    Panel()
    {
        auto *layout = new QVBoxLayout(this);
        // The casts give the list one element type; without them the loop would not compile.
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b),
                           static_cast<QWidget *>(box), static_cast<QWidget *>(button),
                           static_cast<QWidget *>(group)})
            layout->addWidget(w);
        button->setText(QStringLiteral("Go"));
        box->SetItems({QStringLiteral("Pt100/3850"), QStringLiteral("Pt1000/3850"), QStringLiteral("reostat")});
        group->SetItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
        group->SetItemIndex(0);
        OnEvent(a, &TEdit::Exit, this, [this] {
            log << QStringLiteral("exit a");
            if (onExitA)
                onExitA();
        });
        OnEvent(b, &TEdit::Exit, this, [this] { log << QStringLiteral("exit b"); });
        OnEvent(box, &TComboBox::Exit, this, [this] { log << QStringLiteral("exit box"); });
        OnEvent(box, &TComboBox::Change, this, [this] {
            log << QStringLiteral("change box ") + box->Text();
            if (onBoxChange)
                onBoxChange();
        });
        OnEvent(a, &TEdit::Change, this, [this] { log << QStringLiteral("change a ") + a->Text(); });
        OnEvent(button, &TButton::Click, this, [this] { log << QStringLiteral("click"); });
        OnEvent(group, &TRadioGroup::Click, this,
                [this] { log << QStringLiteral("group %1").arg(group->ItemIndex()); });
    }
};

bool activate(QWidget *window)
{
    // Key and focus tests need an active window, and activation may take a while, hence the wait;
    // false means it ran out of time.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QPoint itemCentre(TComboBox *box, int row)
{
    // The point is in the coordinates of the view's viewport, so the click has to be sent there.
    // The popup must be open, or the row has no proper place yet.
    QAbstractItemView *view = box->view();
    return view->visualRect(view->model()->index(row, 0)).center();
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Panel> panel;
    // Message boxes are recorded as long as this object exists; without it the real ones open.
    std::unique_ptr<BoxRecorder> boxes;

private slots:
    void init()
    {
        boxes = std::make_unique<BoxRecorder>();
        panel = std::make_unique<Panel>();
        panel->show();
        QVERIFY(activate(panel.get()));
        panel->a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), panel->a);
        // Showing the panel and moving the focus may already have caused events; the tests count
        // from here.
        panel->log.clear();
    }

    void cleanup()
    {
        // The panel goes first, so the recorder is still in place while the controls are
        // destroyed.
        panel.reset();
        boxes.reset();
    }

    // --- combo box ---------------------------------------------------------

    void comboCodeChangesRunNoChangeHandler()
    {
        TComboBox *box = panel->box;
        box->SetText(QStringLiteral("ze souboru"));
        QCOMPARE(box->Text(), QStringLiteral("ze souboru")); // shown though not an item
        QCOMPARE(box->ItemIndex(), -1);
        box->SetItemIndex(2);
        QCOMPARE(box->Text(), QStringLiteral("reostat"));
        // Text and chosen item are kept apart: the text is now empty and item 2 is still chosen.
        box->SetText(QString());
        QCOMPARE(box->ItemIndex(), 2); // the text does not choose or drop an item
        box->Clear();
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->Text(), QString());
        QCOMPARE(box->ItemIndex(), -1);
        box->SetText(QStringLiteral("kept"));
        box->AddItem(QStringLiteral("interní"));  // Qt would choose it
        box->AddItem(QStringLiteral("ze souboru"));
        QCOMPARE(box->Text(), QStringLiteral("kept"));
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(box->Items(), (QStringList{QStringLiteral("interní"), QStringLiteral("ze souboru")}));
        // A new list drops the choice but keeps the text in the field.
        box->SetItems({QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(box->Text(), QStringLiteral("kept"));
        QCOMPARE(box->ItemIndex(), -1);
        // There are two items, so 7 is out of range: it chooses nothing and, unlike a new list,
        // empties the text.
        box->SetItemIndex(7);
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(box->Text(), QString());
        // Nothing is logged over the whole sequence, so changes made by code run no Change.
        QCOMPARE(panel->log, QStringList());
    }

    void comboTypingRunsChangeAtEachKeyWithoutCompletion()
    {
        panel->box->setFocus();
        QTRY_VERIFY(panel->box->hasFocus());
        // Leaving field a has logged its exit; that is not part of this check.
        panel->log.clear();
        // "Pt" is the start of an item. With completion the field would already show "Pt100/3850".
        QTest::keyClicks(panel->box, QStringLiteral("Pt"));
        QCOMPARE(panel->log, (QStringList{QStringLiteral("change box P"), QStringLiteral("change box Pt")}));
        QCOMPARE(panel->box->Text(), QStringLiteral("Pt"));
        QTest::keyClick(panel->box, Qt::Key_Backspace);
        QCOMPARE(panel->log.last(), QStringLiteral("change box P"));
    }

    void comboEndingAnEditIsNoPick()
    {
        // Qt reports a typed text that matches an item as a pick when the edit
        // ends (Return, focus out) and may add it as an item.
        TComboBox *box = panel->box;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("reostat"));
        panel->log.clear();
        // Return and then Tab both end the edit. The typed text equals the third item, yet no item
        // gets chosen, none is added, and the exit is all that is logged.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit box")});
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(box->count(), 3);
    }

    void comboPickRunsChange_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("popup, mouse") << true;
        QTest::newRow("popup, keyboard") << false;
    }

    void comboPickRunsChange()
    {
        QFETCH(bool, byMouse);
        TComboBox *box = panel->box;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        panel->log.clear();
        // The popup is a window of its own and takes the focus from the box while it is open.
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        if (byMouse) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemCentre(box, 1));
        } else {
            QTest::keyClick(view, Qt::Key_Down); // from the first item
            QTest::keyClick(view, Qt::Key_Return);
        }
        QTRY_VERIFY(!view->isVisible());
        // A single entry with the new text: picking must not run Change twice, whichever way it
        // was done.
        QCOMPARE(panel->log, QStringList{QStringLiteral("change box Pt1000/3850")});
        QCOMPARE(box->ItemIndex(), 1);
        // The popup took the focus and gave it back: no exit.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(panel->log.size(), 1);
    }

    void comboArrowKeyPicksTheNextItem()
    {
        TComboBox *box = panel->box;
        box->SetText(QStringLiteral("odjinud")); // no item chosen
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        panel->log.clear();
        // With no item chosen the step down lands on the first item and does not skip to the
        // second.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(panel->log, QStringList{QStringLiteral("change box Pt100/3850")});
    }

    void comboHandlerEmptyingItsBoxRunsOnce()
    {
        TComboBox *box = panel->box;
        // Emptying the box inside its own handler is a change by code. If that ran Change, the
        // handler would call itself and log a second entry.
        panel->onBoxChange = [box] { box->SetText(QString()); };
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        panel->log.clear();
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(panel->log, QStringList{QStringLiteral("change box x")});
        QCOMPARE(box->Text(), QString());
    }

    void comboWheelWithoutFocusPicksNothing()
    {
        TComboBox *box = panel->box;
        const QPoint centre = box->rect().center();
        // One notch downwards, sent straight to the box while field a has the focus.
        QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(panel->log, QStringList());
    }

    // --- edit ----------------------------------------------------------------

    void editChangeRunsOnlyWhenTheTextChanges()
    {
        TEdit *a = panel->a;
        a->SetText(QStringLiteral("1"));
        a->SetText(QStringLiteral("1"));
        QTest::keyClicks(a, QStringLiteral("2"));
        a->SetText(QString());
        a->SetText(QString());
        // Five steps, three entries: setting the same text again is no change. Unlike the combo
        // box, an edit reports changes made by code too.
        QCOMPARE(panel->log, (QStringList{QStringLiteral("change a 1"), QStringLiteral("change a 12"),
                                          QStringLiteral("change a ")}));
    }

    void typedLimitBindsTheOperatorOnly()
    {
        TEdit *a = panel->a;
        // The limit holds for typing: the fourth key is ignored, while SetText below puts in six
        // characters.
        a->SetTypedLimit(3);
        QTest::keyClicks(a, QStringLiteral("abcd"));
        QCOMPARE(a->Text(), QStringLiteral("abc"));
        a->SetText(QStringLiteral("longer"));
        QCOMPARE(a->Text(), QStringLiteral("longer"));
        a->setCursorPosition(6);
        // A text over the limit can still be shortened. Five characters remain, more than three,
        // so the x typed next is refused.
        QTest::keyClick(a, Qt::Key_Backspace);
        QCOMPARE(a->Text(), QStringLiteral("longe"));
        QTest::keyClicks(a, QStringLiteral("x"));
        QCOMPARE(a->Text(), QStringLiteral("longe"));
    }

    // --- exits ---------------------------------------------------------------

    void tabRunsTheExitOfTheFieldLeft()
    {
        QTest::keyClick(panel->a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->b);
        QTest::keyClick(panel->b, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->box);
        // The combo box has the focus now but has not lost it, so it has no exit yet.
        QCOMPARE(panel->log, (QStringList{QStringLiteral("exit a"), QStringLiteral("exit b")}));
    }

    void exitPuttingTheFocusBackRunsNoOtherExit()
    {
        // The handler runs when the focus has left a. Taking it back means that b loses it at
        // once, and that must not count as an exit of b.
        panel->onExitA = [this] {
            dialogs::ShowMessage(QStringLiteral("bad"));
            SetFocusIfCan(panel->a);
        };
        QTest::keyClick(panel->a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->a);
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit a")});
        QTest::keyClick(panel->a, Qt::Key_Tab); // the check runs again on the next try
        QCOMPARE(panel->log, (QStringList{QStringLiteral("exit a"), QStringLiteral("exit a")}));
    }

    void anotherWindowTakingTheFocusIsNoExit()
    {
        QWidget other;
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        // The application's focus moves to the other window, but a stays the field in use within
        // the panel, so its check must not run.
        QVERIFY(activate(&other));
        other.close();
        QVERIFY(activate(panel.get()));
        QTRY_COMPARE(QApplication::focusWidget(), panel->a);
        QCOMPARE(panel->log, QStringList());
    }

    void boxOfAnExitRunsTheCheckOnce_data()
    {
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("check puts the focus back") << true;
        QTest::newRow("check leaves the focus") << false;
    }

    void boxOfAnExitRunsTheCheckOnce()
    {
        // A modal box: its own window takes the focus while it is open and the
        // main window gets it back when it closes.
        QFETCH(bool, focusBack);
        // Called in place of the message box. It opens and closes a real window so that the panel
        // loses and regains activation as it would with a real box.
        boxes->onInformation = [this](const QString &) {
            QWidget box;
            box.setFocusPolicy(Qt::StrongFocus);
            box.show();
            QVERIFY(activate(&box));
            box.close();
            QVERIFY(activate(panel.get()));
        };
        panel->onExitA = [this, focusBack] {
            dialogs::ShowMessage(QStringLiteral("bad"));
            if (focusBack)
                SetFocusIfCan(panel->a);
        };
        QTest::keyClick(panel->a, Qt::Key_Tab);
        // When the check leaves the focus alone, the Tab key has its normal effect and b is next.
        QTRY_COMPARE(QApplication::focusWidget(), focusBack ? static_cast<QWidget *>(panel->a) : panel->b);
        // Gives delayed focus events time to arrive, so that a second run of the check would still
        // be counted.
        QTest::qWait(20);
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit a")});
        QCOMPARE(boxes->messages().size(), 1);
    }

    void realMessageBoxOfAnExit()
    {
        // The platform's own box, closed by the "operator" as soon as it is up.
        boxes.reset();
        QTimer closer;
        int closed = 0;
        // The box waits in its own event loop, where the timer goes on running; a direct call
        // after ShowMessage would come too late to close it.
        connect(&closer, &QTimer::timeout, [&closed] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                box->close();
                ++closed;
            }
        });
        closer.start(20);
        panel->onExitA = [this] {
            dialogs::ShowMessage(QStringLiteral("bad"));
            SetFocusIfCan(panel->a);
        };
        QTest::mouseClick(panel->button, Qt::LeftButton);
        QVERIFY(activate(panel.get()));
        QTRY_COMPARE(QApplication::focusWidget(), panel->a);
        // Longer than two timer periods, so a second box would be closed and counted as well.
        QTest::qWait(50);
        QCOMPARE(closed, 1);
        // No click in the log: the press that led to the box does not carry on to the button.
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit a")});
    }

    void clickRunsTheFieldsCheckFirst()
    {
        QTest::mouseClick(panel->button, Qt::LeftButton);
        // The press moves the focus before the button is clicked, so the field is checked before
        // the click acts on its value.
        QCOMPARE(panel->log, (QStringList{QStringLiteral("exit a"), QStringLiteral("click")}));
    }

    void clickIsDroppedWhenTheFieldsCheckShowsABox_data()
    {
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("check puts the focus back") << true;
        QTest::newRow("check leaves the focus") << false;
    }

    void clickIsDroppedWhenTheFieldsCheckShowsABox()
    {
        QFETCH(bool, focusBack);
        bool fails = true;
        // The flag is captured by reference, so the test can let the check pass later without
        // setting a new hook.
        panel->onExitA = [this, &fails, focusBack] {
            if (!fails)
                return;
            dialogs::ShowMessage(QStringLiteral("bad"));
            if (focusBack)
                SetFocusIfCan(panel->a);
        };
        QTest::mouseClick(panel->button, Qt::LeftButton);
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit a")});
        // The click is dropped in both cases, even when the button has kept the focus.
        QCOMPARE(QApplication::focusWidget(), focusBack ? static_cast<QWidget *>(panel->a) : panel->button);
        // Once the check passes, or when nothing is left to check, the next
        // click is carried out.
        fails = false;
        // Lets pending events run first, so the next press counts as a new one.
        QTest::qWait(0);
        QTest::mouseClick(panel->button, Qt::LeftButton);
        QCOMPARE(panel->log.last(), QStringLiteral("click"));
        // One click in all: the first was dropped, not put off until later.
        QCOMPARE(panel->log.count(QStringLiteral("click")), 1);
    }

    void clickAfterTheKeyboardLeftAFailedFieldIsCarriedOut()
    {
        panel->onExitA = [] { dialogs::ShowMessage(QStringLiteral("bad")); };
        // The exit runs within this call. The box came from a keyboard move and not from a mouse
        // press, so the click below has no failed check of its own and goes through.
        panel->button->setFocus(Qt::TabFocusReason);
        QCOMPARE(panel->log, QStringList{QStringLiteral("exit a")});
        QTest::mouseClick(panel->button, Qt::LeftButton);
        QCOMPARE(panel->log, (QStringList{QStringLiteral("exit a"), QStringLiteral("click")}));
    }

    void pressOnAComboIsDroppedWhenTheFieldsCheckShowsABox()
    {
        panel->onExitA = [this] {
            dialogs::ShowMessage(QStringLiteral("bad"));
            SetFocusIfCan(panel->a);
        };
        // The style knows where the arrow is; a click there would normally open the list.
        QStyleOptionComboBox option;
        option.initFrom(panel->box);
        const QRect arrow = panel->box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxArrow, panel->box);
        QTest::mouseClick(panel->box, Qt::LeftButton, {}, arrow.center());
        // A list that opens late would be visible by now.
        QTest::qWait(20);
        QVERIFY(!panel->box->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), panel->a);
    }

    void handlerErrorEndsOnlyItsEvent()
    {
        panel->onExitA = [] { throw std::runtime_error("broken"); };
        QTest::keyClick(panel->a, Qt::Key_Tab);
        // The exception ends in an error box with its text and does not travel on through Qt's
        // event loop.
        QCOMPARE(boxes->errors(), QStringList{QStringLiteral("broken")});
        QTest::keyClick(panel->b, Qt::Key_Tab); // exits still run afterwards
        QCOMPARE(panel->log, (QStringList{QStringLiteral("exit a"), QStringLiteral("exit b")}));
    }

    // --- focus ---------------------------------------------------------------

    void focusGoesOnlyWhereItCanBeTaken_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("takes");
        QTest::newRow("shown, enabled") << "shown" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("disabled") << "disabled" << false;
        QTest::newRow("parent hidden") << "parent hidden" << false;
        QTest::newRow("window hidden") << "window hidden" << false;
    }

    void focusGoesOnlyWhereItCanBeTaken()
    {
        QFETCH(QString, state);
        QFETCH(bool, takes);
        QWidget window;
        auto *holder = new QWidget(&window);
        auto *field = new TEdit(holder);
        // In this state the field itself is not hidden; the invisible window above it is what
        // counts, as with the hidden parent.
        if (state != QLatin1String("window hidden"))
            window.show();
        if (state == QLatin1String("hidden"))
            field->hide();
        if (state == QLatin1String("disabled"))
            field->setEnabled(false);
        if (state == QLatin1String("parent hidden"))
            holder->hide();
        QCOMPARE(CanFocus(field), takes);
        if (takes)
            QVERIFY(activate(&window));
        // Called in every state, because it must do nothing, without an error, where the field
        // cannot take the focus.
        SetFocusIfCan(field);
        QCOMPARE(field->hasFocus(), takes);
    }

    // --- radio group ---------------------------------------------------------

    void radioGroupClickRunsForAnotherItemOnly()
    {
        TRadioGroup *group = panel->group;
        // The panel starts with item 0, so this is a real change, yet one made by code: it must
        // not appear in the log.
        group->SetItemIndex(2);
        QCOMPARE(group->ItemIndex(), 2);
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        QCOMPARE(buttons.size(), 3);
        QVERIFY(buttons[2]->isChecked());
        // Near the left edge, on the round mark. A radio button reacts on its mark and label, and
        // the middle of a wide one may be empty space.
        const QPoint onIndicator(8, buttons[1]->height() / 2);
        QTest::mouseClick(buttons[1], Qt::LeftButton, {}, onIndicator);
        // The item is already chosen, so this second click logs nothing. The arrow key then moves
        // from item 1 to item 2 and counts as a choice by the operator.
        QTest::mouseClick(buttons[1], Qt::LeftButton, {}, onIndicator);
        QTest::keyClick(buttons[1], Qt::Key_Down);
        QCOMPARE(panel->log.filter(QStringLiteral("group")),
                 (QStringList{QStringLiteral("group 1"), QStringLiteral("group 2")}));
        // -1 means no choice. The buttons must all be cleared, although a group of radio buttons
        // normally keeps one checked.
        group->SetItemIndex(-1);
        QCOMPARE(group->ItemIndex(), -1);
        for (QRadioButton *button : buttons)
            QVERIFY(!button->isChecked());
        // Still the two entries from before: clearing the choice by code runs no Click.
        QCOMPARE(panel->log.filter(QStringLiteral("group")).size(), 2);
    }
};

QTEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
