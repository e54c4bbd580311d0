#pragma once

#include <QWidget>

#include "ui_TableWindow.h"

// The linearization-table window: the points of the loaded file and the
// degree of the polynomial. Row 0 of the grid is its fixed heading; rows 1 to
// 100 hold the points.
class TForm4 : public QWidget, public Ui::TableWindowLayout {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The grid's cell, as a string grid addresses it: column, then row.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    void OKClick(QObject *Sender);
    void JinyClick(QObject *Sender);
    void stup_pChange(QObject *Sender);
    void Zpus_linChange(QObject *Sender);

private:
    void wireHandlers();
    // Puts a degree into the box and into StupenZadany.
    void NastavStupen(int stupen);
};

extern TForm4 *Form4;

// Shows the main window in front, as closing this window does.
void ZobrazHlavniOkno();

// The method of the linearization that the window offers.
inline const QString MetodaNejmensichCtvercu = QStringLiteral("Polynom metodou nejmenších čtverců");
