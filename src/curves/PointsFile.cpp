#include <cmath>

#include "curves/TableWindow.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

namespace {

constexpr int MaxBodu = 100;

QString ZpravaChyby(int kod)
{
    return QStringLiteral("Chyba c. ") + rtl::IntToStr(kod);
}

// Sizes follow the window's present size, in whole pixels.
void RozvrhniTabulku(TForm4 &f)
{
    const int W = f.width();
    const int H = f.height();
    QTableWidget &mrizka = *f.StringGrid1;
    mrizka.setGeometry(W / 6, mrizka.y(), 2 * (W / 3), 2 * (H / 3));
    f.OK->setGeometry(W / 4, H / 20 * 17, W / 5, H / 12);
    f.Jiny->resize(W / 5, H / 12);
    f.Jiny->move(W / 4 * 3 - f.Jiny->width(), H / 20 * 17);
    f.pstup->move(W / 4, H / 20 * 16 - H / 60);
    f.stup_p->move(W / 2 - W / 30, H / 20 * 16 - H / 60);
    f.Pzpus_lin->move(W / 4, H / 20 * 15 - H / 60);
    f.Label100->move(W / 2 - W / 30, H / 20 * 15 - H / 60);

    const int sirka = mrizka.width();
    const int vyska = mrizka.height();
    mrizka.setColumnWidth(0, sirka / 2);
    mrizka.setColumnWidth(1, sirka / 2);
    mrizka.setRowHeight(0, vyska / 15);
    for (int radek = 1; radek <= MaxBodu; ++radek) {
        mrizka.setRowHeight(radek, vyska / 20);
        f.SetCells(0, radek, QString());
        f.SetCells(1, radek, QString());
    }
    f.SetCells(0, 0, QStringLiteral("Naměřená vstupní hodnota"));
    f.SetCells(1, 0, QStringLiteral("Požadovaná hodnota po linearizaci"));
    mrizka.setCurrentCell(99, 1);
}

// Reads one row: the input value, the output value, the rest of the line.
// False for a value that is no number, and for a row whose output value the
// file lacks.
bool CtiRadek(Extended &vstup, Extended &vystup)
{
    try {
        vstup = LinSoubor.ReadReal();
        if (LinSoubor.SeekEof())
            return false;
        vystup = LinSoubor.ReadReal();
        LinSoubor.ReadLn();
        return true;
    } catch (const EInOutError &) {
        return false;
    }
}

void ZavriSoubor()
{
    if (LinSoubor.IsOpen())
        LinSoubor.Close();
}

void SpatnaHodnota()
{
    dialogs::ShowMessage(QStringLiteral("Špatně zadaná hodnota k linearizaci."));
    SouborOK = 0;
    ZavriSoubor();
    Form4->close();
    ZobrazHlavniOkno();
}

// The line through the first and the last row that gives the input from the
// output. Equal end outputs give no slope: the line is then the first input.
void SpoctiPrimku()
{
    const int n = PocetBoduTab;
    const Extended smernice = (TabVstup[n] - TabVstup[1]) / (TabVystup[n] - TabVystup[1]);
    const Extended posun = TabVstup[1] - smernice * TabVystup[1];
    if (std::isfinite(smernice) && std::isfinite(posun)) {
        SmerniceTab = smernice;
        PosunTab = posun;
    } else {
        SmerniceTab = 0;
        PosunTab = TabVstup[1];
    }
}

// What a refused load gives back as it was before the dialog: the file name,
// which OK, the note, the spline file and the configuration file take, and the
// table with its count. The line, PocetBodu and SouborOK change only when a
// load ends otherwise.
struct DrivejsiNacteni {
    QString jmeno = JmenoLinSouboru;
    QString jmenoSouboru = LinSoubor.Name();
    TTabBodu vstupy = TabVstup;
    TTabBodu vystupy = TabVystup;
    Byte pocet = PocetBoduTab;

    void vrat() const
    {
        JmenoLinSouboru = jmeno;
        // Naming the earlier file again closes the refused one.
        if (jmenoSouboru.isEmpty())
            LinSoubor.Unassign();
        else
            LinSoubor.Assign(jmenoSouboru);
        TabVstup = vstupy;
        TabVystup = vystupy;
        PocetBoduTab = pocet;
    }
};

// The table window closes, as after a bad value, so that OK cannot take the
// refused file.
void Odmitni(const DrivejsiNacteni &drivejsi, const QString &zprava)
{
    drivejsi.vrat();
    dialogs::ShowMessage(zprava);
    Form4->close();
    ZobrazHlavniOkno();
}

} // namespace

void TForm1::vyber_souboru()
{
    if (!OpenDialog1.Execute())
        return;
    const DrivejsiNacteni drivejsi;
    JmenoLinSouboru = OpenDialog1.FileName;
    RozvrhniTabulku(*Form4);
    LinSoubor.Assign(JmenoLinSouboru);
    try {
        LinSoubor.Reset();
    } catch (const EInOutError &e) {
        Odmitni(drivejsi, ZpravaChyby(e.Code));
        return;
    }
    Form4->show();

    PocetBoduTab = 0;
    for (;;) {
        bool konec = false;
        try {
            // Blanks and empty lines after the last row make no row.
            konec = LinSoubor.SeekEof();
        } catch (const EInOutError &e) {
            Odmitni(drivejsi, ZpravaChyby(e.Code));
            return;
        }
        if (konec)
            break;
        Extended vstup = 0;
        Extended vystup = 0;
        if (!CtiRadek(vstup, vystup)) {
            SpatnaHodnota();
            return;
        }
        if (PocetBoduTab == MaxBodu) {
            Odmitni(drivejsi, QStringLiteral("Maximální počet bodů pro linearizaci je 100."));
            return;
        }
        ++PocetBoduTab;
        TabVstup[PocetBoduTab] = vstup;
        TabVystup[PocetBoduTab] = vystup;
        Form4->SetCells(0, PocetBoduTab, rtl::FloatToStrG(vstup));
        Form4->SetCells(1, PocetBoduTab, rtl::FloatToStrG(vystup));
    }
    LinSoubor.Close();
    if (PocetBoduTab == 0) {
        SpatnaHodnota();
        return;
    }
    SouborOK = 1;
    PocetBodu = PocetBoduTab;
    SpoctiPrimku();
    Form4->Zpus_linChange(Form4->Zpus_lin);
}
