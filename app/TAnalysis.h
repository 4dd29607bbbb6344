// The analysis state of the main window and its passes: the signal's
// support and 1024-point curve, its spectrum and width, the sampling grid,
// the spectrum of the discrete signal, the DFT, and the series and ranges
// of the three result charts. Plain model code; the window shows it.
#pragma once

#include "app/TDrawnSignalSource.h"
#include "app/TLibrarySignalSource.h"
#include "app/TSamplingGrid.h"
#include "app/TTableSignalSource.h"
#include "charting/TDiagramModel.h"
#include "spectral/TSpAnEngine.h"

#include <string>
#include <vector>

namespace orvane {

class TAnalysis
{
public:
    enum class InputMode { EnterN, EnterT };              // "Вводить число отсчётов" / "… период …"
    using GridAnchor = TSamplingGrid::Anchor;
    enum class FrequencyUnit { Circular, Cyclic };        // rad/s / Hz
    enum class SpectrumView { MainPart, OnePeriod, TwoPeriods, FourPeriods };
    enum class SignalKind { None, Drawn, Library, Table };

    static constexpr int AnalogPointCount = 1024;
    static constexpr int AnalogSpectrumPointCount = 4096;
    static constexpr double SupportLevel = 0.00001;
    // Capacity of the sample and DFT arrays: N + M + 1 never exceeds it.
    static constexpr int SampleCapacity = 800;

    // What the edits show after an exit handler. An exit can change the
    // other two fields as well (M lowers N, N and M move T), so all three
    // texts are given back every time.
    struct TEditResult
    {
        std::string text;         // what the edit that was left shows now
        bool changed;             // something was recomputed
        bool rangesFitted;        // chart ranges were refitted: the window saves its frames' home limits
        std::string nText, mText, tText; // what EditN, EditM, EditT show now
    };

    // The engine and the three charts (signal, amplitude, phase) belong to
    // the caller and must outlive the analysis.
    TAnalysis(TSpAnEngine &engine, TDiagramModel &DFs, TDiagramModel &DFAS, TDiagramModel &DFPS);

    // The series lists of the three charts with their colours and marks.
    void CreateSeries();

    // A source closed with a signal: the signal replaces the current one,
    // everything is recomputed and the ranges are fitted. What the analysis
    // needs is copied at once; the source is never read again. An analog
    // signal that is zero everywhere, not finite, or whose spectrum width
    // is not finite is refused with a message and nothing changes.
    bool AcceptDrawnSignal(const TDrawnSignalSource &source);
    bool AcceptLibrarySignal(const TLibrarySignalSource &source);
    bool AcceptTableSignal(const TTableSignalSource &source);

    // Recomputation; without a signal they do nothing.
    void RecomputeAll();
    void RecomputeDiscrete();
    void FitSignalRanges();
    // Does nothing while the ranges are valid; true when it fitted them.
    bool FitSpectrumRanges();
    // The ranges are to be fitted again at the next FitSpectrumRanges.
    void InvalidateRanges() { rangesValid = false; }
    // Leaving the timing page recomputes the same parameters: ranges that
    // were valid before stay valid, with any zoom made on them.
    void RestoreRangesValid(bool valid) { rangesValid = valid; }

    // Edit exits: the typed text in, the texts to show out (corrected
    // silently), recomputing when the value changed. Leaving an edit whose
    // text was not changed changes nothing.
    TEditResult EditNExit(const std::string &text);
    TEditResult EditMExit(const std::string &text);
    TEditResult EditTExit(const std::string &text);
    bool IsNReadOnly() const;
    bool IsTReadOnly() const;

    // Menu modes.
    void SetInputMode(InputMode mode) { inputMode = mode; }
    // Each returns true when chart ranges were refitted, so that the window
    // can save its frames' home limits.
    bool SetGridAnchor(GridAnchor anchor);
    // spectrumPageActive: the spectrum ranges are refitted at once.
    bool SetFrequencyUnit(FrequencyUnit unit, bool spectrumPageActive);
    bool SetSpectrumView(SpectrumView view);
    // Series 0 (analog spectrum), 1 (discrete spectrum) or 2 (DFT) of both
    // spectrum charts; showing or hiding the analog one refits the ranges.
    bool SetSeriesVisible(int series, bool visible);
    InputMode GetInputMode() const { return inputMode; }
    GridAnchor GetGridAnchor() const { return gridAnchor; }
    FrequencyUnit GetFrequencyUnit() const { return frequencyUnit; }
    SpectrumView GetSpectrumView() const { return spectrumView; }

    // The state.
    SignalKind GetSignalKind() const { return kind; }
    bool TableSignal() const { return kind == SignalKind::Table; }
    bool LibrarySignal() const { return kind == SignalKind::Library; }
    double SignalStart() const { return tmin; }
    double SignalEnd() const { return tmax; }
    double AnalogStep() const { return analogStep; }
    bool SteepEdges() const { return steepEdges; }
    double OmegaM() const { return omegaM; }
    double Fm() const { return fm; }
    double Tmax() const { return tMax; }
    int Nmin() const { return nMin; }
    double Fmax() const { return fMax; }
    double OmegaMax() const { return omegaMax; }
    int N() const { return n; }
    int M() const { return m; }
    double T() const { return t; }
    double Fd() const { return fd; }
    double OmegaD() const { return omegaD; }
    double F() const { return f; }
    double OmegaF() const { return omegaF; }
    double GridStart() const { return t0; }
    double GridEnd() const { return tn; }
    bool RangesValid() const { return rangesValid; }
    void SetMeasurementDirty() { measurementDirty = true; }
    bool MeasurementDirty() const { return measurementDirty; }
    void ClearMeasurementDirty() { measurementDirty = false; }

    const double *AnalogSamples() const { return analogSamples.data(); }
    const double *Samples() const { return samples.data(); }
    const double *AnalogAmplitude() const { return analogAmplitude.data(); }
    const double *AnalogPhase() const { return analogPhase.data(); }
    const double *DftAmplitude() const { return dftAmplitude.data(); }
    const double *DftPhase() const { return dftPhase.data(); }

    // Texts of the edits and of the value labels, as the window shows them.
    std::string EditNText() const;
    std::string EditMText() const;
    std::string EditTText() const;
    std::string Label7() const;  // fд
    std::string Label12() const; // ωд
    std::string Label10() const; // F
    std::string Label17() const; // ΩF
    std::string Label20() const; // ωm
    std::string Label21() const; // fm
    std::string Label22() const; // Tmax
    std::string Label23() const; // Nmin
    std::string Label24() const; // Fmax
    std::string Label27() const; // Ωmax

    // The angle reduced to (−π, π].
    static double wrap(double x);
    // The support of samples y[0 … count−1] (first at x0, spacing step)
    // above level·A; when none is found, [fallbackMin, fallbackMax].
    static void FindSupport(const double *y, int count, double x0, double step, double A, double level,
                            double fallbackMin, double fallbackMax, double &start, double &end);

private:
    // What an accepted analog signal leaves behind: its support, its
    // 1024-point curve and the steep-edge verdict.
    struct TAnalogSnapshot
    {
        double start = 0, end = 1;
        bool steep = false;
        std::vector<double> curve;
    };
    // The quantities derived from the spectrum width.
    struct TWidthQuantities
    {
        double omegaM = 0, fm = 0, tMax = 0, fMax = 0, omegaMax = 0;
        int nMin = 0;
    };

    // The passes, in the order RecomputeAll and RecomputeDiscrete run them.
    void AnalogPass();
    void ShowAnalogSpectrum();
    void SampleAnalogSignal();
    void SampleTableSignal();
    void DiscreteSpectrumPass();
    void DftPass();

    bool HasSignal() const { return kind != SignalKind::None; }
    bool AnalogSignal() const { return kind == SignalKind::Drawn || kind == SignalKind::Library; }
    double X() const;
    double DeltaX() const;
    static TAnalogSnapshot DrawnSnapshot(const TDrawnSignalSource &source);
    static TAnalogSnapshot LibrarySnapshot(const TLibrarySignalSource &source);
    static bool SteepEdgeTest(const double *y, int count, double x0, double step, double A, double fallbackMin,
                              double fallbackMax, double &start, double &end);
    static void BuildCurve(const TSignalFunction &signal, double start, double end, double *curve);
    static bool RefuseCurve(const std::vector<double> &curve);
    static bool ComputeWidthQuantities(double W, double start, double end, TWidthQuantities &q);
    void ApplyWidthQuantities(const TWidthQuantities &q);
    bool RefuseWidth(const TAnalogSnapshot &candidate);
    bool AcceptAnalog(TAnalogSnapshot candidate, SignalKind newKind);
    void ProposeSampling();
    void UpdateSignalKindView();
    void DerivedSamplingValues();
    TEditResult Result(const std::string &text, bool changed, bool fitted) const;
    double LowerT() const;
    double UpperT() const;

    TSpAnEngine &engine;
    TDiagramModel &DFs;
    TDiagramModel &DFAS;
    TDiagramModel &DFPS;

    SignalKind kind = SignalKind::None;
    TAnalogSnapshot analog;
    std::vector<double> tableValues;
    InputMode inputMode = InputMode::EnterN;
    GridAnchor gridAnchor = GridAnchor::ZeroAbscissa;
    FrequencyUnit frequencyUnit = FrequencyUnit::Circular;
    SpectrumView spectrumView = SpectrumView::TwoPeriods;
    bool showSeries[3] = {true, true, true};

    double tmin = 0.0;
    double tmax = 1.0;
    double analogStep = 0.0;
    bool steepEdges = false;
    double omegaM = 0.0, fm = 0.0, tMax = 0.0;
    int nMin = 0;
    double fMax = 0.0, omegaMax = 0.0;
    int n = 10;
    // The N last entered or proposed; M may hold N below it for a while.
    int nRequested = 10;
    int m = 0;
    double t = 0.0;
    // What EditT shows: a T typed and taken as it stands keeps its text.
    std::string tShown = "0,0000";
    double fd = 0.0, omegaD = 0.0, f = 0.0, omegaF = 0.0;
    double t0 = 0.0;
    double tn = 0.0;
    bool rangesValid = false;
    bool measurementDirty = false;

    std::vector<double> analogSamples;
    std::vector<double> samples;
    std::vector<double> analogAmplitude;
    std::vector<double> analogPhase;
    std::vector<double> dftAmplitude;
    std::vector<double> dftPhase;
};

} // namespace orvane
