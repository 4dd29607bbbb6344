// The library window's chart: a TDiagram that can hold its redraws while
// the window changes its series, ranges and limits, and draws once after.
#pragma once

#include "charting/TDiagram.h"

namespace orvane {

class TLibDiagram : public TDiagram
{
    Q_OBJECT
public:
    explicit TLibDiagram(QWidget *parent = nullptr);

    // While held, redraw requests are dropped; the owner calls ShowDiagram
    // once after releasing.
    void HoldRedraw() { held = true; }
    void ReleaseRedraw() { held = false; }

    void ShowDiagram() override;

private:
    bool held = false;
};

} // namespace orvane
