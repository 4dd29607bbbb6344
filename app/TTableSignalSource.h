// What the main window reads from the table editor after it closed with a
// table of samples.
#pragma once

namespace orvane {

class TTableSignalSource
{
public:
    virtual ~TTableSignalSource() = default;
    // The samples s(0) … s(count − 1); valid until the table changes.
    virtual const double *GetValues(int &count) const = 0;
};

} // namespace orvane
