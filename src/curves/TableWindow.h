#pragma once

#include <QWidget>

#include "ui_TableWindow.h"

// The linearization-table window: the points of the loaded file and the
// degree of the polynomial.
class TForm4 : public QWidget, public Ui::TableWindowLayout {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;
