// The program's long-lived windows, created once at start-up in their
// order and destroyed together at exit; the only global objects of the
// program, held by the entry point.
#pragma once

#include <memory>

namespace orvane {

class TDiagramEditor;
class TDiagramIncrease;
class TLibForm;
class TOrvaneForm;
class TSpAnForm;
class TTabEditorForm;
class TYesNoDialogForm;

class TApplicationWindows
{
public:
    // Creates the windows in the order main window, engine, zoom window,
    // graphical editor, yes/no dialog, table editor, library window, and
    // hands the main window what it shows; the main window shows the splash
    // when showSplash is set. Nothing but the splash is shown.
    explicit TApplicationWindows(bool showSplash = true);
    ~TApplicationWindows();
    TApplicationWindows(const TApplicationWindows &) = delete;
    TApplicationWindows &operator=(const TApplicationWindows &) = delete;

    TOrvaneForm &OrvaneForm() const { return *orvaneForm; }
    TSpAnForm &SpAnForm() const { return *spAnForm; }
    TDiagramIncrease &DiagramIncrease() const { return *diagramIncrease; }
    TDiagramEditor &DiagramEditor() const { return *diagramEditor; }
    TTabEditorForm &TabEditorForm() const { return *tabEditorForm; }
    TLibForm &LibForm() const { return *libForm; }

private:
    std::unique_ptr<TOrvaneForm> orvaneForm;
    std::unique_ptr<TSpAnForm> spAnForm;
    std::unique_ptr<TDiagramIncrease> diagramIncrease;
    std::unique_ptr<TDiagramEditor> diagramEditor;
    std::unique_ptr<TYesNoDialogForm> yesNoDialogForm;
    std::unique_ptr<TTabEditorForm> tabEditorForm;
    std::unique_ptr<TLibForm> libForm;
};

} // namespace orvane
