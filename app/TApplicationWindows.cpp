// Start-up's windows.
#include "app/TApplicationWindows.h"

#include "app/TOrvaneForm.h"
#include "editors/TDiagramIncrease.h"
#include "spectral/TSpAnEngine.h"

namespace orvane {

TApplicationWindows::TApplicationWindows(bool showSplash)
{
    orvaneForm = std::make_unique<TOrvaneForm>(nullptr, showSplash);
    engine = std::make_unique<TSpAnEngine>();
    diagramIncrease = std::make_unique<TDiagramIncrease>();

    orvaneForm->SetEngine(*engine);
    orvaneForm->SetZoomWindow(diagramIncrease.get());
}

// The main window goes first: its analysis and frames refer to the others.
TApplicationWindows::~TApplicationWindows()
{
    orvaneForm.reset();
}

} // namespace orvane
