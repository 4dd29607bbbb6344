// Ranges, limits, zoom, keeper list, mapping and layout of a chart.
#include "charting/TDiagramModel.h"

#include "charting/AxisScale.h"
#include "common/Message.h"
#include "common/NumberText.h"
#include "spectral/Mathlib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace orvane {
namespace {

// Longer lists than this are taken to be linked in a circle by mistake.
constexpr int kMaxListWalk = 65536;

// Pixels beyond this are off any picture; the bound keeps the conversion
// to int defined for any value.
constexpr double kPixelBound = 1e9;

int toPixel(double position)
{
    if (std::isnan(position))
        return static_cast<int>(-kPixelBound);
    return static_cast<int>(std::clamp(position, -kPixelBound, kPixelBound));
}

} // namespace

TDiagramModel::TDiagramModel()
{
    baseKeeper.SetIndex(0);
}

TDiagramModel::~TDiagramModel()
{
    DeleteKeeperList();
}

void TDiagramModel::SetColorBackDiagram(TColor c)
{
    ColorBackDiagram = c;
    ShowDiagram();
}

void TDiagramModel::SetColorBackNet(TColor c)
{
    ColorBackNet = c;
    ShowDiagram();
}

void TDiagramModel::SetColorNetLine(TColor c)
{
    ColorNetLine = c;
    ShowDiagram();
}

void TDiagramModel::SetPenStyleNetLine(TPenStyle s)
{
    PenStyleNetLine = s;
    ShowDiagram();
}

void TDiagramModel::SetNameY(const std::string &name)
{
    NameY = name;
    ShowDiagram();
}

void TDiagramModel::SetNameX(const std::string &name)
{
    NameX = name;
    ShowDiagram();
}

void TDiagramModel::SetNameDiagram(const std::string &name)
{
    NameDiagram = name;
    ShowDiagram();
}

// The checks of a new range: ordered, at least 1e-6 wide before the limits
// clamp it. A range wholly beyond a limit would come out empty or inverted
// after clamping and is refused like a too narrow one.
bool TDiagramModel::ClampRange(double &a, double &b, double limitMin, double limitMax)
{
    if (std::isnan(a) || std::isnan(b))
        return false;
    if (a > b)
        std::swap(a, b);
    if (b - a < kMinWidth)
        return false;
    if (b > limitMax)
        b = limitMax;
    if (a < limitMin)
        a = limitMin;
    return a < b;
}

int TDiagramModel::PrecisionForWidth(double w)
{
    if (w < 1e-5)
        return 7;
    if (w < 1e-4)
        return 6;
    if (w < 1e-3)
        return 5;
    if (w < 0.01)
        return 4;
    if (w < 0.1)
        return 3;
    if (w < 1)
        return 2;
    if (w < 10)
        return 1;
    return 0;
}

void TDiagramModel::SetRangeX(double a, double b)
{
    if (!ClampRange(a, b, LimitXmin, LimitXmax))
        return;
    Xmin = a;
    Xmax = b;
    SetPrecisionX(PrecisionForWidth(b - a));
}

void TDiagramModel::SetRangeY(double a, double b)
{
    if (!ClampRange(a, b, LimitYmin, LimitYmax))
        return;
    Ymin = a;
    Ymax = b;
    SetPrecisionY(PrecisionForWidth(b - a));
}

void TDiagramModel::SetPrecisionX(int p)
{
    PrecisionX = static_cast<int>(std::min(std::llabs(static_cast<long long>(p)), 7LL));
    ShowDiagram();
}

void TDiagramModel::SetPrecisionY(int p)
{
    PrecisionY = static_cast<int>(std::min(std::llabs(static_cast<long long>(p)), 7LL));
    ShowDiagram();
}

// Stores the limits (a, b) and pulls the range [min, max] inside them;
// true when the range changed. Equal or unusable limits change nothing.
bool TDiagramModel::ApplyLimits(double a, double b, double &limitMin, double &limitMax, double &min, double &max)
{
    if (std::isnan(a) || std::isnan(b) || a == b)
        return false;
    if (a > b)
        std::swap(a, b);
    a = std::max(a, -kLimit);
    b = std::min(b, kLimit);
    if (!(a < b))
        return false;
    limitMin = a;
    limitMax = b;
    if (min >= a && max <= b)
        return false;
    // A range wholly outside the new limits takes the limits themselves.
    const double lo = std::max(min, a);
    const double hi = std::min(max, b);
    min = lo < hi ? lo : a;
    max = lo < hi ? hi : b;
    return true;
}

void TDiagramModel::SetLimitX(double a, double b)
{
    if (ApplyLimits(a, b, LimitXmin, LimitXmax, Xmin, Xmax))
        SetRangeX(Xmin, Xmax);
}

void TDiagramModel::SetLimitY(double a, double b)
{
    if (ApplyLimits(a, b, LimitYmin, LimitYmax, Ymin, Ymax))
        SetRangeY(Ymin, Ymax);
}

double TDiagramModel::ZoomStep(double w, int precision)
{
    if (w > 100 && w < 1000)
        return 10;
    if (w > 1000 && w < 10000)
        return 100;
    if (w > 10000 && w < 100000)
        return 1000;
    if (w > 100000 && w < 1000000)
        return 10000;
    return 1.0 / std::pow(10.0, precision);
}

// The extent of the keepers' x (or y) ranges over the whole list: the
// outermost bounds, or the means of the bounds.
void TDiagramModel::KeeperExtent(bool xAxis, bool average, double &lo, double &hi) const
{
    lo = xAxis ? baseKeeper.GetXmin() : baseKeeper.GetYmin();
    hi = xAxis ? baseKeeper.GetXmax() : baseKeeper.GetYmax();
    double sumLo = 0, sumHi = 0;
    int n = 0;
    for (const TKeeper *k = &baseKeeper; k && n < kMaxListWalk; k = k->GetNext(), ++n) {
        const double kLo = xAxis ? k->GetXmin() : k->GetYmin();
        const double kHi = xAxis ? k->GetXmax() : k->GetYmax();
        Mathlib::LowerTo(kLo, lo);
        Mathlib::RaiseTo(kHi, hi);
        sumLo += kLo;
        sumHi += kHi;
    }
    if (average) {
        lo = sumLo / n;
        hi = sumHi / n;
    }
}

void TDiagramModel::AutoRangeX()
{
    double lo, hi;
    KeeperExtent(true, false, lo, hi);
    SetRangeX(lo, hi);
}

void TDiagramModel::AutoRangeXAverage()
{
    double lo, hi;
    KeeperExtent(true, true, lo, hi);
    SetRangeX(lo, hi);
}

void TDiagramModel::AutoRangeY()
{
    double lo, hi;
    KeeperExtent(false, false, lo, hi);
    SetRangeY(lo, hi);
}

void TDiagramModel::AutoRangeYAverage()
{
    double lo, hi;
    KeeperExtent(false, true, lo, hi);
    SetRangeY(lo, hi);
}

TKeeper *TDiagramModel::LastKeeper()
{
    TKeeper *k = &baseKeeper;
    for (int walked = 0; k->GetNext() && walked < kMaxListWalk; ++walked)
        k = k->GetNext();
    return k;
}

bool TDiagramModel::Owns(const TKeeper *keeper) const
{
    return std::any_of(ownedKeepers.begin(), ownedKeepers.end(),
                       [keeper](const std::unique_ptr<TKeeper> &k) { return k.get() == keeper; });
}

// Appends a new keeper after the last one with the next index; on an
// allocation failure shows failureMessage and changes nothing.
TKeeper *TDiagramModel::AppendKeeper(const char *failureMessage)
{
    TKeeper *last = LastKeeper();
    std::unique_ptr<TKeeper> keeper(new (std::nothrow) TKeeper);
    if (!keeper) {
        ShowMessage(failureMessage);
        return nullptr;
    }
    keeper->SetIndex(static_cast<unsigned char>(GetKeeperListLength()));
    last->SetNext(keeper.get());
    ownedKeepers.push_back(std::move(keeper));
    return ownedKeepers.back().get();
}

TKeeper *TDiagramModel::PNewKeeper()
{
    return AppendKeeper("Diagram: Hе удалось создать график.");
}

unsigned char TDiagramModel::NewKeeper()
{
    const TKeeper *keeper = AppendKeeper("Diagram: Отказано в выделении памяти при создании графика.");
    return keeper ? keeper->GetIndex() : 0;
}

void TDiagramModel::NewKeeperList(unsigned char n)
{
    DeleteKeeperList();
    if (n < 2)
        return;
    for (;;) {
        const unsigned char index = NewKeeper();
        if (index == 0 || index >= n - 1)
            break;
    }
}

void TDiagramModel::DeleteKeeperList()
{
    // Unlink our keepers wherever they stand in the chain before they go,
    // so that no list, ours or a linked one, keeps a pointer to them.
    int walked = 0;
    for (TKeeper *k = &baseKeeper; k && walked < kMaxListWalk; ++walked) {
        while (k->GetNext() && Owns(k->GetNext()))
            k->SetNext(k->GetNext()->GetNext());
        k = k->GetNext();
    }
    ownedKeepers.clear();
    baseKeeper.ClearNext();
}

void TDiagramModel::PDeleteKeeper(TKeeper *keeper)
{
    if (keeper == &baseKeeper) {
        ShowMessage("Diagram: Попытка удалить базовый график отменена.");
        return;
    }
    if (!keeper || !Owns(keeper))
        return;
    TKeeper *previous = &baseKeeper;
    for (int walked = 0; previous && previous->GetNext() != keeper && walked < kMaxListWalk; ++walked)
        previous = previous->GetNext();
    if (!previous || previous->GetNext() != keeper)
        return;
    previous->SetNext(keeper->GetNext());
    ownedKeepers.erase(std::find_if(ownedKeepers.begin(), ownedKeepers.end(),
                                    [keeper](const std::unique_ptr<TKeeper> &k) { return k.get() == keeper; }));
    unsigned char index = previous->GetIndex();
    int walked = 0;
    for (TKeeper *k = previous->GetNext(); k && walked < kMaxListWalk; k = k->GetNext(), ++walked)
        k->SetIndex(++index);
}

void TDiagramModel::DeleteKeeper(unsigned char index)
{
    if (TKeeper *keeper = GetKeeper(index))
        PDeleteKeeper(keeper);
}

TKeeper *TDiagramModel::GetKeeper(unsigned char index)
{
    int walked = 0;
    for (TKeeper *k = &baseKeeper; k && walked < kMaxListWalk; k = k->GetNext(), ++walked)
        if (k->GetIndex() == index)
            return k;
    return nullptr;
}

unsigned char TDiagramModel::GetKeeperListLength() const
{
    int length = 1;
    for (const TKeeper *k = baseKeeper.GetNext(); k && length < kMaxListWalk; k = k->GetNext())
        ++length;
    return static_cast<unsigned char>(length);
}

int TDiagramModel::MathToPhisX(double x) const
{
    return toPixel(w_out * (x - Xmin) / (Xmax - Xmin) + x0_out);
}

int TDiagramModel::MathToPhisY(double y) const
{
    return toPixel(h_out * (y - Ymax) / (Ymin - Ymax) + y0_out);
}

double TDiagramModel::PhisToMathX(int px) const
{
    return Xmin + (Xmax - Xmin) * (px - x0_out) / w_out;
}

double TDiagramModel::PhisToMathY(int py) const
{
    return Ymax + (Ymin - Ymax) * (py - y0_out) / h_out;
}

std::string TDiagramModel::num2char(double value, int precision)
{
    return FormatNumber(value, precision);
}

void TDiagramModel::Layout(int width, int height, const TTextMeasure &measure)
{
    const TDiagramFont titleFont = measure.FontSize(TDiagramFont::NameY) > measure.FontSize(TDiagramFont::Name)
                                       ? TDiagramFont::NameY
                                       : TDiagramFont::Name;
    hY = measure.TextHeight(titleFont, "0");
    const int halfH = hY / 2;
    const int availW = width - measure.TextWidth(TDiagramFont::NameX, NameX);
    const int availH = height - halfH;

    const int cw = measure.TextWidth(TDiagramFont::Net, "0");
    // The x count is not made positive by the formula: for bounds close to
    // 0 and few decimals it can come out zero or negative, and only then is
    // it raised, to the room of "-0.<decimals>".
    int digitsX =
        static_cast<int>(std::trunc(std::log10(std::max(std::fabs(Xmin), std::fabs(Xmax))))) + PrecisionX + 3;
    if (digitsX <= 0)
        digitsX = PrecisionX + 3;
    const int digitsY =
        std::abs(static_cast<int>(std::trunc(std::log10(std::max(std::fabs(Ymin), std::fabs(Ymax))))))
        + PrecisionY + 3;
    labelWX = cw * digitsX;
    const int labelWY = cw * digitsY;

    const int L = (4 * labelWX < availW && 4 * hY < availH) ? 1 : 0;
    labelsShown = L == 1;
    xb_net = (labelWY + 5) * L + 2;
    yb_net = static_cast<int>(std::trunc(0.5 * hY * L + halfH + 1));
    w_net = static_cast<int>(std::trunc(availW - xb_net - 0.5 * labelWX * L - 1));
    h_net = halfH + availH - yb_net - (hY + 5) * L - 2;
    x0_out = xb_net + cw * L;
    y0_out = yb_net + hY * L;
    w_out = xb_net + w_net - x0_out - cw * L;
    h_out = yb_net + h_net - y0_out - hY * L;
}

void TDiagramModel::PrepareAxes(int width, int height, const TTextMeasure &measure, TAxisTicks &x, TAxisTicks &y)
{
    Layout(width, height, measure);

    const double wx = Xmax - Xmin;
    x.step = AxisScale::MajorStep(wx, w_out / (1.2 * labelWX));
    x.eps = wx * 0.001;
    x.major = AxisScale::MajorTicks(Xmin, Xmax, x.step, x.eps);
    // Hidden labels need no precision: were it raised for their empty texts,
    // a chart drawn once before it had its size would keep exponent labels.
    if (labelsShown)
        PrecisionX = AxisScale::AdaptPrecision(x.major, x.eps, PrecisionX);
    x.minor = labelsShown ? AxisScale::MinorTicks(Xmin, Xmax, x.step, true) : std::vector<double>();

    const double wy = Ymax - Ymin;
    y.step = AxisScale::MajorStep(wy, h_out / (1.3 * hY));
    y.eps = wy * 0.001;
    y.major = AxisScale::MajorTicks(Ymin, Ymax, y.step, y.eps);
    if (labelsShown)
        PrecisionY = AxisScale::AdaptPrecision(y.major, y.eps, PrecisionY);
    y.minor = labelsShown ? AxisScale::MinorTicks(Ymin, Ymax, y.step, false) : std::vector<double>();
}

} // namespace orvane
