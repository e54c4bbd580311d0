#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/FileDialog.h"
#include "shared/Types.h"
#include "ui_MainWindow.h"

// The main window. Its controls are the members that the layout file
// declares; its methods are implemented beside the subsystem they belong to.
class TForm1 : public QWidget, public Ui::MainWindowLayout {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    TFileDialog OpenDialog1{dialogs::FileDialogKind::Open};
    TFileDialog OpenDialog2{dialogs::FileDialogKind::Open};
    TFileDialog SaveDialog2{dialogs::FileDialogKind::Save};
    QTimer *Timer1 = nullptr;
    QTimer *Timer3 = nullptr;

    // Start-up and branding
    void FormCreate(QObject *Sender);
    void KOVELTClick(QObject *Sender);
    void MALVEROClick(QObject *Sender);
    void DUBRANClick(QObject *Sender);
    void S_DolmezClick(QObject *Sender);
    void S_HormezClick(QObject *Sender);
    void MereniClick(QObject *Sender);

    // Port choice
    void SEtComClick(QObject *Sender);

    // Curves: inversion, forward conversion, points file
    void vypocet_inverz();
    Single ZPPrepoc(Single x);
    void vyber_souboru();

    // Input-type model
    void VstupChange(QObject *Sender);
    void PrepJednotek();
    void PripCidlChange(QObject *Sender);
    void LinearizaceChange(QObject *Sender);
    void VolenaJednotkaChange(QObject *Sender);
    void ZapKorPV();
    void VypKorPV();
    void ZapParR();
    void VypParR();

    // Required-field check
    void Testvyplneni();

    // Range limits and span checks
    void PocatekExit(QObject *Sender);
    void KonecExit(QObject *Sender);
    void TestMez();
    void TestMez1();
    void TestRozpeti();

    // Field checks and decimal separator
    void TlumeniExit(QObject *Sender);
    void SnOdporChange(QObject *Sender);
    void SnOdporExit(QObject *Sender);
    void DelPomerChange(QObject *Sender);
    void DelPomerExit(QObject *Sender);
    void CelkovyOdporExit(QObject *Sender);
    void ChybproudExit(QObject *Sender);
    void VzdStKonExit(QObject *Sender);
    void KorParRExit(QObject *Sender);
    void korekcePVExit(QObject *Sender);
    void UpravaFormatu(QString &text);

    // Output calibration of the configuration write
    bool UlozDA();

    // Range values and configuration header of the configuration write
    void zadHodPuvodni();
    void zadHodPrepoc();
    bool ZapisKonfigurace();

    // Configuration write
    void PoslatClick(QObject *Sender);

    // Corrections
    void Button8Click(QObject *Sender);
    void Button1Click(QObject *Sender);

    // Configuration text file
    void UlosoubClick(QObject *Sender);
    void ctisoubClick(QObject *Sender);

    // Configuration read
    void PrecistClick(QObject *Sender);
    bool cteni_mezi();

    // User note
    bool zapis_uz_pozn();
    bool cteni_uz_pozn();
    Byte str1ToZnak(const QString &character);
    void EditUzPoznChange(QObject *Sender);
    void Uloz_PoznClick(QObject *Sender);
    void Prec_PoznClick(QObject *Sender);

    // Measurement
    void Button2Click(QObject *Sender);
    void Start_MerClick(QObject *Sender);
    void Stop_merClick(QObject *Sender);
    void Timer3Timer(QObject *Sender);

    // MODBUS address and line parameters
    void EdModbAddrExit(QObject *Sender);
    void ButRdModbAddrClick(QObject *Sender);
    void ButWrModbAddrClick(QObject *Sender);
    void ButRdComParClick(QObject *Sender);
    void ButWrBdRateClick(QObject *Sender);
    void ButWrParClick(QObject *Sender);

protected:
    // Closing during a continuous measurement waits for its "Stop".
    void closeEvent(QCloseEvent *event) override;

private:
    // Binds every handler to its control; the one place where signals are wired.
    void wireHandlers();
};

extern TForm1 *Form1;
