/*
 * Holds three branding sets and puts one of them on the main window when its click handler runs.
 * The handlers differ only in the set they pass to applyBranding, which changes the title, the
 * firm and maker widgets, the twelve text lines and the start folders of the file dialogs.
 */
#include "ui/Branding.h"

#include <QDir>

#include "ui/MainWindow.h"

// Addresses and numbers are placeholders: the .example domains, post codes
// above 900 and numbers of zeros belong to no real firm.
const BrandingSet KoveltBranding = {
    "Ovládací program KOVELT - QRT",
    nullptr,
    true,
    {"", "", "", "", "",
     "KOVELT s.r.o.",
     "Kovářská 17",
     "999 01  Vzorov",
     "Tel.: +420 000 000 101",
     "Fax: +420 000 000 102",
     "info@kovelt.example",
     "www.kovelt.example"},
    "KOVELT_QRT",
};

const BrandingSet MalveroBranding = {
    "Ovládací program MALVERO - QRT",
    "MALVERO",
    false,
    {"MALVERO spol. s r.o.",
     "Na Výsluní 8",
     "pošta Vzorov 2",
     "PSČ 999 02",
     "Tel.: +420 000 000 201",
     "Fax: +420 000 000 202",
     "",
     "obchod@malvero.example",
     "www.malvero.example",
     "", "", ""},
    "MALVERO_QRT",
};

const BrandingSet DubranBranding = {
    "Ovládací program DUBRAN - ZETA",
    "    DUBRAN",
    false,
    {"DUBRAN s.r.o.",
     "Lesní 321",
     "999 03  Dubová Lhota",
     "",
     "Tel.: +420 000 000 301",
     "Fax: +420 000 000 302",
     "",
     "dubran@dubran.example",
     "www.dubran.example",
     "", "", ""},
    "DUBRAN_QRT",
};

// Only builds the path; it neither checks nor creates the folder.
QString BrandingFolder(const char *folder, const char *sub)
{
#ifdef Q_OS_WIN
    // Both texts go in with one arg call, so a percent mark followed by a digit in the first is
    // not taken as a place for the second.
    return QStringLiteral("C:\\%1\\%2").arg(QString::fromUtf8(folder), QString::fromUtf8(sub));
#else
    return QDir::homePath() + QLatin1Char('/') + QString::fromUtf8(folder) + QLatin1Char('/')
           + QString::fromUtf8(sub);
#endif
}

namespace {

// Sets everything a set names, so that nothing of the set applied before stays
// visible.
void applyBranding(TForm1 &form, const BrandingSet &set)
{
    // The set's texts are UTF-8 bytes, so each one is decoded before it reaches a widget.
    form.setWindowTitle(QString::fromUtf8(set.caption));
    // A null label must not reach setText, which would wipe the text FIRMA holds.
    if (set.firmLabel)
        form.FIRMA->setText(QString::fromUtf8(set.firmLabel));
    form.FIRMA->setVisible(set.firmLabel != nullptr);
    form.FIRMA->setEnabled(set.firmLabel != nullptr);
    form.Label5->setVisible(set.makerShown);
    form.Image1->setVisible(set.makerShown);
    // The order is that of BrandingSet::lines: index 0 goes to Label100 and index 11 to Label111.
    // The array size, the loop bound and the struct must change together.
    QLabel *const lines[12] = {form.Label100, form.Label101, form.Label102, form.Label103,
                               form.Label104, form.Label105, form.Label106, form.Label107,
                               form.Label108, form.Label109, form.Label110, form.Label111};
    for (int i = 0; i < 12; ++i)
        lines[i]->setText(QString::fromUtf8(set.lines[i]));
    form.OpenDialog1.InitialDir = BrandingFolder(set.folder, "linearizace");
    // Loading and saving a configuration start in the same folder.
    form.OpenDialog2.InitialDir = BrandingFolder(set.folder, "konfigurace");
    form.SaveDialog2.InitialDir = BrandingFolder(set.folder, "konfigurace");
}

} // namespace

void TForm1::KOVELTClick(QObject *)
{
    applyBranding(*this, KoveltBranding);
}

void TForm1::MALVEROClick(QObject *)
{
    applyBranding(*this, MalveroBranding);
}

void TForm1::DUBRANClick(QObject *)
{
    applyBranding(*this, DubranBranding);
}
