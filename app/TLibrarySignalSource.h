// What the main window reads from the library window after a signal was
// chosen there.
#pragma once

#include "common/TSignalFunction.h"

namespace orvane {

class TLibrarySignalSource
{
public:
    virtual ~TLibrarySignalSource() = default;
    // Duration τ in seconds.
    virtual double GetTau() const = 0;
    // 0 one-sided (support [0, τ]), 1 even or 2 odd (support [−τ/2, τ/2]).
    virtual int GetSymmetry() const = 0;
    virtual TSignalFunction GetSignalFunction() const = 0;
};

} // namespace orvane
