#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "support/BoxRecorder.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

// The configuration tab as the operator fills it for a write, and the
// requests of a write as kind and address ("W 96", "R 273", "F 74").
namespace cfgentry {

struct Entry {
    QString input;
    QString connection; // empty: the input has none
    QString linearization;
    QString begin;
    QString end;
    QString fault = QStringLiteral("podproud");
    QString damping = QStringLiteral("2");
    QString note;       // empty: the note field is left alone
    bool checksPass = true; // false: a range or damping check complains on leaving its field
};

inline Entry entry(const char *input, const char *connection, const char *linearization, const char *begin,
                   const char *end, const char *note = "")
{
    Entry e;
    e.input = QString::fromUtf8(input);
    e.connection = QString::fromUtf8(connection);
    e.linearization = QString::fromUtf8(linearization);
    e.begin = QString::fromUtf8(begin);
    e.end = QString::fromUtf8(end);
    e.note = QString::fromUtf8(note);
    return e;
}

inline const QString PointsFile = QStringLiteral("points/pt100_table.txt");

// Fills the tab as an operator does; a points file is chosen in its dialog.
inline void fill(const Entry &e, BoxRecorder &boxes)
{
    TForm1 *f = Form1;
    QVERIFY(op::Pick(f->Vstup, e.input));
    if (!e.connection.isEmpty())
        QVERIFY(op::Pick(f->PripCidl, e.connection));
    if (e.linearization == QStringLiteral("ze souboru"))
        boxes.fileAnswers.enqueue(QFINDTESTDATA(PointsFile));
    QVERIFY(op::Pick(f->Linearizace, e.linearization));
    QVERIFY(MainWindowFixture::activate(f));
    QVERIFY(op::Pick(f->Chybproud, e.fault));
    QVERIFY(op::Enter(f->Pocatek, op::Regional(e.begin)));
    if (e.checksPass) {
        QVERIFY(op::Enter(f->Konec, op::Regional(e.end)));
        QVERIFY(op::Enter(f->Tlumeni, op::Regional(e.damping)));
    } else {
        // Typed, and the button clicked before the field was left.
        f->Konec->SetText(op::Regional(e.end));
        f->Tlumeni->SetText(op::Regional(e.damping));
    }
    if (!e.note.isEmpty())
        QVERIFY(op::Type(f->EditUzPozn, e.note));
    QVERIFY(op::Leave());
}

// The first request frames: the type, the calibration constants, the output calibration.
inline const QStringList Opening = {"R 273", "R 36", "R 44", "W 52"};
inline const QStringList RangeBlocks = {"W 96", "W 100", "W 0", "W 24", "W 109", "W 448", "W 448"};
inline const QStringList Header = {"W 400", "W 355", "W 340", "W 355", "W 354", "W 363", "W 408"};
inline const QStringList NoteBlocks = {"W 512", "W 532", "W 552"};
inline const QStringList Commands = {"F 74", "F 44"};
inline const QStringList SwitchAndFault = {"W 606", "W 108"};
inline const QStringList ThermocoupleBlocks = {"W 175", "W 176", "W 207", "W 208"};

// What a write reads before it writes: a QRTG type code and the output
// calibration constants.
inline void prepareTransmitter(qrtsim::TransmitterSimulator &sim)
{
    sim.loadMemory(273, memreq::hex("0DE4"));
    sim.loadMemory(36, memreq::singles({1000, 9000, 4, 20}));
}

// Each memory request as kind and address, in the order it came.
inline QStringList layout(const QList<QByteArray> &frames)
{
    QStringList out;
    for (const QString &r : memreq::decode(frames))
        out << r.section(QLatin1Char(' '), 0, 1);
    return out;
}

inline QStringList polynomial(int degree)
{
    QStringList blocks{"W 127"};
    for (int k = 0; k <= degree; ++k)
        blocks << QStringLiteral("W %1").arg(128 + 4 * k);
    return blocks;
}

} // namespace cfgentry

Q_DECLARE_METATYPE(cfgentry::Entry)
