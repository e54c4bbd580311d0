/*
 * Runs the linearization-table window: it gives access to the grid by column and row and keeps the
 * polynomial degree within what the loaded points allow. A degree set through either combo box
 * goes into StupenZadany and is lowered there when PocetBodu is too small for it. Both buttons
 * close the window and bring the main one back, but only OK first copies JmenoLinSouboru into its
 * fields, so Form1 must exist by then.
 */
#include "curves/TableWindow.h"

#include <algorithm>

#include <QHeaderView>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

TForm4 *Form4 = nullptr;

namespace {

// n points fix a polynomial of degree n - 1 at most.
int NejvyssiStupen()
{
    // With 5 points the limit is 4; with none the difference would be -1, so it stops at 0.
    return std::max(PocetBodu - 1, 0);
}

} // namespace

void ZobrazHlavniOkno()
{
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
}

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    Form4 = this;
    setupUi(this);
    // The rows take the height the window's size gives them, also below the
    // style's minimum.
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    // Row 0 is the fixed heading: not selectable, in the colour of a header.
    for (int col = 0; col < StringGrid1->columnCount(); ++col) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        StringGrid1->setItem(0, col, item);
    }
    wireHandlers();
}

void TForm4::wireHandlers()
{
    OnEvent(OK, &TButton::Click, this, [this] { OKClick(OK); });
    OnEvent(Jiny, &TButton::Click, this, [this] { JinyClick(Jiny); });
    OnEvent(stup_p, &TComboBox::Change, this, [this] { stup_pChange(stup_p); });
    OnEvent(Zpus_lin, &TComboBox::Change, this, [this] { Zpus_linChange(Zpus_lin); });
}

QString TForm4::Cells(int col, int row) const
{
    // Qt takes the row first, so the arguments swap here. A cell that was never set has no item
    // and reads as empty text.
    const QTableWidgetItem *item = StringGrid1->item(row, col);
    return item ? item->text() : QString();
}

void TForm4::SetCells(int col, int row, const QString &text)
{
    QTableWidgetItem *item = StringGrid1->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // Without Qt::ItemIsEditable the cell can be selected but not typed into. The grid owns
        // the item from setItem on.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid1->setItem(row, col, item);
    }
    item->setText(text);
}

void TForm4::NastavStupen(int stupen)
{
    stup_p->SetText(rtl::IntToStr(stupen));
    StupenZadany = stupen;
}

void TForm4::OKClick(QObject *)
{
    Form1->Label27->setVisible(true);
    Form1->Label27->setEnabled(true);
    Form1->Edit1->setVisible(true);
    Form1->Edit1->SetText(JmenoLinSouboru);
    Form1->EditUzPozn->SetText(JmenoLinSouboru);
    close();
    ZobrazHlavniOkno();
}

void TForm4::JinyClick(QObject *)
{
    close();
    ZobrazHlavniOkno();
}

void TForm4::stup_pChange(QObject *)
{
    const QString text = stup_p->Text();
    // An empty box brings no message and leaves StupenZadany as it was.
    if (text.isEmpty())
        return;
    int stupen = 0;
    if (!rtl::TryStrToInt(text, stupen)) {
        dialogs::ShowMessage(QStringLiteral("Špatne zadaný stupen polynomu."));
        SetFocusIfCan(stup_p);
        return;
    }
    StupenZadany = stupen;
    // With 5 points an entry of 6 is replaced by 4, in the box and in StupenZadany alike.
    if (stupen > NejvyssiStupen()) {
        dialogs::ShowMessage(QStringLiteral("Stupen linearizacního polynomu nesmí být vetší než pocet bodu."));
        NastavStupen(NejvyssiStupen());
    }
}

void TForm4::Zpus_linChange(QObject *)
{
    if (Zpus_lin->Text() == MetodaNejmensichCtvercu) {
        // 6 may exceed the limit; the check at the end then lowers it without a message, to 3 for
        // 4 points.
        NastavStupen(6);
        pstup->setVisible(true);
        pstup->setEnabled(true);
        stup_p->setVisible(true);
        stup_p->setEnabled(true);
    }
    int stupen = 0;
    if (rtl::TryStrToInt(stup_p->Text(), stupen) && stupen > NejvyssiStupen())
        NastavStupen(NejvyssiStupen());
}
