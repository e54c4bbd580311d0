#include "support/SimulatedTransmitter.h"

#include "curves/TableWindow.h"
#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

SimulatedTransmitter::SimulatedTransmitter(const QString &storedComPort)
{
    ready_ = settings.isValid() && sim.open();
    settings.setDevice(1, sim.devicePath());
    if (!storedComPort.isNull())
        settings.setComPort(storedComPort);

    resetConfigState();
    resetCurveCall();
    resetLinState();
    resetPointsTable();
    resetLinkState();

    form1_ = std::make_unique<TForm1>();
    form4_ = std::make_unique<TForm4>();
    form2_ = std::make_unique<TForm2>();
    form1_->show();
}

SimulatedTransmitter::~SimulatedTransmitter() = default;
