// What the main window reads from the graphical editor after it closed
// with a signal.
#pragma once

#include "charting/TKeeper.h"

namespace orvane {

class TDrawnSignalSource
{
public:
    virtual ~TDrawnSignalSource() = default;
    // The drawn curve: xmin, xmax, ymin, ymax, step and ValueAt.
    virtual const TKeeper &GetSignalKeeper() const = 0;
    // The equidistant samples of the curve, the first at the series' xmin
    // with the series' step; valid until the editor changes.
    virtual const double *GetSamples(int &count) const = 0;
};

} // namespace orvane
