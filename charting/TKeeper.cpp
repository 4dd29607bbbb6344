// Loading and reading of a data series.
#include "charting/TKeeper.h"

#include "common/Message.h"
#include "spectral/Mathlib.h"
#include "spectral/ReconstructionKernel.h"

#include <cmath>
#include <utility>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;

const char *const kZeroCountMessage =
    "Keeper: Hулевое значение числа отсчётов при инициализации графика. Инициализация не выполнена.";
const char *const kBadBoundsMessage =
    "DiagramKeeper: Неверно заданы минимальное и максимальное \n значения аргумента при инициализации графика.";

} // namespace

bool TKeeper::DiagramKeeper(int count, double xmin, double xmax)
{
    if (count <= 0) {
        ShowMessage(kZeroCountMessage);
        return false;
    }
    Mathlib::Order(xmin, xmax);
    // One sample has no spacing; xmax − xmin keeps every loop that advances
    // by the step finite and the sample at xmin where it belongs.
    const double step = count > 1 ? (xmax - xmin) / (count - 1) : xmax - xmin;
    // Equal, infinite or NaN bounds, or a span that overflows or a step that
    // underflows, leave no usable argument grid.
    if (!(xmin < xmax) || !std::isfinite(xmax - xmin) || !(step > 0.0)) {
        ShowMessage(kBadBoundsMessage);
        return false;
    }
    Clear();
    this->count = count;
    this->xmin = xmin;
    this->xmax = xmax;
    this->step = step;
    return true;
}

void TKeeper::SetArray(const double *values, int count, double xmin, double xmax)
{
    if (values == nullptr) {
        ShowMessage(kZeroCountMessage);
        return;
    }
    if (!DiagramKeeper(count, xmin, xmax))
        return;
    source = SourceArray;
    this->values = values;
    Mathlib::ArrayExtremes(values, count, ymin, ymax);
    ApplyFlatRange();
}

void TKeeper::SetFunction(TSignalFunction function, int count, double xmin, double xmax)
{
    if (!function) {
        ShowMessage(kZeroCountMessage);
        return;
    }
    if (!DiagramKeeper(count, xmin, xmax))
        return;
    ymin = ymax = function(this->xmin);
    for (int k = 1; k < count; ++k) {
        const double y = function(this->xmin + k * step);
        Mathlib::LowerTo(y, ymin);
        Mathlib::RaiseTo(y, ymax);
    }
    this->function = std::move(function);
    source = SourceFunction;
    ApplyFlatRange();
}

void TKeeper::SetConstant(double value, double xmin, double xmax)
{
    if (!DiagramKeeper(10, xmin, xmax))
        return;
    source = SourceConstant;
    constant = value;
    ymin = value - 0.1 * value;
    ymax = value + 0.1 * value;
}

void TKeeper::Clear()
{
    source = SourceConstant;
    values = nullptr;
    function = nullptr;
    constant = 0.0;
    count = 0;
    xmin = -1.0;
    xmax = 1.0;
    ymin = -1.0;
    ymax = 1.0;
    form = FormContinuous;
    period = 0.0;
    step = 0.1;
    scale = 1.0;
}

void TKeeper::ApplyFlatRange()
{
    if (ymax - ymin < 1e-6)
        ymax = ymin + 1e-5;
}

void TKeeper::SetDiscrete()
{
    form = FormDiscrete;
}

void TKeeper::SetPeriodic(double P)
{
    form = FormPeriodic;
    period = std::fabs(P);
    // A period shorter than the data, infinite or NaN becomes the data's span.
    if (!std::isfinite(period) || xmax - xmin > period)
        period = xmax - xmin;
}

void TKeeper::SetPeriodicDiscrete(int P)
{
    form = FormPeriodicDiscrete;
    period = std::fabs(static_cast<double>(P));
    if (count > period)
        period = count;
}

void TKeeper::SetSymmetry(std::uint8_t s)
{
    symmetry = s <= SymmetryOdd ? s : static_cast<std::uint8_t>(SymmetryNone);
}

void TKeeper::SetScale(double s)
{
    if (s != 0.0)
        scale = s;
}

bool TKeeper::MarkVisible() const
{
    if (hideOuterMarks && outOfRange)
        return false;
    return marks;
}

double TKeeper::ValueAt(double x) const
{
    if (form == FormDiscrete || form == FormPeriodicDiscrete) {
        ShowMessage("Keeper:Попытка считать дискретный график как непрерывный");
        return 0.0;
    }
    double sign = 1.0;
    if ((symmetry == SymmetryEven || symmetry == SymmetryOdd) && x <= xmin) {
        x = 2 * xmin - x;
        if (symmetry == SymmetryOdd)
            sign = -1.0;
    }
    if (form == FormPeriodic || form == 5) {
        const double P = period;
        // One whole period past the start maps to the start (the tangent
        // has its pole there); the test is relative to xmin.
        if (x - xmin == P)
            x = xmin;
        else
            x = xmin + P * (std::atan(std::tan(kPi * ((x - xmin) / P - 0.5))) / kPi + 0.5);
        if (x < xmin)
            x = xmin;
        if (x > xmax)
            x = xmax;
    }
    if (!(x >= xmin && x <= xmax))
        return 0.0;
    switch (source) {
    case SourceFunction:
        return function(x) * scale * sign;
    case SourceArray:
        return InterpolatedValue(x) * sign;
    default:
        return scale * constant * sign;
    }
}

// Linear interpolation through the kernel: samples k−1, k and k+1 weighted
// by their distance from x (only two of them are ever non-zero).
double TKeeper::InterpolatedValue(double x) const
{
    double sum;
    if (x == xmax && count > 1) {
        // The kernel's weights carry the rounding of (N−1)·step; the last
        // sample itself is the exact value there.
        sum = values[count - 1];
    } else {
        const double u = x - xmin;
        const long long k = static_cast<long long>(std::floor(u / step));
        sum = 0.0;
        for (long long i = k - 1; i <= k + 1; ++i)
            sum += RawValue(i) * LinearKernel(u - static_cast<double>(i) * step, step);
    }
    if (scale != 1.0)
        sum *= scale;
    return sum;
}

double TKeeper::RawValue(long long i) const
{
    return (i >= 0 && i < count) ? values[i] : 0.0;
}

double TKeeper::SampleAt(int i)
{
    if (form != FormDiscrete && form != FormPeriodicDiscrete && form != 6) {
        ShowMessage("Keeper:Попытка считать непрерывный график как дискретный");
        return 0.0;
    }
    long long j = i;
    double sign = 1.0;
    if ((symmetry == SymmetryEven || symmetry == SymmetryOdd) && j < 0) {
        j = -j;
        if (symmetry == SymmetryOdd)
            sign = -1.0;
    }
    if (form == FormPeriodicDiscrete) {
        // The period is a whole number here; the remainder is what repeated
        // subtraction and addition of it would reach.
        const long long Pi = static_cast<long long>(period);
        if (Pi > 0) {
            j %= Pi;
            if (j < 0)
                j += Pi;
        }
    }
    outOfRange = false;
    if (j < 0 || j > count - 1) {
        outOfRange = true;
        return 0.0;
    }
    switch (source) {
    case SourceFunction:
        return function(xmin + static_cast<double>(j) * step) * scale * sign;
    case SourceArray:
        return values[j] * scale * sign;
    default:
        return scale * constant * sign;
    }
}

} // namespace orvane
