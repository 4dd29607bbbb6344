// The main window's analysis passes.
#include "app/TAnalysis.h"

#include "common/Message.h"
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 6.283185307179586;

// Repeated addition of the grid step to reach t0 is kept for ordinary
// signals; beyond this many steps the multiple is formed directly.
constexpr double kMaxGridSteps = 1e6;

std::string value(double x)
{
    return FloatToText(4, x);
}

// A whole number, blanks around it allowed; a number too large for the
// type reads as the largest of its sign.
bool parseInteger(const std::string &text, long long &result)
{
    const std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos)
        return false;
    const std::size_t e = text.find_last_not_of(" \t") + 1;
    const char *first = text.data() + b;
    const char *last = text.data() + e;
    const auto [ptr, ec] = std::from_chars(first, last, result);
    if (ptr != last)
        return false;
    if (ec == std::errc::result_out_of_range) {
        result = *first == '-' ? -1000000 : 1000000;
        return true;
    }
    return ec == std::errc();
}

} // namespace

TAnalysis::TAnalysis(TSpAnEngine &engine, TDiagramModel &DFs, TDiagramModel &DFAS, TDiagramModel &DFPS)
    : engine(engine), DFs(DFs), DFAS(DFAS), DFPS(DFPS), analogSamples(2050, 0.0), samples(SampleCapacity, 0.0),
      analogAmplitude(4100, 0.0), analogPhase(4100, 0.0), dftAmplitude(SampleCapacity, 0.0),
      dftPhase(SampleCapacity, 0.0), trialCurve(AnalogPointCount, 0.0)
{
    CreateSeries();
}

void TAnalysis::CreateSeries()
{
    DFs.NewKeeperList(2);
    DFs.GetKeeper(0)->SetColor(clRed);
    DFs.GetKeeper(1)->SetColor(clBlue);
    DFs.GetKeeper(1)->SetMarks(true);
    DFs.GetKeeper(1)->SetHideOuterMarks(true);
    for (TDiagramModel *d : {&DFAS, &DFPS}) {
        d->NewKeeperList(3);
        d->GetKeeper(0)->SetColor(clRed);
        d->GetKeeper(1)->SetColor(clBlue);
        d->GetKeeper(2)->SetColor(clGreen);
        d->GetKeeper(2)->SetMarks(true);
    }
}

double TAnalysis::wrap(double x)
{
    const double s = std::sin(x), c = std::cos(x);
    return (s == 0 && c == 0) ? 0.0 : std::atan2(s, c);
}

double TAnalysis::X() const
{
    return frequencyUnit == FrequencyUnit::Circular ? omegaD : fd;
}

double TAnalysis::DeltaX() const
{
    return frequencyUnit == FrequencyUnit::Circular ? omegaF : f;
}

// ---- Signals accepted from the sources ----

bool TAnalysis::AcceptDrawnSignal(const TDrawnSignalSource &source)
{
    double start, end;
    bool steep;
    DrawnSupport(source, start, end, steep);
    const TKeeper &keeper = source.GetSignalKeeper();
    BuildCurve([&keeper](double x) { return keeper.ValueAt(x); }, start, end, trialCurve.data());
    if (RefuseCurve(trialCurve.data()))
        return false;
    drawn = &source;
    AcceptAnalog(SignalKind::Drawn);
    return true;
}

bool TAnalysis::AcceptLibrarySignal(const TLibrarySignalSource &source)
{
    double start, end;
    LibrarySupport(source, start, end);
    BuildCurve(source.GetSignalFunction(), start, end, trialCurve.data());
    if (RefuseCurve(trialCurve.data()))
        return false;
    library = &source;
    AcceptAnalog(SignalKind::Library);
    return true;
}

void TAnalysis::AcceptTableSignal(const TTableSignalSource &source)
{
    table = &source;
    kind = SignalKind::Table;
    UpdateSignalKindView();
    t = 1.0;
    m = 0;
    RecomputeDiscrete();
    FitSignalRanges();
}

// A new analog signal proposes N = 2·Nmin, M = 0, T = Tmax/2; N is kept
// within the sample arrays, and the user is told when it had to be.
void TAnalysis::AcceptAnalog(SignalKind newKind)
{
    kind = newKind;
    UpdateSignalKindView();
    AnalogPass();
    ShowAnalogSpectrum();
    m = 0;
    t = tMax / 2;
    const int proposed = 2 * nMin;
    n = std::clamp(proposed, 2, SampleCapacity - 1 - m);
    if (n != proposed)
        ShowMessage("Предложенное число отсчётов N = " + std::to_string(proposed) + " больше допустимого. Используется N = "
                    + std::to_string(n) + ".");
    RecomputeDiscrete();
    FitSignalRanges();
}

// A curve that is zero everywhere has no spectrum width to derive the
// sampling from; one with values that are not finite has no spectrum.
bool TAnalysis::RefuseCurve(const double *curve)
{
    bool anyNonZero = false;
    for (int i = 0; i < AnalogPointCount; ++i) {
        if (!std::isfinite(curve[i])) {
            ShowMessage("Сигнал содержит недопустимые значения. Сигнал не принят.");
            return true;
        }
        anyNonZero = anyNonZero || curve[i] != 0.0;
    }
    if (!anyNonZero)
        ShowMessage("Сигнал равен нулю на всём интервале. Сигнал не принят.");
    return !anyNonZero;
}

void TAnalysis::BuildCurve(const TSignalFunction &signal, double start, double end, double *curve)
{
    const double step = (end - start) / (AnalogPointCount - 1);
    double x = start;
    for (int i = 0; i < AnalogPointCount; ++i) {
        curve[i] = signal(x);
        x += step; // accumulated, not recomputed from i
    }
}

TSignalFunction TAnalysis::CurrentSignal() const
{
    if (kind == SignalKind::Library)
        return library->GetSignalFunction();
    const TKeeper &keeper = drawn->GetSignalKeeper();
    return [&keeper](double x) { return keeper.ValueAt(x); };
}

// ---- Support of the signal ----

void TAnalysis::FindSupport(const double *y, int count, double x0, double step, double A, double level,
                            double fallbackMin, double fallbackMax, double &start, double &end)
{
    const double threshold = A * level;
    if (y != nullptr && count > 0) {
        int i0 = 0;
        for (int i = 0; i < count; ++i) {
            if (std::fabs(y[i]) >= threshold) {
                i0 = i;
                break;
            }
        }
        int i1 = 0;
        for (int i = count - 1; i > i0; --i) {
            if (std::fabs(y[i]) >= threshold) {
                i1 = i;
                break;
            }
        }
        start = x0 + step * i0;
        end = x0 + step * i1;
        if (start < end)
            return;
    }
    start = fallbackMin;
    end = fallbackMax;
}

// The support at the level 0.5 and at SupportLevel: nearly the same width
// means near-vertical edges. start and end get the SupportLevel support.
bool TAnalysis::SteepEdgeTest(const double *y, int count, double x0, double step, double A, double fallbackMin,
                              double fallbackMax, double &start, double &end)
{
    FindSupport(y, count, x0, step, A, 0.5, fallbackMin, fallbackMax, start, end);
    const double half = end - start;
    FindSupport(y, count, x0, step, A, SupportLevel, fallbackMin, fallbackMax, start, end);
    const double w = end - start;
    return std::fabs(w - half) < 0.05 * w;
}

void TAnalysis::DrawnSupport(const TDrawnSignalSource &source, double &start, double &end, bool &steep)
{
    const TKeeper &keeper = source.GetSignalKeeper();
    int count = 0;
    const double *y = source.GetSamples(count);
    const double A = std::max(std::fabs(keeper.GetYmin()), std::fabs(keeper.GetYmax()));
    steep = SteepEdgeTest(y, count, keeper.GetXmin(), keeper.GetStep(), A, keeper.GetXmin(), keeper.GetXmax(),
                          start, end);
}

void TAnalysis::LibrarySupport(const TLibrarySignalSource &source, double &start, double &end)
{
    const double d = source.GetTau();
    start = source.GetSymmetry() != 0 ? -d / 2 : 0.0;
    end = source.GetSymmetry() != 0 ? d / 2 : d;
}

// ---- Passes ----

void TAnalysis::RecomputeAll()
{
    if (!HasSignal())
        return;
    rangesValid = false;
    if (AnalogSignal()) {
        AnalogPass();
        ShowAnalogSpectrum();
    }
    RecomputeDiscrete();
}

void TAnalysis::RecomputeDiscrete()
{
    if (!HasSignal())
        return;
    rangesValid = false;
    if (kind == SignalKind::Table)
        SampleTableSignal();
    else
        SampleAnalogSignal();
    DiscreteSpectrumPass();
    DftPass();
}

void TAnalysis::AnalogPass()
{
    if (!AnalogSignal())
        return;
    rangesValid = false;
    if (kind == SignalKind::Library)
        LibrarySupport(*library, tmin, tmax);
    else
        DrawnSupport(*drawn, tmin, tmax, steepEdges);
    analogStep = (tmax - tmin) / (AnalogPointCount - 1);
    BuildCurve(CurrentSignal(), tmin, tmax, analogSamples.data());
    if (kind == SignalKind::Library) {
        // The same steep-edge test on the pulse's own curve; its support
        // stays the one of its duration.
        double peak = 0, start, end;
        for (int i = 0; i < AnalogPointCount; ++i)
            peak = std::max(peak, std::fabs(analogSamples[i]));
        steepEdges = SteepEdgeTest(analogSamples.data(), AnalogPointCount, tmin, analogStep, peak, tmin, tmax,
                                   start, end);
    }

    engine.SetFFT(true);
    engine.SetMaxLength(false);
    engine.SetZeroPower(4);
    engine.SetWmax(kPi);
    engine.Calculate(analogSamples.data(), AnalogPointCount);
    WidthQuantities(engine.GetWm());

    DFs.GetKeeper(0)->SetArray(analogSamples.data(), AnalogPointCount, tmin, tmax);
    int K = 0;
    const double *amplitude = engine.GetAmplitude(K);
    const double *phase = engine.GetPhase(K);
    for (int i = 0; i < AnalogSpectrumPointCount; ++i) {
        analogAmplitude[i] = analogStep * amplitude[i];
        analogPhase[i] = phase[i];
    }
}

void TAnalysis::WidthQuantities(double W)
{
    omegaM = analogStep != 0 ? W / analogStep : 0.0;
    fm = omegaM * (1 / (2 * kPi));
    tMax = kPi / omegaM;
    nMin = static_cast<int>(std::trunc((tmax - tmin) * omegaM * (1 / kPi) + 1));
    fMax = 1 / (tmax - tmin);
    omegaMax = fMax * 2 * kPi;
}

void TAnalysis::ShowAnalogSpectrum()
{
    if (!AnalogSignal())
        return;
    rangesValid = false;
    const double dW = static_cast<double>(engine.GetDW());
    double xa = dW * (AnalogSpectrumPointCount - 1) / analogStep;
    if (tmin != 0) {
        // The samples began at tmin: the phase is referred back to t = 0.
        double omega = 0;
        for (int i = 0; i < AnalogSpectrumPointCount; ++i) {
            analogPhase[i] = wrap(analogPhase[i] - wrap(omega * tmin));
            omega += dW / analogStep;
        }
    }
    if (frequencyUnit == FrequencyUnit::Cyclic)
        xa *= 1 / (2 * kPi);
    DFAS.GetKeeper(0)->SetArray(analogAmplitude.data(), AnalogSpectrumPointCount, 0, xa);
    DFAS.GetKeeper(0)->SetSymmetry(TKeeper::SymmetryEven);
    DFPS.GetKeeper(0)->SetSymmetry(TKeeper::SymmetryOdd);
    DFPS.GetKeeper(0)->SetArray(analogPhase.data(), AnalogSpectrumPointCount, 0, xa);
}

// t0 on the grid: the signal's start, or the multiple of T reached from 0
// toward tmin by repeated addition, not beyond tmin.
void TAnalysis::GridOrigin()
{
    if (gridAnchor == GridAnchor::SignalStart) {
        t0 = tmin;
        return;
    }
    t0 = 0;
    if (std::fabs(tmin / t) > kMaxGridSteps) {
        t0 = std::trunc(tmin / t) * t;
        return;
    }
    if (tmin >= 0) {
        while (t0 <= tmin)
            t0 += t;
        t0 -= t;
    } else {
        while (t0 >= tmin)
            t0 -= t;
        t0 += t;
    }
}

void TAnalysis::DerivedSamplingValues()
{
    fd = 1 / t;
    omegaD = fd * 2 * kPi;
    f = 1 / ((n + m) * t);
    omegaF = f * 2 * kPi;
}

void TAnalysis::SampleAnalogSignal()
{
    rangesValid = false;
    if (inputMode == InputMode::EnterN) {
        const double k = (n < 100 && steepEdges) ? 0.99 : 1.0;
        t = (tmax - tmin) * k / (n - 1);
    }
    GridOrigin();
    if (inputMode == InputMode::EnterT) {
        // Grid points below tmax; a point on tmax is not a sample.
        int count = 0;
        for (double x = t0; x < tmax && count < SampleCapacity - 1 - m; x += t)
            ++count;
        n = std::max(count, 1);
    }
    const TKeeper &curve = *DFs.GetKeeper(0);
    double time = t0;
    for (int i = 0; i < n; ++i) {
        samples[i] = curve.ValueAt(time);
        time += t;
    }
    time -= t;
    for (int i = n; i < n + m; ++i) {
        samples[i] = 0;
        time += t;
    }
    tn = time;
    DerivedSamplingValues();
    if (tn == t0) {
        tn += t;
        n += 1;
        samples[1] = 0;
    }
    TKeeper &series = *DFs.GetKeeper(1);
    series.SetArray(samples.data(), n + m, t0, tn);
    series.SetDiscrete();
    series.SetMarks(true);
}

void TAnalysis::SampleTableSignal()
{
    rangesValid = false;
    int count = 0;
    const double *values = table->GetValues(count);
    count = values ? std::clamp(count, 0, SampleCapacity - 1 - m) : 0;
    std::copy(values, values + count, samples.begin());
    n = count;
    if (n == 0) {
        samples[0] = 0;
        n = 1;
    }
    if (n == 1) {
        samples[1] = 0;
        n = 2;
    }
    std::fill(samples.begin() + n, samples.begin() + n + m, 0.0);
    tmin = 0;
    t0 = 0;
    tmax = (n + m - 1) * t;
    if (tmax == tmin)
        tmax = tmin + t;
    tn = tmax;
    DerivedSamplingValues();
    // The Nyquist limit stands in for the spectrum width.
    omegaM = omegaD / 2;
    fm = fd / 2;
    nMin = n;
    tMax = t;
    fMax = 1 / (tmax - tmin);
    omegaMax = fMax * 2 * kPi;
    TKeeper &series = *DFs.GetKeeper(1);
    series.SetArray(samples.data(), n + m, 0, tmax);
    series.SetDiscrete();
    series.SetMarks(true);
}

void TAnalysis::DiscreteSpectrumPass()
{
    rangesValid = false;
    engine.SetMaxLength(false);
    engine.SetZeroPower(5);
    engine.SetFFT(true);
    engine.SetWmax(kPi);
    engine.Calculate(samples.data(), static_cast<unsigned>(n));

    int K = 0;
    double *amplitude = engine.GetAmplitude(K);
    const int count = 2 * K + 1;
    TKeeper &spectrum = *DFAS.GetKeeper(1);
    spectrum.SetArray(amplitude, count, 0, X());
    spectrum.SetPeriodic(X());
    spectrum.SetScale(t);

    // Phases referred to t = 0, in the engine's own array.
    double *phase = engine.GetPhase(K);
    const double step = static_cast<double>(engine.GetDW()) / t;
    double omega = 0;
    for (int i = 0; i < count; ++i) {
        phase[i] = wrap(phase[i] - wrap(omega * t0));
        omega += step;
    }
    TKeeper &phaseSeries = *DFPS.GetKeeper(1);
    phaseSeries.SetArray(phase, count, 0, X());
    phaseSeries.SetSymmetry(TKeeper::SymmetryOdd);
    phaseSeries.SetPeriodic(X());
}

// The window's own direct DFT of the N samples padded to L = N + M, with
// incrementally accumulated angles and phases referred to t = 0.
void TAnalysis::DftPass()
{
    rangesValid = false;
    const int L = n + m;
    double omegaK = 0;
    for (int k = 0; k <= L; ++k) {
        double re = 0, im = 0, angle = 0;
        const double dAngle = kTwoPi * k / L;
        for (int j = 0; j < n; ++j) {
            re += samples[j] * std::cos(angle);
            im -= samples[j] * std::sin(angle);
            angle += dAngle;
        }
        double phase = (re == 0 && im == 0) ? 0.0 : std::atan2(im, re);
        const double amplitude = std::sqrt(re * re + im * im);
        phase = wrap(phase - wrap(omegaK * t0));
        omegaK += omegaF;
        if (amplitude <= 0.00001)
            phase = 0;
        dftAmplitude[k] = amplitude;
        dftPhase[k] = phase;
    }
    TKeeper &amplitudeSeries = *DFAS.GetKeeper(2);
    amplitudeSeries.SetArray(dftAmplitude.data(), L, 0, X() - DeltaX());
    amplitudeSeries.SetPeriodicDiscrete(L);
    amplitudeSeries.SetScale(t);
    TKeeper &phaseSeries = *DFPS.GetKeeper(2);
    phaseSeries.SetArray(dftPhase.data(), L, 0, X() - DeltaX());
    phaseSeries.SetSymmetry(TKeeper::SymmetryOdd);
    phaseSeries.SetPeriodicDiscrete(L);
}

// ---- Ranges ----

void TAnalysis::FitSignalRanges()
{
    if (!HasSignal())
        return;
    const TKeeper &curve = *DFs.GetKeeper(0);
    const TKeeper &discrete = *DFs.GetKeeper(1);
    double a = discrete.GetXmin(), b = discrete.GetXmax();
    if (AnalogSignal()) {
        a = std::min(a, curve.GetXmin());
        b = std::max(b, curve.GetXmax());
    }
    DFs.EnableLine(false);
    DFs.SetRangeX(a - 0.1 * std::fabs(a), b + 0.1 * std::fabs(b));
    DFs.EnableLine(true);
    const TKeeper &source = AnalogSignal() ? curve : discrete;
    DFs.SetRangeY(std::min(source.GetYmin(), 0.0), std::max(source.GetYmax(), 0.0));
}

void TAnalysis::FitSpectrumRanges()
{
    if (rangesValid || !HasSignal())
        return;
    // A hidden or never loaded analog spectrum does not count.
    const TKeeper &analog = *DFAS.GetKeeper(0);
    double top = t * DFAS.GetKeeper(1)->GetYmax();
    if (analog.IsVisible() && analog.GetCount() > 0)
        top = std::max(top, analog.GetYmax());

    const bool circular = frequencyUnit == FrequencyUnit::Circular;
    const double limit = 5 * (circular ? omegaD : fd);
    DFAS.SetLimitX(-limit, limit);
    DFPS.SetLimitX(-limit, limit);

    double x = 1.1 * (circular ? omegaD : fd);
    if (spectrumView == SpectrumView::OnePeriod)
        x *= 0.5;
    else if (spectrumView == SpectrumView::FourPeriods)
        x *= 2;
    else if (spectrumView == SpectrumView::MainPart)
        x = circular ? omegaM : fm;

    DFAS.EnableLine(false);
    DFAS.SetRangeX(-x, x);
    DFAS.EnableLine(true);
    DFAS.SetRangeY(0, 1.1 * top);
    DFPS.EnableLine(false);
    DFPS.SetRangeX(-x, x);
    DFPS.EnableLine(true);
    DFPS.SetRangeY(-kPi, 1.2 * kPi);
    rangesValid = true;
}

// ---- Edits and modes ----

bool TAnalysis::IsNReadOnly() const
{
    return kind == SignalKind::Table || inputMode != InputMode::EnterN;
}

bool TAnalysis::IsTReadOnly() const
{
    return kind != SignalKind::Table && inputMode != InputMode::EnterT;
}

TAnalysis::TEditResult TAnalysis::EditNExit(const std::string &text)
{
    if (IsNReadOnly())
        return {EditNText(), false};
    long long value = 2;
    if (!parseInteger(text, value))
        value = 2;
    const int corrected = static_cast<int>(std::clamp(value, 2LL, 256LL));
    if (corrected == n)
        return {std::to_string(corrected), false};
    n = corrected;
    RecomputeDiscrete();
    FitSignalRanges();
    return {std::to_string(corrected), true};
}

TAnalysis::TEditResult TAnalysis::EditMExit(const std::string &text)
{
    long long value = 0;
    if (!parseInteger(text, value))
        value = 0;
    const int corrected = static_cast<int>(std::clamp(value, 0LL, 256LL));
    if (corrected == m)
        return {std::to_string(corrected), false};
    m = corrected;
    // In the T-entry mode N follows the grid; N + M must stay within the arrays.
    n = std::min(n, SampleCapacity - 1 - m);
    RecomputeDiscrete();
    FitSignalRanges();
    return {std::to_string(corrected), true};
}

TAnalysis::TEditResult TAnalysis::EditTExit(const std::string &text)
{
    if (IsTReadOnly())
        return {EditTText(), false};
    const double width = tmax - tmin;
    const double lower = width * 0.002;
    std::string shown = text;
    double entered = 0;
    if (!TextToFloat(text, entered)) {
        entered = lower;
        shown = value(lower);
    }
    if (entered < lower) {
        entered = lower;
        shown = value(entered);
    }
    if (width <= entered) {
        entered = 0.9 * width;
        shown = value(entered);
    }
    if (std::fabs(t - entered) < 0.000001)
        return {shown, false};
    t = entered;
    RecomputeDiscrete();
    FitSignalRanges();
    return {shown, true};
}

void TAnalysis::SetGridAnchor(GridAnchor anchor)
{
    gridAnchor = anchor;
    RecomputeDiscrete();
    FitSignalRanges();
    FitSpectrumRanges();
}

void TAnalysis::SetFrequencyUnit(FrequencyUnit unit, bool spectrumPageActive)
{
    if (unit == frequencyUnit)
        return;
    frequencyUnit = unit;
    RecomputeAll();
    if (spectrumPageActive)
        FitSpectrumRanges();
}

void TAnalysis::SetSpectrumView(SpectrumView view)
{
    if (view == spectrumView)
        return;
    spectrumView = view;
    rangesValid = false;
    FitSpectrumRanges();
}

void TAnalysis::SetSeriesVisible(int series, bool visible)
{
    if (series < 0 || series > 2)
        return;
    showSeries[series] = visible;
    UpdateSignalKindView();
    DFAS.ShowDiagram();
    DFPS.ShowDiagram();
    if (series == 0)
        FitSpectrumRanges();
}

void TAnalysis::UpdateSignalKindView()
{
    const bool analog = AnalogSignal();
    for (TDiagramModel *d : {&DFAS, &DFPS}) {
        for (int s = 0; s < 3; ++s) {
            TKeeper &k = *d->GetKeeper(static_cast<unsigned char>(s));
            if (showSeries[s] && (s != 0 || analog))
                k.Show();
            else
                k.Hide();
        }
    }
    if (analog)
        DFs.GetKeeper(0)->Show();
    else
        DFs.GetKeeper(0)->Hide();
}

// ---- Texts ----

std::string TAnalysis::EditNText() const
{
    return std::to_string(n);
}

std::string TAnalysis::EditMText() const
{
    return std::to_string(m);
}

std::string TAnalysis::EditTText() const
{
    return value(t);
}

std::string TAnalysis::Label7() const
{
    return "fд = " + value(fd) + " Гц";
}

std::string TAnalysis::Label12() const
{
    return " = " + value(omegaD) + " рад/с";
}

std::string TAnalysis::Label10() const
{
    return "F = " + value(f) + " Гц";
}

std::string TAnalysis::Label17() const
{
    return " = " + value(omegaF) + " рад/с";
}

std::string TAnalysis::Label20() const
{
    return " = " + value(omegaM) + " рад/с";
}

std::string TAnalysis::Label21() const
{
    return "fm = " + value(fm) + " Гц";
}

std::string TAnalysis::Label22() const
{
    return "Tmax = " + value(tMax) + " c";
}

std::string TAnalysis::Label23() const
{
    return "Nmin = " + std::to_string(nMin);
}

std::string TAnalysis::Label24() const
{
    return "Fmax = " + value(fMax) + " Гц";
}

std::string TAnalysis::Label27() const
{
    return " = " + value(omegaMax) + " рад/c";
}

} // namespace orvane
