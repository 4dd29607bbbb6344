// The main window's analysis passes.
#include "app/TAnalysis.h"

#include "common/Message.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 6.283185307179586;

// Bounds of a typed T for a table signal, in seconds.
constexpr double kSmallestTableT = 0.000001;
constexpr double kLargestTableT = 1000000.0;

std::string value(double x)
{
    return FloatToText(4, x);
}

} // namespace

TAnalysis::TAnalysis(TSpAnEngine &engine, TDiagramModel &DFs, TDiagramModel &DFAS, TDiagramModel &DFPS)
    : engine(engine), DFs(DFs), DFAS(DFAS), DFPS(DFPS), analogSamples(2050, 0.0), samples(SampleCapacity, 0.0),
      analogAmplitude(4100, 0.0), analogPhase(4100, 0.0), dftAmplitude(SampleCapacity, 0.0),
      dftPhase(SampleCapacity, 0.0)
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
    return AcceptAnalog(DrawnSnapshot(source), SignalKind::Drawn);
}

bool TAnalysis::AcceptLibrarySignal(const TLibrarySignalSource &source)
{
    return AcceptAnalog(LibrarySnapshot(source), SignalKind::Library);
}

bool TAnalysis::AcceptTableSignal(const TTableSignalSource &source)
{
    int count = 0;
    const double *values = source.GetValues(count);
    count = values ? std::clamp(count, 0, SampleCapacity) : 0;
    std::vector<double> copy(values, values + count);
    if (std::any_of(copy.begin(), copy.end(), [](double v) { return !std::isfinite(v); })) {
        ShowMessage("Таблица содержит недопустимые значения. Сигнал не принят.");
        return false;
    }
    tableValues = std::move(copy);
    kind = SignalKind::Table;
    UpdateSignalKindView();
    t = 1.0;
    m = 0;
    RecomputeDiscrete();
    FitSignalRanges();
    return true;
}

// The candidate becomes the signal only when its curve and its spectrum
// width are usable; otherwise the previous signal stays as it was.
bool TAnalysis::AcceptAnalog(TAnalogSnapshot candidate, SignalKind newKind)
{
    if (RefuseCurve(candidate.curve) || RefuseWidth(candidate))
        return false;
    analog = std::move(candidate);
    kind = newKind;
    UpdateSignalKindView();
    rangesValid = false;
    AnalogPass();
    ShowAnalogSpectrum();
    ProposeSampling();
    return true;
}

// A new analog signal proposes N = 2·Nmin, M = 0, T = Tmax/2. N is kept
// within the sample arrays and T within the bounds of its entry; where the
// grid over the signal would not fit the arrays T is raised. The user is
// told whenever the proposal could not be used as it stands.
void TAnalysis::ProposeSampling()
{
    m = 0;
    const int proposedN = 2 * nMin;
    n = nRequested = std::clamp(proposedN, 2, SampleCapacity - 1 - m);
    const double proposedT = tMax / 2;
    t = proposedT;
    if (t < LowerT())
        t = LowerT();
    if (t >= UpperT())
        t = 0.9 * UpperT();
    RecomputeDiscrete();
    tShown = TSamplingGrid::TText(t);
    if (inputMode == InputMode::EnterN && n != proposedN)
        ShowMessage("Предложенное число отсчётов N = " + std::to_string(proposedN)
                    + " больше допустимого. Используется N = " + std::to_string(n) + ".");
    if (inputMode == InputMode::EnterT && t > proposedT)
        ShowMessage("Предложенный период дискретизации T = " + TSamplingGrid::TText(proposedT)
                    + " c меньше допустимого. Используется T = " + TSamplingGrid::TText(t) + " c.");
    FitSignalRanges();
}

// A curve that is zero everywhere has no spectrum width to derive the
// sampling from; one with values that are not finite has no spectrum.
bool TAnalysis::RefuseCurve(const std::vector<double> &curve)
{
    bool anyNonZero = false;
    for (double v : curve) {
        if (!std::isfinite(v)) {
            ShowMessage("Сигнал содержит недопустимые значения. Сигнал не принят.");
            return true;
        }
        anyNonZero = anyNonZero || v != 0.0;
    }
    if (!anyNonZero)
        ShowMessage("Сигнал равен нулю на всём интервале. Сигнал не принят.");
    return !anyNonZero;
}

// The sampling is derived from the spectrum width: a width (or ωm, Tmax,
// Nmin) that is not finite leaves nothing to sample by. The engine's arrays,
// which the discrete spectrum series show, are restored for the old signal.
bool TAnalysis::RefuseWidth(const TAnalogSnapshot &candidate)
{
    const double width = candidate.end - candidate.start;
    TWidthQuantities q;
    bool usable = std::isfinite(width) && width > 0;
    if (usable) {
        engine.SetFFT(true);
        engine.SetMaxLength(false);
        engine.SetZeroPower(4);
        engine.SetWmax(kPi);
        engine.Calculate(candidate.curve.data(), AnalogPointCount);
        usable = ComputeWidthQuantities(engine.GetWm(), candidate.start, candidate.end, q);
    }
    if (usable)
        return false;
    ShowMessage("Ширину спектра сигнала определить не удалось. Сигнал не принят.");
    if (HasSignal()) {
        const bool valid = rangesValid;
        DiscreteSpectrumPass();
        rangesValid = valid; // the same values as before
    }
    return true;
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

TAnalysis::TAnalogSnapshot TAnalysis::DrawnSnapshot(const TDrawnSignalSource &source)
{
    TAnalogSnapshot snapshot;
    const TKeeper &keeper = source.GetSignalKeeper();
    int count = 0;
    const double *y = source.GetSamples(count);
    const double A = std::max(std::fabs(keeper.GetYmin()), std::fabs(keeper.GetYmax()));
    snapshot.steep = SteepEdgeTest(y, count, keeper.GetXmin(), keeper.GetStep(), A, keeper.GetXmin(),
                                   keeper.GetXmax(), snapshot.start, snapshot.end);
    snapshot.curve.resize(AnalogPointCount);
    BuildCurve([&keeper](double x) { return keeper.ValueAt(x); }, snapshot.start, snapshot.end,
               snapshot.curve.data());
    return snapshot;
}

// Support [0, τ] or [−τ/2, τ/2]; the steep-edge test of a drawing is run
// on the pulse's own curve, and its support stays the one of its duration.
TAnalysis::TAnalogSnapshot TAnalysis::LibrarySnapshot(const TLibrarySignalSource &source)
{
    TAnalogSnapshot snapshot;
    const double d = source.GetTau();
    snapshot.start = source.GetSymmetry() != 0 ? -d / 2 : 0.0;
    snapshot.end = source.GetSymmetry() != 0 ? d / 2 : d;
    snapshot.curve.resize(AnalogPointCount);
    BuildCurve(source.GetSignalFunction(), snapshot.start, snapshot.end, snapshot.curve.data());
    double peak = 0, start, end;
    for (double v : snapshot.curve)
        peak = std::max(peak, std::fabs(v));
    const double step = (snapshot.end - snapshot.start) / (AnalogPointCount - 1);
    snapshot.steep = SteepEdgeTest(snapshot.curve.data(), AnalogPointCount, snapshot.start, step, peak,
                                   snapshot.start, snapshot.end, start, end);
    return snapshot;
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
    tmin = analog.start;
    tmax = analog.end;
    steepEdges = analog.steep;
    analogStep = (tmax - tmin) / (AnalogPointCount - 1);
    std::copy(analog.curve.begin(), analog.curve.end(), analogSamples.begin());

    engine.SetFFT(true);
    engine.SetMaxLength(false);
    engine.SetZeroPower(4);
    engine.SetWmax(kPi);
    engine.Calculate(analogSamples.data(), AnalogPointCount);
    TWidthQuantities q;
    if (ComputeWidthQuantities(engine.GetWm(), tmin, tmax, q)) // checked when the signal was accepted
        ApplyWidthQuantities(q);

    DFs.GetKeeper(0)->SetArray(analogSamples.data(), AnalogPointCount, tmin, tmax);
    int K = 0;
    const double *amplitude = engine.GetAmplitude(K);
    const double *phase = engine.GetPhase(K);
    for (int i = 0; i < AnalogSpectrumPointCount; ++i) {
        analogAmplitude[i] = analogStep * amplitude[i];
        analogPhase[i] = phase[i];
    }
}

// False when any of the quantities is not finite or ωm is not positive;
// Nmin is converted to an integer only when it is.
bool TAnalysis::ComputeWidthQuantities(double W, double start, double end, TWidthQuantities &q)
{
    const double step = (end - start) / (AnalogPointCount - 1);
    q.omegaM = step != 0 ? W / step : 0.0;
    q.fm = q.omegaM * (1 / (2 * kPi));
    q.tMax = kPi / q.omegaM;
    const double nMinValue = (end - start) * q.omegaM * (1 / kPi) + 1;
    q.fMax = 1 / (end - start);
    q.omegaMax = q.fMax * 2 * kPi;
    const bool finite = std::isfinite(q.omegaM) && q.omegaM > 0 && std::isfinite(q.fm) && std::isfinite(q.tMax)
                        && q.tMax > 0 && std::isfinite(nMinValue) && nMinValue < 1e6 && std::isfinite(q.fMax)
                        && std::isfinite(q.omegaMax);
    if (!finite)
        return false;
    q.nMin = static_cast<int>(std::trunc(nMinValue));
    return true;
}

void TAnalysis::ApplyWidthQuantities(const TWidthQuantities &q)
{
    omegaM = q.omegaM;
    fm = q.fm;
    tMax = q.tMax;
    nMin = q.nMin;
    fMax = q.fMax;
    omegaMax = q.omegaMax;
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
    const int limit = SampleCapacity - 1 - m;
    const double smallest = TSamplingGrid::SmallestStep(tmin, tmax, SampleCapacity);
    if (inputMode == InputMode::EnterN) {
        n = std::clamp(nRequested, 2, limit);
        const double k = (n < 100 && steepEdges) ? 0.99 : 1.0;
        t = std::max((tmax - tmin) * k / (n - 1), smallest);
        tShown = TSamplingGrid::TText(t);
        t0 = TSamplingGrid::Origin(tmin, t, gridAnchor);
    } else {
        // T is raised where the grid would not fit the arrays.
        bool raised = t < smallest;
        t = std::max(t, smallest);
        raised = TSamplingGrid::FitToLimit(tmin, tmax, gridAnchor, limit, t, t0) || raised;
        if (raised)
            tShown = TSamplingGrid::TText(t);
        // A point on tmax is not a sample.
        n = nRequested = std::clamp(TSamplingGrid::CountPoints(t0, t, tmax, limit), 1, limit);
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
    if (tn == t0 && n + m + 2 <= SampleCapacity) {
        tn += t;
        n += 1;
        samples[1] = 0;
    }
    // F from the N finally used.
    DerivedSamplingValues();
    TKeeper &series = *DFs.GetKeeper(1);
    series.SetArray(samples.data(), n + m, t0, tn);
    series.SetDiscrete();
    series.SetMarks(true);
}

void TAnalysis::SampleTableSignal()
{
    rangesValid = false;
    const int count = std::min(static_cast<int>(tableValues.size()), SampleCapacity - 1 - m);
    std::copy(tableValues.begin(), tableValues.begin() + count, samples.begin());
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
    nRequested = n;
    tShown = TSamplingGrid::TText(t);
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
        double amplitude = std::sqrt(re * re + im * im);
        if (!std::isfinite(amplitude))
            amplitude = std::hypot(re, im); // the squares overflowed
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

bool TAnalysis::FitSpectrumRanges()
{
    if (rangesValid || !HasSignal())
        return false;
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
    return true;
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

TAnalysis::TEditResult TAnalysis::Result(const std::string &text, bool changed, bool fitted) const
{
    return {text, changed, fitted, EditNText(), EditMText(), EditTText()};
}

TAnalysis::TEditResult TAnalysis::EditNExit(const std::string &text)
{
    // N proposed above 256 stays until the user types another.
    if (IsNReadOnly() || text == EditNText())
        return Result(EditNText(), false, false);
    const int corrected = TSamplingGrid::EnteredN(text);
    nRequested = corrected;
    if (corrected == n)
        return Result(std::to_string(corrected), false, false);
    n = corrected;
    RecomputeDiscrete();
    FitSignalRanges();
    return Result(EditNText(), true, HasSignal());
}

// M holds N within the arrays (N + M + 1 ≤ capacity); the N asked for
// comes back when M makes room again (see SampleAnalogSignal).
TAnalysis::TEditResult TAnalysis::EditMExit(const std::string &text)
{
    const int corrected = TSamplingGrid::EnteredM(text);
    if (corrected == m)
        return Result(std::to_string(corrected), false, false);
    m = corrected;
    RecomputeDiscrete();
    FitSignalRanges();
    return Result(EditMText(), true, HasSignal());
}

// An analog signal bounds T by its support. A table has no support apart
// from T itself, so its bounds are fixed.
double TAnalysis::LowerT() const
{
    return kind == SignalKind::Table ? kSmallestTableT : (tmax - tmin) * 0.002;
}

// T of an analog signal must stay below this (at or above it T becomes
// 0,9 of it); T of a table is at most this.
double TAnalysis::UpperT() const
{
    return kind == SignalKind::Table ? kLargestTableT : tmax - tmin;
}

TAnalysis::TEditResult TAnalysis::EditTExit(const std::string &text)
{
    if (IsTReadOnly() || text == tShown)
        return Result(tShown, false, false);
    std::string shown;
    const double entered = TSamplingGrid::EnteredT(text, LowerT(), UpperT(), kind == SignalKind::Table, shown);
    // Small periods compare relative to their size.
    const double unchanged = std::min(0.000001, 0.001 * entered);
    tShown = shown;
    if (std::fabs(t - entered) < unchanged)
        return Result(tShown, false, false);
    t = entered;
    RecomputeDiscrete();
    FitSignalRanges();
    return Result(tShown, true, HasSignal());
}

bool TAnalysis::SetGridAnchor(GridAnchor anchor)
{
    gridAnchor = anchor;
    if (!HasSignal())
        return false;
    RecomputeDiscrete();
    FitSignalRanges();
    FitSpectrumRanges();
    return true;
}

bool TAnalysis::SetFrequencyUnit(FrequencyUnit unit, bool spectrumPageActive)
{
    if (unit == frequencyUnit)
        return false;
    frequencyUnit = unit;
    RecomputeAll();
    return spectrumPageActive && FitSpectrumRanges();
}

bool TAnalysis::SetSpectrumView(SpectrumView view)
{
    if (view == spectrumView)
        return false;
    spectrumView = view;
    rangesValid = false;
    return FitSpectrumRanges();
}

// The analog spectrum enters the amplitude range, so showing or hiding it
// fits the spectrum ranges again.
bool TAnalysis::SetSeriesVisible(int series, bool visible)
{
    if (series < 0 || series > 2)
        return false;
    showSeries[series] = visible;
    UpdateSignalKindView();
    DFAS.ShowDiagram();
    DFPS.ShowDiagram();
    if (series != 0)
        return false;
    rangesValid = false;
    return FitSpectrumRanges();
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
    return tShown;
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
