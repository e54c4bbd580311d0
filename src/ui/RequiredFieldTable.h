#pragma once

#include <array>

#include <QString>
#include <QStringList>

class QWidget;
class TForm1;

// One entry that a configuration needs, in the order the entries are checked.
struct RequiredEntry {
    QStringList inputs;                      // only for these input types; empty: any
    QString linearization;                   // only for this linearization; empty: any
    QString (*text)(const TForm1 &form);     // missing when it has no characters
    QWidget *(*focus)(const TForm1 &form);   // nullptr: the focus stays
    QString message;
};

const std::array<RequiredEntry, 12> &RequiredEntries();
