// Start-up's windows.
#include "app/TApplicationWindows.h"

#include "app/TOrvaneForm.h"
#include "editors/TDiagramIncrease.h"
#include "editors/TTabEditorForm.h"
#include "library/TLibForm.h"
#include "spectral/TSpAnEngine.h"

namespace orvane {

// The dialogs are the main window's children, so that they open over it;
// they are destroyed here, before it. The engine goes last, after
// everything that refers to it.
TApplicationWindows::TApplicationWindows(bool showSplash)
{
    orvaneForm = std::make_unique<TOrvaneForm>(nullptr, showSplash);
    TOrvaneForm *main = orvaneForm.get();
    engine = std::make_unique<TSpAnEngine>();
    diagramIncrease = std::make_unique<TDiagramIncrease>(main);
    tabEditorForm = std::make_unique<TTabEditorForm>(main);
    libForm = std::make_unique<TLibForm>(main);

    main->SetEngine(*engine);
    main->SetZoomWindow(diagramIncrease.get());
    main->SetTabEditorForm(tabEditorForm.get());
    main->SetLibForm(libForm.get());
    tabEditorForm->SetZoomWindow(diagramIncrease.get());
    libForm->SetZoomWindow(diagramIncrease.get());
}

// In the reverse order of creation: the main window's analysis and frames
// refer to the others until it is gone.
TApplicationWindows::~TApplicationWindows()
{
    orvaneForm->SetLibForm(nullptr);
    orvaneForm->SetTabEditorForm(nullptr);
    libForm.reset();
    tabEditorForm.reset();
    orvaneForm->SetZoomWindow(nullptr);
    diagramIncrease.reset();
    orvaneForm.reset();
    engine.reset();
}

} // namespace orvane
