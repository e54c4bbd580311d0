/*
 * Plays the operator with real mouse and key events, so that focus changes and exit checks run as
 * they do by hand. Enter() is Type() followed by Leave(), and these and Pick() rely on
 * ClickInto(), whose result is read from the focus after the click. A false result means that a
 * step did not take effect, and the steps after it are skipped.
 */
#include "Operator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "ui/MainWindow.h"

namespace op {
namespace {

// The part of a control that takes the mouse and the keys.
QWidget *input(QWidget *control)
{
    // A combo box takes its clicks and keys in the line edit inside it, which is also why
    // holdsFocus() accepts a descendant.
    if (auto *box = qobject_cast<TComboBox *>(control))
        return box->lineEdit();
    return control;
}

bool holdsFocus(QWidget *control)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

bool ClickInto(QWidget *control)
{
    if (!CanFocus(control))
        return false;
    // The focus moves within the press; an exit check may send it back.
    QTest::mouseClick(input(control), Qt::LeftButton);
    return holdsFocus(control);
}

bool Pick(TComboBox *box, const QString &item)
{
    const int row = box->Items().indexOf(item);
    if (row < 0 || !ClickInto(box))
        return false;
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 1000))
        return false;
    // The row must be scrolled into view first, or its rectangle could lie outside the viewport
    // and the click would miss.
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 1000);
}

bool Type(QWidget *field, const QString &text)
{
    if (!holdsFocus(field) && !ClickInto(field))
        return false;
    QWidget *keys = input(field);
    // Selects the old text, so that the first character typed replaces it.
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(keys, Qt::Key_Delete);
    else
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, QString(c), Qt::NoModifier);
    return true;
}

bool Enter(QWidget *field, const QString &text)
{
    return Type(field, text) && Leave();
}

bool Leave()
{
    return ClickInto(Form1->EditUzPozn);
}

QString Regional(QString text)
{
    return text.replace(QLatin1Char('.'), rtl::DecimalSeparator());
}

} // namespace op
