// The analysis passes: parameter entry, grid, support, table signals,
// the DFT and the spectra against independent references, units, views
// and ranges.
#include "app/AnalysisFixture.h"
#include "common/NumberText.h"

#include <cmath>
#include <complex>
#include <random>

namespace orvane {
namespace {

using test::AnalysisFixture;
using test::FakeLibrarySource;
using test::pulse;
using test::FakeTableSource;

constexpr double kPi = 3.14159265358979323846;
// The frequency step of the analog pass: 1024 points padded to 16384.
constexpr double kAnalogDW = 2 * kPi / 16384;

// Σ s_n·e^(−jω·t_n) in long double: the spectrum of samples taken at
// t_n = t0 + n·T, referred to t = 0.
std::complex<long double> sampledSpectrum(const double *s, int count, double t0, double T, long double omega)
{
    // The times and the sum are both kept in long double, so the reference's rounding stays far
    // below the 1e-12 and 1e-11 relative tolerances the tests use.
    std::complex<long double> sum = 0;
    for (int i = 0; i < count; ++i) {
        const long double tn = t0 + static_cast<long double>(i) * T;
        sum += static_cast<long double>(s[i]) * std::polar(1.0L, -omega * tn);
    }
    return sum;
}

// ---- Parameter entry ----

struct EditCase
{
    // The text left in the edit, the text it shows afterwards, and the value the analysis then
    // holds.
    const char *typed;
    const char *shown;
    int value;
};

class EditN : public AnalysisFixture, public testing::WithParamInterface<EditCase>
{
};

TEST_P(EditN, CorrectsSilently)
{
    // A rectangle filling the whole drawing over [0, 1].
    DrawRectangle(0, 1, 101, 0, 1);
    const EditCase c = GetParam();
    const TAnalysis::TEditResult r = analysis->EditNExit(c.typed);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_EQ(analysis->N(), c.value);
    EXPECT_TRUE(capture.messages().empty());
}

// N is clamped to [2, 256]. Unreadable and empty texts give the lower bound, and a number too big
// for an int gives the upper bound. No message is shown for any case.
INSTANTIATE_TEST_SUITE_P(Cases, EditN,
                         testing::Values(EditCase{"abc", "2", 2}, EditCase{"999", "256", 256},
                                         EditCase{"1", "2", 2}, EditCase{"", "2", 2}, EditCase{"50", "50", 50},
                                         EditCase{"99999999999999999999", "256", 256}));

class EditM : public AnalysisFixture, public testing::WithParamInterface<EditCase>
{
};

TEST_P(EditM, CorrectsSilently)
{
    DrawRectangle(0, 1, 101, 0, 1);
    const EditCase c = GetParam();
    EXPECT_EQ(analysis->EditMExit(c.typed).text, c.shown);
    EXPECT_EQ(analysis->M(), c.value);
}

// M is clamped to [0, 256]; empty, unreadable and negative texts all give 0.
INSTANTIATE_TEST_SUITE_P(Cases, EditM,
                         testing::Values(EditCase{"", "0", 0}, EditCase{"x", "0", 0}, EditCase{"300", "256", 256},
                                         EditCase{"-3", "0", 0}, EditCase{"17", "17", 17}));

struct TCase
{
    const char *typed;
    const char *shown;
    double value;
};

class EditT : public AnalysisFixture, public testing::WithParamInterface<TCase>
{
};

TEST_P(EditT, CorrectsToTheBoundsOfTheSupport)
{
    DrawRectangle(0, 1, 101, 0, 1); // support 1 s
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    const TCase c = GetParam();
    EXPECT_EQ(analysis->EditTExit(c.typed).text, c.shown);
    EXPECT_DOUBLE_EQ(analysis->T(), c.value);
}

// With a 1 s support T is held in [0.002, 0.9], and unreadable text gives the lower bound. A
// clamped value is shown with four decimals and a comma; an accepted one keeps its text as typed,
// dot or three decimals included.
INSTANTIATE_TEST_SUITE_P(Cases, EditT,
                         testing::Values(TCase{"0,0", "0,0020", 0.002}, TCase{"5", "0,9000", 0.9},
                                         TCase{"1", "0,9000", 0.9}, TCase{"abc", "0,0020", 0.002},
                                         TCase{"0.25", "0.25", 0.25}, TCase{"0,125", "0,125", 0.125}));

TEST_F(AnalysisFixture, EditsChangeOnlyWhatTheModeAllows)
{
    DrawRectangle(0, 1, 101, 0, 1);
    const double T = analysis->T();
    EXPECT_FALSE(analysis->EditTExit("0,3").changed); // N is entered: T is read-only
    EXPECT_EQ(analysis->T(), T);
    EXPECT_TRUE(analysis->EditNExit("20").changed);
    // Entering the same N again reports no change.
    EXPECT_FALSE(analysis->EditNExit("20").changed);
    // T = width·0.99/(N − 1); with the 1 s support and N = 20 this is 0.99/19 ≈ 0.0521.
    EXPECT_DOUBLE_EQ(analysis->T(), 1.0 * 0.99 / 19); // steep edges, N < 100

    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    EXPECT_TRUE(analysis->EditTExit("0,1").changed);
    EXPECT_FALSE(analysis->EditTExit("0,1000005").changed); // within 1e-6
    // In the T-entry mode N is read-only in its turn.
    EXPECT_FALSE(analysis->EditNExit("30").changed);
}

// ---- Grid and support ----

TEST_F(AnalysisFixture, GridAnchoredAtZeroOrAtTheStart)
{
    // 126 points over [0, 1.25] give a step of 0.01, so the rectangle starts exactly at the drawn
    // point 0.25.
    DrawRectangle(0, 1.25, 126, 0.25, 1.25);
    EXPECT_DOUBLE_EQ(analysis->SignalStart(), 0.25);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,1");
    // Anchored at zero, the grid runs through multiples of T, here starting at 0.2 for a signal
    // that starts at 0.25. Anchored at the signal start, the grid begins exactly at the signal.
    EXPECT_NEAR(analysis->GridStart(), 0.2, 1e-12);
    analysis->SetGridAnchor(TAnalysis::GridAnchor::SignalStart);
    EXPECT_EQ(analysis->GridStart(), 0.25);

    // The mirror case: with the signal starting at −0.25, the zero-anchored grid starts at −0.2,
    // which lies inside the signal rather than below its start.
    DrawRectangle(-1.25, 0, 126, -0.25, 0);
    // The new drawing keeps the T-entry mode, so T is entered again after the anchor returns to
    // zero.
    analysis->SetGridAnchor(TAnalysis::GridAnchor::ZeroAbscissa);
    EXPECT_NEAR(analysis->SignalStart(), -0.25, 1e-12);
    analysis->EditTExit("0,1");
    EXPECT_NEAR(analysis->GridStart(), -0.2, 1e-12);
}

TEST_F(AnalysisFixture, APointOnTheEndIsNoSample)
{
    // Four points over [0, 0.75], all at height 1, so the support is the whole drawing.
    DrawRectangle(0, 0.75, 4, 0, 0.75);
    EXPECT_EQ(analysis->SignalEnd(), 0.75);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,25");
    // T = 0.25 puts grid points at 0, 0.25, 0.5 and 0.75. The point on the signal's end is not
    // counted, leaving N = 3.
    EXPECT_EQ(analysis->N(), 3);
    EXPECT_EQ(analysis->EditNText(), "3");
}

TEST_F(AnalysisFixture, SupportAboveTheLevelAndSteepEdges)
{
    // A triangle on [0.3, 0.7] inside a drawing over [0, 1]: gentle edges.
    std::vector<double> y(1001);
    for (int i = 0; i <= 1000; ++i) {
        const double x = i / 1000.0;
        y[i] = std::max(0.0, 0.2 - std::fabs(x - 0.5));
    }
    drawn.Load(y, 0, 1);
    ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    // The triangle's feet lie at 0.3 and 0.7; the expected ends are the next drawn points inside
    // them, 0.001 s in.
    EXPECT_NEAR(analysis->SignalStart(), 0.301, 1e-9);
    EXPECT_NEAR(analysis->SignalEnd(), 0.699, 1e-9);
    EXPECT_FALSE(analysis->SteepEdges());

    DrawRectangle(0, 1, 1001, 0.2, 0.6);
    EXPECT_NEAR(analysis->SignalStart(), 0.2, 1e-9);
    EXPECT_NEAR(analysis->SignalEnd(), 0.6, 1e-9);
    EXPECT_TRUE(analysis->SteepEdges());
    analysis->EditNExit("50");
    // Steep edges bring in the 0.99 factor: 0.4·0.99/49 for the rectangle on [0.2, 0.6].
    EXPECT_DOUBLE_EQ(analysis->T(), (analysis->SignalEnd() - analysis->SignalStart()) * 0.99 / 49);
}

TEST_F(AnalysisFixture, LibrarySignalSupportAndSteepEdges)
{
    // Family 1 with τ = 2 is expected on [0, τ], and family 7 with τ = 1 centred on [−τ/2, τ/2].
    FakeLibrarySource rectangle(pulse(1, 0, 0, 2.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(rectangle));
    EXPECT_EQ(analysis->SignalStart(), 0.0);
    EXPECT_EQ(analysis->SignalEnd(), 2.0);
    EXPECT_TRUE(analysis->SteepEdges());
    EXPECT_TRUE(analysis->LibrarySignal());

    FakeLibrarySource gauss(pulse(7, 0, 0, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(gauss));
    EXPECT_EQ(analysis->SignalStart(), -0.5);
    EXPECT_EQ(analysis->SignalEnd(), 0.5);
    EXPECT_FALSE(analysis->SteepEdges());
}

TEST_F(AnalysisFixture, WidthQuantitiesAndTheirTexts)
{
    FakeLibrarySource gauss(pulse(7, 0, 0, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(gauss));
    EXPECT_GT(analysis->OmegaM(), 0.0);
    EXPECT_DOUBLE_EQ(analysis->Fm(), analysis->OmegaM() / (2 * kPi));
    EXPECT_DOUBLE_EQ(analysis->Tmax(), kPi / analysis->OmegaM());
    // Nmin is the integer part of ωm/π + 1. The proposed N is twice that, with no zeros appended.
    EXPECT_EQ(analysis->Nmin(), static_cast<int>(analysis->OmegaM() / kPi + 1));
    EXPECT_EQ(analysis->N(), 2 * analysis->Nmin());
    EXPECT_EQ(analysis->M(), 0);
    // Fmax is 1 over the 1 s support, and Label27 shows 2π·Fmax = 6.2832 rad/s.
    EXPECT_DOUBLE_EQ(analysis->Fmax(), 1.0);
    EXPECT_EQ(analysis->Label24(), "Fmax = 1,0000 Гц");
    EXPECT_EQ(analysis->Label27(), " = 6,2832 рад/c");
    EXPECT_EQ(analysis->Label23(), "Nmin = " + std::to_string(analysis->Nmin()));
    EXPECT_EQ(analysis->Label22().substr(0, 7), "Tmax = ");
    EXPECT_EQ(analysis->Label22().back(), 'c');
    // In the N-entry mode T follows from N over the support.
    EXPECT_DOUBLE_EQ(analysis->T(), 1.0 / (analysis->N() - 1));
    // The sampling frequency is 1/T, and the DFT step F is 1/(N·T), where N counts the grid
    // points.
    EXPECT_DOUBLE_EQ(analysis->Fd(), 1 / analysis->T());
    EXPECT_DOUBLE_EQ(analysis->F(), 1 / (analysis->N() * analysis->T()));
}

TEST_F(AnalysisFixture, ZeroSignalIsRefusedAndTheStateStays)
{
    DrawRectangle(0, 1, 101, 0, 0.5);
    const int n = analysis->N();
    const double t0 = analysis->GridStart();
    test::FakeDrawnSource zero;
    // Fifty zeros over [0, 3] have no support, so the drawing is refused with one message.
    zero.Load(std::vector<double>(50, 0.0), 0, 3);
    EXPECT_FALSE(analysis->AcceptDrawnSignal(zero));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], "Сигнал равен нулю на всём интервале. Сигнал не принят.");
    EXPECT_EQ(analysis->N(), n);
    EXPECT_EQ(analysis->GridStart(), t0);
    // The earlier rectangle's end of 0.5 s is kept, along with its N, grid start and kind.
    EXPECT_EQ(analysis->SignalEnd(), 1.0 * 0.5);
    EXPECT_EQ(analysis->GetSignalKind(), TAnalysis::SignalKind::Drawn);
}

TEST_F(AnalysisFixture, ProposedNBeyondTheArraysIsClampedWithOneMessage)
{
    DrawWideBandNoise();
    const int proposed = 2 * analysis->Nmin();
    // The test needs a proposal above the 799 to which N is clamped, and the message names both
    // numbers.
    ASSERT_GT(proposed, 799);
    EXPECT_EQ(analysis->N(), 799);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], "Предложенное число отсчётов N = " + std::to_string(proposed)
                                         + " больше допустимого. Используется N = 799.");
}

TEST_F(AnalysisFixture, NothingToDoWithoutASignal)
{
    // With no signal accepted, recomputing and fitting do nothing, and the M edit still normalises
    // its text.
    analysis->RecomputeAll();
    analysis->FitSpectrumRanges();
    EXPECT_EQ(analysis->EditMExit("5").text, "5");
    EXPECT_EQ(analysis->GetSignalKind(), TAnalysis::SignalKind::None);
}

// ---- Table signals ----

TEST_F(AnalysisFixture, TablesOfNoneOneAndManyValues)
{
    // An empty table gives two zero samples. A single value is followed by one zero, and its end
    // is then 1 s.
    analysis->AcceptTableSignal(table);
    EXPECT_EQ(analysis->N(), 2);
    EXPECT_EQ(analysis->Samples()[0], 0.0);
    EXPECT_EQ(analysis->Samples()[1], 0.0);

    table.values = {3.5};
    analysis->AcceptTableSignal(table);
    EXPECT_EQ(analysis->N(), 2);
    EXPECT_EQ(analysis->Samples()[0], 3.5);
    EXPECT_EQ(analysis->Samples()[1], 0.0);
    EXPECT_EQ(analysis->SignalEnd(), 1.0);

    table.values = {1, 2, 3, 4, 5};
    analysis->AcceptTableSignal(table);
    // Five values with M = 3 and T = 1 give an end of 7 = (N + M − 1)·T, and the last appended
    // zero is sample 7.
    analysis->EditMExit("3");
    EXPECT_EQ(analysis->N(), 5);
    EXPECT_EQ(analysis->T(), 1.0);
    EXPECT_EQ(analysis->SignalEnd(), 7.0);
    // A table's width is the Nyquist frequency ωd/2, so Nmin equals N. N is then fixed by the
    // table and only T can be edited.
    EXPECT_DOUBLE_EQ(analysis->OmegaM(), analysis->OmegaD() / 2);
    EXPECT_EQ(analysis->Nmin(), 5);
    EXPECT_EQ(analysis->EditTText(), "1,0000");
    EXPECT_TRUE(analysis->IsNReadOnly());
    EXPECT_FALSE(analysis->IsTReadOnly());
    // For a table the first series of both the signal chart and the amplitude chart is hidden.
    EXPECT_FALSE(DFs.GetKeeper(0)->IsVisible());
    EXPECT_FALSE(DFAS.GetKeeper(0)->IsVisible());
    EXPECT_EQ(analysis->Samples()[7], 0.0);
}

// ---- The DFT and the spectra ----

TEST_F(AnalysisFixture, DftAgainstTheLongDoubleSumReferredToZero)
{
    // An even pulse on [−0.65, 0.65] with the grid anchored at its start,
    // so that t0 ≠ 0, and zeros appended.
    FakeLibrarySource even(pulse(5, 1, 1, 1.3));
    // Family 5 with τ = 1.3 lies on [−0.65, 0.65]; anchored at its start, the grid begins at
    // −0.65.
    ASSERT_TRUE(analysis->AcceptLibrarySignal(even));
    analysis->SetGridAnchor(TAnalysis::GridAnchor::SignalStart);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,0137");
    analysis->EditMExit("9");
    const int N = analysis->N(), L = N + analysis->M();
    const double t0 = analysis->GridStart(), T = analysis->T();
    ASSERT_EQ(t0, -0.65);
    // Bins 0 … L are checked, L included. L = N + M is the padded length, and bin k lies at ω =
    // 2πk/(L·T), referred to t = 0 through t0.
    std::vector<std::complex<long double>> ref(L + 1);
    long double peak = 0;
    for (int k = 0; k <= L; ++k) {
        ref[k] = sampledSpectrum(analysis->Samples(), N, t0, T, 2 * kPi * k / (L * static_cast<long double>(T)));
        peak = std::max(peak, std::abs(ref[k]));
    }
    for (int k = 0; k <= L; ++k) {
        EXPECT_NEAR(analysis->DftAmplitude()[k], static_cast<double>(std::abs(ref[k])), 1e-12 * peak) << k;
        // Phases are compared only where the amplitude exceeds 1e-6 of the peak, since the angle
        // of a near-zero bin is set by rounding.
        if (std::abs(ref[k]) > 1e-6 * peak) {
            const double diff = TAnalysis::wrap(analysis->DftPhase()[k] - static_cast<double>(std::arg(ref[k])));
            EXPECT_NEAR(diff, 0.0, 1e-9) << k;
        }
    }
}

TEST_F(AnalysisFixture, DftOfEightSamplesPaddedToSixteen)
{
    table.values = {1, -2, 3, 0.5, 4, -1, 2, 0.25};
    analysis->AcceptTableSignal(table);
    // Eight appended zeros give L = 16. Bin 2k of the padded DFT then lies at the frequency of bin
    // k of the plain eight-point DFT with T = 1, and must equal it.
    analysis->EditMExit("8");
    ASSERT_EQ(analysis->N() + analysis->M(), 16);
    for (int k = 0; k < 8; ++k) {
        const std::complex<long double> eight =
            sampledSpectrum(table.values.data(), 8, 0, 1, 2 * kPi * k / 8.0L);
        EXPECT_NEAR(analysis->DftAmplitude()[2 * k], static_cast<double>(std::abs(eight)), 1e-12) << k;
    }
    // The spectrum of the discrete signal passes through the DFT at k·F.
    TKeeper &spectrum = *DFAS.GetKeeper(1);
    TKeeper &dft = *DFAS.GetKeeper(2);
    // Keeper 1, the spectrum of the discrete signal, evaluated at k·OmegaF must meet the k-th
    // sample of keeper 2, the DFT.
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(spectrum.ValueAt(k * analysis->OmegaF()), dft.SampleAt(k), 1e-9) << k;
}

TEST_F(AnalysisFixture, SmallDftBinsHaveNoPhase)
{
    table.values = {1, 1, 1, 1};
    analysis->AcceptTableSignal(table);
    // Bins 1 … 3 of four equal samples vanish up to rounding.
    for (int k = 1; k < 4; ++k) {
        EXPECT_LT(analysis->DftAmplitude()[k], 1e-5);
        // A bin this small is given phase 0 rather than the angle of its rounding residue.
        EXPECT_EQ(analysis->DftPhase()[k], 0.0);
    }
}

TEST_F(AnalysisFixture, SpectrumOfTheDiscreteSignalReferredToZero)
{
    FakeLibrarySource exponential(pulse(4, 0, 1, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(exponential));
    analysis->SetGridAnchor(TAnalysis::GridAnchor::SignalStart);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,03");
    // A one-sided pulse starts at 0: shift the grid by anchoring a centred one.
    FakeLibrarySource odd(pulse(6, 1, 0, 1.0));
    // The first pulse sets the anchor and mode; the centred family 6 pulse accepted next gets a
    // grid starting at −0.5.
    ASSERT_TRUE(analysis->AcceptLibrarySignal(odd));
    const int N = analysis->N();
    const double t0 = analysis->GridStart(), T = analysis->T();
    ASSERT_EQ(t0, -0.5);
    // GetAmplitude and GetPhase set K, and points 0 … 2K are read. Point i lies at ω = i·dW/T, and
    // every seventh point is compared.
    int K = 0;
    const double *amplitude = engine.GetAmplitude(K);
    const double *phase = engine.GetPhase(K);
    const long double dW = engine.GetDW();
    double peak = 0;
    for (int i = 0; i <= 2 * K; ++i)
        peak = std::max(peak, amplitude[i]);
    for (int i = 0; i <= 2 * K; i += 7) {
        const std::complex<long double> ref = sampledSpectrum(analysis->Samples(), N, t0, T, i * dW / T);
        EXPECT_NEAR(amplitude[i], static_cast<double>(std::abs(ref)), 1e-11 * peak) << i;
        if (std::abs(ref) > 1e-6 * peak) {
            EXPECT_NEAR(TAnalysis::wrap(phase[i] - static_cast<double>(std::arg(ref))), 0.0, 1e-8) << i;
        }
    }
}

// The analog spectrum computed from the 1024-point curve against the
// family's closed form, over the main lobe.
struct ClosedFormCase
{
    const char *name;
    int family, k, m;
    double tolerance; // relative to |S(0)|
};

class AnalogSpectrum : public AnalysisFixture, public testing::WithParamInterface<ClosedFormCase>
{
};

TEST_P(AnalogSpectrum, AgreesWithTheClosedForm)
{
    const ClosedFormCase c = GetParam();
    FakeLibrarySource source(pulse(c.family, c.k, c.m, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(source));
    // The frequency step of the analog spectrum is kAnalogDW divided by the time step of the
    // 1024-point curve.
    const double step = kAnalogDW / analysis->AnalogStep();
    // The peak is S(0) where that is positive; otherwise it is S at 1 Hz, for a spectrum that is
    // not positive at zero. Spectrum takes a cyclic frequency, hence ω/2π below.
    const double peak = source.pulse.Spectrum(0) > 0 ? source.pulse.Spectrum(0) : source.pulse.Spectrum(1.0);
    int checked = 0;
    for (int i = 0; i < TAnalysis::AnalogSpectrumPointCount; ++i) {
        const double omega = i * step;
        const double exact = source.pulse.Spectrum(omega / (2 * kPi));
        // Only the part up to 2ωm is compared, and more than 20 points must fall within it.
        if (omega > 2 * analysis->OmegaM())
            break;
        EXPECT_NEAR(analysis->AnalogAmplitude()[i], exact, c.tolerance * peak) << "ω = " << omega;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Families, AnalogSpectrum,
                         testing::Values(ClosedFormCase{"Exponential", 4, 0, 0, 0.012},
                                         ClosedFormCase{"ExponentialK2M1", 4, 2, 1, 0.012},
                                         ClosedFormCase{"Gauss", 7, 0, 0, 0.006},
                                         ClosedFormCase{"EvenExponential", 5, 1, 1, 0.006}),
                         [](const testing::TestParamInfo<ClosedFormCase> &info) { return std::string(info.param.name); });

TEST_F(AnalysisFixture, AnalogPhaseOfACentredEvenPulseVanishes)
{
    FakeLibrarySource gauss(pulse(7, 0, 0, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(gauss));
    // A Gauss pulse centred on zero is real and even, so its phase must vanish wherever the
    // amplitude exceeds 1 % of its value at ω = 0.
    const double peak = analysis->AnalogAmplitude()[0];
    for (int i = 0; i < TAnalysis::AnalogSpectrumPointCount; ++i)
        if (analysis->AnalogAmplitude()[i] > 0.01 * peak) {
            EXPECT_NEAR(analysis->AnalogPhase()[i], 0.0, 1e-9) << i;
        }
}

TEST_F(AnalysisFixture, AnalogPhaseOfAShiftedPulseIsLoweredByTheShift)
{
    // The same rectangle drawn at [0, 0.4] and at [0.3, 0.7]: the phase of
    // the second is that of the first lowered by ω·0.3.
    DrawRectangle(0, 1, 1001, 0, 0.4);
    const std::vector<double> first(analysis->AnalogPhase(), analysis->AnalogPhase() + 200);
    const std::vector<double> amplitude(analysis->AnalogAmplitude(), analysis->AnalogAmplitude() + 200);
    const double step = kAnalogDW / analysis->AnalogStep();
    DrawRectangle(0, 1, 1001, 0.3, 0.7);
    ASSERT_NEAR(analysis->SignalStart(), 0.3, 1e-12);
    for (int i = 0; i < 200; ++i)
        if (amplitude[i] > 1e-3 * amplitude[0]) {
            // A delay of 0.3 s multiplies the spectrum by e^(−jω·0.3), lowering the phase at point
            // i by i·step·0.3.
            const double expected = first[i] - i * step * analysis->SignalStart();
            EXPECT_NEAR(TAnalysis::wrap(analysis->AnalogPhase()[i] - expected), 0.0, 1e-6) << i;
        }
}

// ---- Units, views and ranges ----

TEST_F(AnalysisFixture, CyclicFrequencyRescalesTheSpectra)
{
    FakeLibrarySource gauss(pulse(7, 0, 0, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(gauss));
    const double xa = DFAS.GetKeeper(0)->GetXmax();
    // In rad/s the discrete spectrum spans one period, ωd.
    EXPECT_DOUBLE_EQ(DFAS.GetKeeper(1)->GetXmax(), analysis->OmegaD());
    analysis->SetFrequencyUnit(TAnalysis::FrequencyUnit::Cyclic, true);
    // Cyclic units divide every frequency by 2π. The DFT series ends at its last bin, Fd − F.
    EXPECT_DOUBLE_EQ(DFAS.GetKeeper(0)->GetXmax(), xa / (2 * kPi));
    EXPECT_DOUBLE_EQ(DFAS.GetKeeper(1)->GetXmax(), analysis->Fd());
    EXPECT_DOUBLE_EQ(DFAS.GetKeeper(1)->GetPeriod(), analysis->Fd());
    EXPECT_DOUBLE_EQ(DFAS.GetKeeper(2)->GetXmax(), analysis->Fd() - analysis->F());
    EXPECT_TRUE(analysis->RangesValid());
    // The default view shows 1.1 sampling periods.
    EXPECT_NEAR(DFAS.GetXmax(), 1.1 * analysis->Fd(), 1e-9);
}

TEST_F(AnalysisFixture, PeriodsAndMainPart)
{
    table.values = {1, 0.5, 0.25, 0.1};
    analysis->AcceptTableSignal(table);
    analysis->FitSpectrumRanges();
    // The views scale that 1.1·ωd: one period gives 0.55·ωd, four periods 2.2·ωd, and the main
    // part exactly ±ωd/2 on the phase chart.
    EXPECT_NEAR(DFAS.GetXmax(), 1.1 * analysis->OmegaD(), 1e-9);
    analysis->SetSpectrumView(TAnalysis::SpectrumView::OnePeriod);
    EXPECT_NEAR(DFAS.GetXmax(), 0.55 * analysis->OmegaD(), 1e-9);
    analysis->SetSpectrumView(TAnalysis::SpectrumView::FourPeriods);
    EXPECT_NEAR(DFAS.GetXmax(), 2.2 * analysis->OmegaD(), 1e-9);
    analysis->SetSpectrumView(TAnalysis::SpectrumView::MainPart);
    EXPECT_NEAR(DFAS.GetXmax(), analysis->OmegaD() / 2, 1e-9);
    EXPECT_NEAR(DFPS.GetXmin(), -analysis->OmegaD() / 2, 1e-9);
    EXPECT_DOUBLE_EQ(DFPS.GetYmin(), -kPi);
    EXPECT_DOUBLE_EQ(DFPS.GetYmax(), 3.7699111843077517);
    // The limit of the amplitude chart's x range is 5·ωd.
    EXPECT_DOUBLE_EQ(DFAS.GetLimitXmax(), 5 * analysis->OmegaD());
}

TEST_F(AnalysisFixture, HiddenAnalogSpectrumDoesNotSetTheAmplitudeRange)
{
    // Family 4 with τ = 50 leaves an analog spectrum far higher than the table's. Hidden for the
    // table, it must not set the height, which is 1.1 times T times the discrete spectrum's top.
    FakeLibrarySource wide(pulse(4, 0, 0, 50.0)); // a large analog spectrum
    ASSERT_TRUE(analysis->AcceptLibrarySignal(wide));
    table.values = {0.1, 0.2};
    analysis->AcceptTableSignal(table);
    analysis->FitSpectrumRanges();
    EXPECT_NEAR(DFAS.GetYmax(), 1.1 * analysis->T() * DFAS.GetKeeper(1)->GetYmax(), 1e-12);
}

TEST_F(AnalysisFixture, SignalRangesIncludeZero)
{
    table.values = {2, 3, 4};
    analysis->AcceptTableSignal(table);
    // The amplitude range of a table of 2 … 4 starts at y = 0, and its x range ends at 1.1·tmax =
    // 2.2 with tmax = 2.
    EXPECT_EQ(DFs.GetYmin(), 0.0);
    EXPECT_EQ(DFs.GetYmax(), 4.0);
    EXPECT_EQ(DFs.GetXmin(), 0.0);
    EXPECT_DOUBLE_EQ(DFs.GetXmax(), 2.2);

    FakeLibrarySource odd(pulse(3, 1, 1, 2.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(odd));
    // Family 3 with τ = 2 swings between about −1 and 1 on a support centred at zero.
    EXPECT_NEAR(DFs.GetYmin(), -1.0, 1e-3);
    EXPECT_NEAR(DFs.GetYmax(), 1.0, 1e-3);
    EXPECT_LE(DFs.GetXmin(), -1.1);
}

TEST_F(AnalysisFixture, SeriesVisibility)
{
    // A triangle sampled at its two ends only: the discrete spectrum is
    // far below the analog one.
    std::vector<double> y(1001);
    for (int i = 0; i <= 1000; ++i)
        y[i] = std::max(0.0, 0.2 - std::fabs(i / 1000.0 - 0.5));
    drawn.Load(y, 0, 1);
    ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    // N = 2 samples the triangle at the drawing's ends, where it is zero, so the discrete spectrum
    // scaled by T stays well below the analog one.
    analysis->EditNExit("2");
    analysis->FitSpectrumRanges();
    const double analogTop = DFAS.GetKeeper(0)->GetYmax();
    const double discreteTop = analysis->T() * DFAS.GetKeeper(1)->GetYmax();
    ASSERT_GT(analogTop, 1.01 * discreteTop);
    EXPECT_NEAR(DFAS.GetYmax(), 1.1 * analogTop, 1e-12);

    const int before = DFAS.redraws;
    // Hiding the DFT series (index 2) in both charts redraws but changes no range, so false is
    // returned. Hiding series 0 changes the height, so true is returned.
    EXPECT_FALSE(analysis->SetSeriesVisible(2, false));
    EXPECT_FALSE(DFAS.GetKeeper(2)->IsVisible());
    EXPECT_FALSE(DFPS.GetKeeper(2)->IsVisible());
    EXPECT_GT(DFAS.redraws, before);

    // Without the analog spectrum the discrete one sets the height.
    EXPECT_TRUE(analysis->SetSeriesVisible(0, false));
    EXPECT_FALSE(DFAS.GetKeeper(0)->IsVisible());
    EXPECT_FALSE(DFPS.GetKeeper(0)->IsVisible());
    EXPECT_NEAR(DFAS.GetYmax(), 1.1 * discreteTop, 1e-12);
    EXPECT_TRUE(analysis->SetSeriesVisible(0, true));
    EXPECT_TRUE(DFPS.GetKeeper(0)->IsVisible());
    EXPECT_NEAR(DFAS.GetYmax(), 1.1 * analogTop, 1e-12);
    EXPECT_TRUE(analysis->RangesValid());
}

// ---- What the window is told ----

TEST_F(AnalysisFixture, EveryLabelText)
{
    table.values = {1, 2, 3, 4};
    analysis->AcceptTableSignal(table); // T = 1, N = 4, tmax = 3
    // With T = 1 and N = 4: fd = 1 Hz and ωd = 2π; F = 1/(N·T) = 0.25 Hz and 2πF = 1.5708; ωm = π,
    // so fm = 0.5 Hz, Tmax = π/ωm = 1 s and Nmin = 4; Fmax = 1/3 Hz and 2π/3 = 2.0944.
    EXPECT_EQ(analysis->Label7(), "fд = 1,0000 Гц");
    EXPECT_EQ(analysis->Label12(), " = 6,2832 рад/\xd1\x81"); // Cyrillic с
    EXPECT_EQ(analysis->Label10(), "F = 0,2500 Гц");
    EXPECT_EQ(analysis->Label17(), " = 1,5708 рад/\xd1\x81");
    EXPECT_EQ(analysis->Label20(), " = 3,1416 рад/\xd1\x81");
    EXPECT_EQ(analysis->Label21(), "fm = 0,5000 Гц");
    EXPECT_EQ(analysis->Label22(), "Tmax = 1,0000 c"); // Latin c
    EXPECT_EQ(analysis->Label23(), "Nmin = 4");
    EXPECT_EQ(analysis->Label24(), "Fmax = 0,3333 Гц");
    EXPECT_EQ(analysis->Label27(), " = 2,0944 рад/c"); // Latin c
    EXPECT_EQ(analysis->EditNText(), "4");
    EXPECT_EQ(analysis->EditMText(), "0");
    EXPECT_EQ(analysis->EditTText(), "1,0000");
}

TEST_F(AnalysisFixture, MReportsTheNItHoldsBackAndGivesItBack)
{
    DrawWideBandNoise();
    ASSERT_EQ(analysis->N(), 799);
    // With the noise's N = 799, M = 256 leaves N = 543, so N + M stays at 799, and T over the 1 s
    // support becomes 1/542.
    TAnalysis::TEditResult r = analysis->EditMExit("256");
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.rangesFitted);
    EXPECT_EQ(r.text, "256");
    EXPECT_EQ(r.mText, "256");
    EXPECT_EQ(r.nText, "543");
    EXPECT_EQ(analysis->N(), 543);
    EXPECT_EQ(r.tText, analysis->EditTText());
    EXPECT_EQ(r.tText, FloatToText(4, 1.0 / 542));

    // M = 0 gives back the full 799, with T = 1/798.
    r = analysis->EditMExit("0");
    EXPECT_EQ(r.nText, "799");
    EXPECT_EQ(r.tText, FloatToText(4, 1.0 / 798));
    // Leaving EditN untouched keeps the proposed N above the typing range.
    r = analysis->EditNExit(r.nText);
    EXPECT_FALSE(r.changed);
    // 799 lies above the 256 accepted when typed, yet leaving the edit with its own text keeps it.
    EXPECT_EQ(analysis->N(), 799);
}

TEST_F(AnalysisFixture, TEntryReportsTheNItMoves)
{
    DrawRectangle(0, 1, 101, 0, 1);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    // A T of 0.25 over the 1 s support gives grid points 0 … 0.75, so N = 4. Changing M afterwards
    // moves neither N nor T.
    TAnalysis::TEditResult r = analysis->EditTExit("0,25");
    EXPECT_EQ(r.text, "0,25");
    EXPECT_EQ(r.tText, "0,25");
    EXPECT_EQ(r.nText, "4");
    EXPECT_EQ(r.mText, "0");
    r = analysis->EditMExit("3");
    EXPECT_EQ(r.nText, "4");
    EXPECT_EQ(r.tText, "0,25");
}

TEST_F(AnalysisFixture, UntouchedTTextChangesNothing)
{
    DrawRectangle(0, 1, 101, 0, 1);
    // 1/149 ≈ 0.006711, which shows as 0,0067.
    analysis->EditNExit("150"); // T = 1/149 without the steep-edge factor
    const double T = analysis->T();
    ASSERT_EQ(analysis->EditTText(), "0,0067");
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    // Leaving the edit with the rounded text keeps the exact 1/149 and N = 150, and fits no
    // ranges.
    const TAnalysis::TEditResult r = analysis->EditTExit(analysis->EditTText());
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.rangesFitted);
    EXPECT_EQ(analysis->T(), T);
    EXPECT_EQ(analysis->N(), 150);
    EXPECT_EQ(r.nText, "150");
}

struct TTextCase
{
    const char *name;
    const char *typed;
    const char *shown;
    double value;
};

class TableTText : public AnalysisFixture, public testing::WithParamInterface<TTextCase>
{
};

// A table recomputes its T text; a T too small for four decimals keeps
// four significant digits and reads back as the same T.
TEST_P(TableTText, ShowsTheValue)
{
    table.values = {1, 0.5, 0.25};
    analysis->AcceptTableSignal(table);
    const TTextCase &c = GetParam();
    const TAnalysis::TEditResult r = analysis->EditTExit(c.typed);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_EQ(r.tText, c.shown);
    EXPECT_DOUBLE_EQ(analysis->T(), c.value);
    double back = 0;
    ASSERT_TRUE(TextToFloat(r.tText, back));
    EXPECT_NEAR(back, c.value, 0.0005 * c.value);
    EXPECT_FALSE(analysis->EditTExit(r.tText).changed);
}

// From 0.001 up, T shows four decimals. Below that it shows four significant digits, in exponent
// form for 1.23456e-5. A typed 0 is raised to the table minimum of 1e-6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTText,
    testing::Values(TTextCase{"Plain", "0,25", "0,2500", 0.25}, TTextCase{"Thousandth", "0,001", "0,0010", 0.001},
                    TTextCase{"BelowAThousandth", "0,00012346", "0,0001235", 0.00012346},
                    TTextCase{"Tiny", "0.0000123456", "1,235e-05", 0.0000123456},
                    TTextCase{"Smallest", "0", "1,000e-06", 0.000001}),
    [](const testing::TestParamInfo<TTextCase> &info) { return std::string(info.param.name); });

TEST_F(AnalysisFixture, CommandsTellWhenRangesWereFitted)
{
    // Without a signal, commands fit nothing and return false.
    EXPECT_FALSE(analysis->SetGridAnchor(TAnalysis::GridAnchor::SignalStart)); // no signal yet
    EXPECT_FALSE(analysis->EditMExit("3").rangesFitted);
    DrawRectangle(0, 1, 101, 0.2, 0.6);
    EXPECT_TRUE(analysis->SetGridAnchor(TAnalysis::GridAnchor::ZeroAbscissa));
    EXPECT_TRUE(analysis->RangesValid());
    EXPECT_TRUE(analysis->EditNExit("40").rangesFitted);
    // Repeating the same N or the same view fits nothing.
    EXPECT_FALSE(analysis->EditNExit("40").rangesFitted);
    EXPECT_TRUE(analysis->SetSpectrumView(TAnalysis::SpectrumView::OnePeriod));
    EXPECT_FALSE(analysis->SetSpectrumView(TAnalysis::SpectrumView::OnePeriod));
    // Passing false changes the unit without fitting, leaving the ranges invalid; passing true
    // fits them.
    EXPECT_FALSE(analysis->SetFrequencyUnit(TAnalysis::FrequencyUnit::Cyclic, false));
    EXPECT_FALSE(analysis->RangesValid());
    EXPECT_TRUE(analysis->SetFrequencyUnit(TAnalysis::FrequencyUnit::Circular, true));
    EXPECT_TRUE(analysis->RangesValid());
    analysis->InvalidateRanges();
    EXPECT_FALSE(analysis->RangesValid());
    // After InvalidateRanges a fit is done and reported as true; once the ranges are valid, the
    // next call reports false.
    EXPECT_TRUE(analysis->FitSpectrumRanges());
    EXPECT_FALSE(analysis->FitSpectrumRanges());
}

} // namespace
} // namespace orvane
