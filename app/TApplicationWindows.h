// The program's long-lived windows, created once at start-up in their
// order and destroyed together at exit; the only global objects of the
// program, held by the entry point.
#pragma once

#include <memory>

namespace orvane {

class TDiagramIncrease;
class TOrvaneForm;
class TSpAnEngine;

class TApplicationWindows
{
public:
    // Creates the windows; the main window shows the splash when showSplash
    // is set. Nothing is shown but the splash: the caller shows the main
    // window.
    explicit TApplicationWindows(bool showSplash = true);
    ~TApplicationWindows();
    TApplicationWindows(const TApplicationWindows &) = delete;
    TApplicationWindows &operator=(const TApplicationWindows &) = delete;

    TOrvaneForm &OrvaneForm() const { return *orvaneForm; }
    TSpAnEngine &Engine() const { return *engine; }
    TDiagramIncrease &DiagramIncrease() const { return *diagramIncrease; }

private:
    std::unique_ptr<TOrvaneForm> orvaneForm;
    std::unique_ptr<TSpAnEngine> engine;
    std::unique_ptr<TDiagramIncrease> diagramIncrease;
};

} // namespace orvane
