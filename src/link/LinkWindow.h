#pragma once

#include <QObject>

// The link window: the MODBUS RTU master and the serial port. Never shown.
class TForm2 : public QObject {
    Q_OBJECT
public:
    explicit TForm2(QObject *parent = nullptr);
};

extern TForm2 *Form2;
