/*
 * Builds the real windows on freshly reset module state and takes them down again, so that one GUI
 * test does not inherit values from another.
 */
#include "support/MainWindowFixture.h"

#include <QTest>
#include <QWidget>

#include "curves/FitState.h"
#include "link/LinkState.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "transmitter/HardwareParameterState.h"
#include "transmitter/MeasurementState.h"
#include "transmitter/NoteState.h"
#include "transmitter/OutputCalibrationState.h"
#include "transmitter/RangeChoiceState.h"
#include "transmitter/RangeValuesState.h"
#include "ui/ConfigFileState.h"
#include "ui/RangeCheckState.h"

MainWindowFixture::MainWindowFixture()
{
    // Must precede the windows, whose creation handlers already run against this state.
    resetModuleState();
    windows_ = std::make_unique<ProgramWindows>();
    Form1->show();
    ready_ = activate(Form1);
}

MainWindowFixture::~MainWindowFixture()
{
    // The form pointers are cleared only after the windows are destroyed.
    windows_.reset();
    Form1 = nullptr;
    Form4 = nullptr;
    Form2 = nullptr;
}

bool MainWindowFixture::activate(QWidget *window)
{
    window->activateWindow();
    // Returns false on timeout, which the constructor passes on through ready().
    return QTest::qWaitForWindowActive(window);
}

void MainWindowFixture::resetModuleState()
{
    // State added to a module needs its reset called here too.
    resetConfigState();
    resetPointsTable();
    resetCurveCall();
    resetLinState();
    resetFitState();
    resetLinkState();
    resetNoteState();
    resetHardwareParameterState();
    resetRangeChoiceState();
    resetRangeValuesState();
    resetOutputCalibrationState();
    resetRangeCheckState();
    resetMeasurementState();
    resetConfigFileState();
}
