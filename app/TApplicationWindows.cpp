// Start-up's windows.
#include "app/TApplicationWindows.h"

#include "app/TOrvaneForm.h"
#include "common/YesNoDialog.h"
#include "editors/TDiagramEditor.h"
#include "editors/TDiagramIncrease.h"
#include "editors/TTabEditorForm.h"
#include "library/TLibForm.h"
#include "spectral/TSpAnForm.h"

namespace orvane {

// The dialogs are the main window's children, so that they open over it;
// they are destroyed here, before it. The engine's window stands alone and
// goes last, after everything that refers to its engine.
TApplicationWindows::TApplicationWindows(bool showSplash)
{
    orvaneForm = std::make_unique<TOrvaneForm>(nullptr, showSplash);
    TOrvaneForm *main = orvaneForm.get();
    spAnForm = std::make_unique<TSpAnForm>();
    diagramIncrease = std::make_unique<TDiagramIncrease>(main);
    diagramEditor = std::make_unique<TDiagramEditor>(main);
    // Each question builds a dialog of its own (YesNoDialog); this one only
    // holds the place of the form among the windows.
    yesNoDialogForm = std::make_unique<TYesNoDialogForm>(main);
    tabEditorForm = std::make_unique<TTabEditorForm>(main);
    libForm = std::make_unique<TLibForm>(main);

    main->SetEngine(spAnForm->Engine());
    main->SetZoomWindow(diagramIncrease.get());
    main->SetDiagramEditor(diagramEditor.get());
    main->SetTabEditorForm(tabEditorForm.get());
    main->SetLibForm(libForm.get());
    tabEditorForm->SetZoomWindow(diagramIncrease.get());
    libForm->SetZoomWindow(diagramIncrease.get());
}

// In the reverse order of creation: the main window's analysis and frames
// refer to the others until it is gone, and it goes last.
TApplicationWindows::~TApplicationWindows()
{
    orvaneForm->SetLibForm(nullptr);
    libForm.reset();
    tabEditorForm.reset();
    yesNoDialogForm.reset();
    diagramEditor.reset();
    diagramIncrease.reset();
    orvaneForm->SetZoomWindow(nullptr);
    orvaneForm->SetDiagramEditor(nullptr);
    orvaneForm->SetTabEditorForm(nullptr);
    orvaneForm.reset();
    spAnForm.reset();
}

} // namespace orvane
