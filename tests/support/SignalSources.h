// Signal sources fed directly, without their windows: a library pulse given
// by its parameters, a drawn curve given by its samples, a table of values.
// Shared by the tests, the benchmarks, the fuzz targets and the renderers.
#pragma once

#include "app/TDrawnSignalSource.h"
#include "app/TLibrarySignalSource.h"
#include "app/TTableSignalSource.h"
#include "charting/TKeeper.h"
#include "library/TPulse.h"

#include <memory>
#include <utility>
#include <vector>

namespace orvane::test {

class PulseSource : public TLibrarySignalSource
{
public:
    explicit PulseSource(const TPulseParameters &p) : pulse(p) {}
    double GetTau() const override { return pulse.Parameters().tau; }
    int GetSymmetry() const override { return pulse.Symmetry(); }
    TSignalFunction GetSignalFunction() const override { return pulse.SignalFunction(); }

    TPulse pulse;
};

class CurveSource : public TDrawnSignalSource
{
public:
    // A fresh series each time: one that refuses the range keeps no pointer
    // to the samples it replaces.
    void Load(std::vector<double> values, double xmin, double xmax)
    {
        keeper = std::make_unique<TKeeper>();
        y = std::move(values);
        keeper->SetArray(y.data(), static_cast<int>(y.size()), xmin, xmax);
    }
    const TKeeper &GetSignalKeeper() const override { return *keeper; }
    const double *GetSamples(int &count) const override
    {
        count = static_cast<int>(y.size());
        return y.data();
    }

private:
    std::vector<double> y;
    std::unique_ptr<TKeeper> keeper = std::make_unique<TKeeper>();
};

class ValuesSource : public TTableSignalSource
{
public:
    explicit ValuesSource(std::vector<double> v = {}) : values(std::move(v)) {}
    const double *GetValues(int &count) const override
    {
        count = static_cast<int>(values.size());
        return values.data();
    }

    std::vector<double> values;
};

} // namespace orvane::test
