#include "ui/MainWindow.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/CodePage1250.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/ButtonBusy.h"
#include "ui/ConfigFileFormat.h"
#include "ui/ConfigFileState.h"

// Loads a configuration file into the configuration tab. Each value goes
// through the handler of its field, so it is tested as if typed. A line whose
// key does not match marks the file bad and gives no value; the rest of the
// file is then left unread, so that a bad file gives its range messages once
// and not once for every line that follows.

namespace {

const QString BadData = QStringLiteral("Chyba v datech souboru.");

// Reads as many characters as the key has and compares them with it.
bool readKey(ConfigKey key)
{
    const QByteArray expected = cp1250::encode(KeyText(key));
    bool same = true;
    for (const char c : expected)
        if (KonfSoubor.ReadChar() != static_cast<Byte>(c))
            same = false;
    return same;
}

// A limit is held in single precision, then taken to thousandths. One that
// a single cannot hold is no limit.
Extended readLimit()
{
    const Extended read = KonfSoubor.ReadReal();
    KonfSoubor.ReadLine();
    if (!(std::fabs(read) <= std::numeric_limits<Single>::max()))
        rtl::RaiseInOutError(rtl::ioInvalidNumber);
    const Single held = static_cast<Single>(read);
    return std::nearbyint(held * 1000.0L) / 1000;
}

// The lines taken as text into a field whose handler then checks them.
struct FieldLine {
    ConfigKey key;
    bool dropsLastCharacter; // the damping is written with its unit letter
    void (*set)(TForm1 &, const QString &);
    void (TForm1::*check)(QObject *);
};

const std::array<FieldLine, 2> &commonLines()
{
    static const std::array<FieldLine, 2> lines{{
        {ConfigKey::Damping, true, [](TForm1 &f, const QString &t) { f.Tlumeni->SetText(t); }, &TForm1::TlumeniExit},
        {ConfigKey::FaultCurrent, false, [](TForm1 &f, const QString &t) { f.Chybproud->SetText(t); },
         &TForm1::ChybproudExit},
    }};
    return lines;
}

const std::array<FieldLine, 3> &resistiveLines()
{
    static const std::array<FieldLine, 3> lines{{
        {ConfigKey::Connection, false, [](TForm1 &f, const QString &t) { f.PripCidl->SetText(t); },
         &TForm1::PripCidlChange},
        {ConfigKey::ParasiticResistance, false, [](TForm1 &f, const QString &t) { f.KorParR->SetText(t); },
         &TForm1::KorParRExit},
        {ConfigKey::PvCorrection, false, [](TForm1 &f, const QString &t) { f.korekcePV->SetText(t); },
         &TForm1::korekcePVExit},
    }};
    return lines;
}

class LoadPass {
public:
    LoadPass(TForm1 &form, QObject *sender, bool &bad) : f(form), sender(sender), bad(bad) {}

    void run()
    {
        if (KonfSoubor.ReadLine() != ConfigHeading())
            bad = true;
        if (!bad && !KonfSoubor.ReadLine().isEmpty())
            bad = true;
        if (!bad)
            loadInput();
        if (!bad)
            f.VstupChange(sender);
        if (!bad)
            loadLimit(ConfigKey::LowerLimit, HodPocatek, f.Pocatek);
        if (!bad)
            loadLimit(ConfigKey::UpperLimit, HodKonec, f.Konec);
        if (!bad)
            loadChoice(ConfigKey::Unit, f.VolenaJednotka, IsAcceptedUnit);
        if (!bad)
            loadChoice(ConfigKey::Linearization, f.Linearizace, IsAcceptedLinearization);
        for (const FieldLine &line : commonLines())
            if (!bad)
                loadField(line);
        if (IsResistiveInput(f.Vstup->Text())) {
            for (const FieldLine &line : resistiveLines())
                if (!bad)
                    loadField(line);
            if (f.Linearizace->Text() == QStringLiteral("ze souboru") && !bad)
                loadPointsFile();
        }
        f.PocatekExit(sender);
        f.KonecExit(sender);
        f.PrepJednotek();
    }

private:
    bool keyMatches(ConfigKey key)
    {
        if (!readKey(key))
            bad = true;
        return !bad;
    }

    void loadInput()
    {
        const bool matches = keyMatches(ConfigKey::Input);
        const QString input = KonfSoubor.ReadLine();
        if (matches && IsResistiveInput(input))
            f.Vstup->SetText(input);
        else
            bad = true;
    }

    void loadLimit(ConfigKey key, Extended &value, TEdit *field)
    {
        if (!keyMatches(key)) {
            KonfSoubor.ReadLine();
            return;
        }
        value = readLimit();
        field->SetText(rtl::FloatToStrG(value));
    }

    void loadChoice(ConfigKey key, TComboBox *box, bool (*accepted)(const QString &))
    {
        if (!keyMatches(key))
            return;
        const QString text = KonfSoubor.ReadLine();
        if (accepted(text))
            box->SetText(text);
    }

    void loadField(const FieldLine &line)
    {
        if (!keyMatches(line.key))
            return;
        QString text = KonfSoubor.ReadLine();
        if (line.dropsLastCharacter)
            text.chop(1);
        line.set(f, text);
        (f.*line.check)(sender);
    }

    void loadPointsFile()
    {
        if (!keyMatches(ConfigKey::PointsFile))
            return;
        JmenoLinSouboru = KonfSoubor.ReadLine();
        f.Edit1->SetText(JmenoLinSouboru);
        f.OpenDialog1.FileName = JmenoLinSouboru;
        f.LinearizaceChange(sender);
    }

    TForm1 &f;
    QObject *sender;
    bool &bad;
};

void closeQuietly()
{
    if (KonfSoubor.IsOpen())
        KonfSoubor.CloseNoCheck();
}

} // namespace

void TForm1::ctisoubClick(QObject *Sender)
{
    if (!OpenDialog2.Execute())
        return;
    ButtonBusy busy(ctisoub);
    bool bad = false;
    KonfSoubor.Assign(OpenDialog2.FileName);
    try {
        KonfSoubor.Reset();
        // A file without a single line holds no configuration either.
        if (KonfSoubor.Eof())
            bad = true;
        while (!bad && !KonfSoubor.Eof()) {
            try {
                LoadPass(*this, Sender, bad).run();
            } catch (const EPlatformError &) {
                // A value the file cannot give ends the load where it is.
                closeQuietly();
                SouborOK = 0;
                dialogs::ShowMessage(BadData);
                return;
            }
        }
        KonfSoubor.Close();
        SouborOK = 1;
    } catch (const EInOutError &e) {
        closeQuietly();
        dialogs::ShowMessage(QStringLiteral("Chyba c. ") + rtl::IntToStr(e.Code));
    }
    if (bad)
        dialogs::ShowMessage(BadData);
}
