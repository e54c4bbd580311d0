/*
 * Shows or hides each correction group as a whole. The Zap and Vyp methods of a group must list
 * the same widgets, or one would stay behind.
 */
#include "ui/MainWindow.h"

#include "ui/ControlRows.h"

// The two correction groups of a resistance thermometer.

void TForm1::ZapKorPV()
{
    ShowControls({Bevel4, korekcePV, Label1, Label30, Button8});
}

void TForm1::VypKorPV()
{
    HideControls({Bevel4, korekcePV, Label1, Label30, Button8});
}

void TForm1::ZapParR()
{
    ShowControls({Bevel9, Label13, Label14, KorParR, Button1});
}

void TForm1::VypParR()
{
    HideControls({Bevel9, Label13, Label14, KorParR, Button1});
}
