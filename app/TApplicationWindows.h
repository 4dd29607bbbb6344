// The program's long-lived windows, created once at start-up in their
// order and destroyed together at exit; the only global objects of the
// program, held by the entry point.
#pragma once

#include <memory>

namespace orvane {

class TDiagramIncrease;
class TLibForm;
class TOrvaneForm;
class TSpAnEngine;
class TTabEditorForm;

class TApplicationWindows
{
public:
    // Creates the windows in the order main window, engine, zoom window,
    // table editor, library window, and hands the main window what it
    // shows; the main window shows the splash when showSplash is set.
    // Nothing but the splash is shown.
    explicit TApplicationWindows(bool showSplash = true);
    ~TApplicationWindows();
    TApplicationWindows(const TApplicationWindows &) = delete;
    TApplicationWindows &operator=(const TApplicationWindows &) = delete;

    TOrvaneForm &OrvaneForm() const { return *orvaneForm; }
    TSpAnEngine &Engine() const { return *engine; }
    TDiagramIncrease &DiagramIncrease() const { return *diagramIncrease; }
    TTabEditorForm &TabEditorForm() const { return *tabEditorForm; }
    TLibForm &LibForm() const { return *libForm; }

private:
    std::unique_ptr<TOrvaneForm> orvaneForm;
    std::unique_ptr<TSpAnEngine> engine;
    std::unique_ptr<TDiagramIncrease> diagramIncrease;
    std::unique_ptr<TTabEditorForm> tabEditorForm;
    std::unique_ptr<TLibForm> libForm;
};

} // namespace orvane
