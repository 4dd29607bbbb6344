// Faults of the analysis found in review and by fuzzing the edit exits:
// signals kept as snapshots, the grid within the arrays, T bounds of a
// table, infinite or NaN quantities, F from the final N.
#include "app/AnalysisFixture.h"

#include <cmath>
#include <random>

namespace orvane {
namespace {

using test::AnalysisFixture;
using test::FakeDrawnSource;
using test::FakeLibrarySource;
using test::pulse;

// A library source with any duration and signal, outside the families'
// parameter ranges.
class AnyLibrarySource : public TLibrarySignalSource
{
public:
    AnyLibrarySource(double tau, int symmetry, TSignalFunction signal) : tau(tau), symmetry(symmetry), signal(signal)
    {
    }
    double GetTau() const override { return tau; }
    int GetSymmetry() const override { return symmetry; }
    TSignalFunction GetSignalFunction() const override { return signal; }

private:
    double tau;
    int symmetry;
    TSignalFunction signal;
};

bool wellFormed(const std::string &text)
{
    return !text.empty() && text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

// Every derived number finite, the arrays respected and every text a number.
void ExpectSoundState(const TAnalysis &a)
{
    EXPECT_GE(a.N(), 1);
    EXPECT_LE(a.N() + a.M() + 1, TAnalysis::SampleCapacity);
    EXPECT_TRUE(std::isfinite(a.T()) && a.T() > 0) << a.T();
    EXPECT_TRUE(std::isfinite(a.GridStart()));
    EXPECT_GT(a.GridEnd(), a.GridStart());
    for (double v : {a.Fd(), a.OmegaD(), a.F(), a.OmegaF(), a.OmegaM(), a.Fm(), a.Tmax(), a.Fmax(), a.OmegaMax()})
        EXPECT_TRUE(std::isfinite(v)) << v;
    for (const std::string &text : {a.EditNText(), a.EditMText(), a.EditTText(), a.Label7(), a.Label12(),
                                     a.Label10(), a.Label17(), a.Label20(), a.Label21(), a.Label22(), a.Label23(),
                                     a.Label24(), a.Label27()})
        EXPECT_TRUE(wellFormed(text)) << text;
}

// ---- An accepted signal is a snapshot ----

TEST_F(AnalysisFixture, RefusedDrawingDoesNotComeBackAtTheNextRecomputation)
{
    DrawRectangle(0, 1, 101, 0.2, 0.6);
    const double omegaM = analysis->OmegaM();
    const int nMin = analysis->Nmin();
    const std::vector<double> curve(analysis->AnalogSamples(), analysis->AnalogSamples() + 1024);

    // The editor still holds the refused drawing.
    drawn.Load(std::vector<double>(101, 0.0), 0, 1);
    EXPECT_FALSE(analysis->AcceptDrawnSignal(drawn));
    analysis->SetFrequencyUnit(TAnalysis::FrequencyUnit::Cyclic, false);

    EXPECT_NEAR(analysis->SignalStart(), 0.2, 1e-12);
    EXPECT_NEAR(analysis->SignalEnd(), 0.6, 1e-12);
    EXPECT_EQ(analysis->OmegaM(), omegaM);
    EXPECT_EQ(analysis->Nmin(), nMin);
    EXPECT_EQ(std::vector<double>(analysis->AnalogSamples(), analysis->AnalogSamples() + 1024), curve);
}

TEST_F(AnalysisFixture, LibrarySourceIsNotReadAfterAcceptance)
{
    double omegaM = 0;
    {
        FakeLibrarySource gauss(pulse(7, 0, 0, 1.0));
        ASSERT_TRUE(analysis->AcceptLibrarySignal(gauss));
        omegaM = analysis->OmegaM();
    } // the source is gone
    analysis->SetFrequencyUnit(TAnalysis::FrequencyUnit::Cyclic, true);
    EXPECT_EQ(analysis->OmegaM(), omegaM);
    EXPECT_NEAR(analysis->AnalogSamples()[511], 1.0, 1e-3);
}

TEST_F(AnalysisFixture, TableIsCopiedWhenAccepted)
{
    table.values = {1, 2, 3};
    analysis->AcceptTableSignal(table);
    table.values = {9, 9, 9, 9, 9};
    analysis->EditMExit("2");
    EXPECT_EQ(analysis->N(), 3);
    EXPECT_EQ(analysis->Samples()[0], 1.0);
    EXPECT_EQ(analysis->Samples()[2], 3.0);
}

// ---- The grid within the arrays ----

// A wide-band drawing: its proposed T = Tmax/2 needs about 2000 grid points.
TEST_F(AnalysisFixture, TEntryWithAWideBandSignalCoversTheWholeSignal)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> noise(-1, 1);
    std::vector<double> y(1024);
    for (double &v : y)
        v = noise(rng);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    drawn.Load(y, 0, 1);
    ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    const double width = analysis->SignalEnd() - analysis->SignalStart();
    ASSERT_LT(analysis->Tmax() / 2, 0.002 * width);

    // The next grid point after the last sample is not below the end.
    const double last = analysis->GridStart() + (analysis->N() - 1) * analysis->T();
    EXPECT_GE(last + analysis->T() * (1 + 1e-9), analysis->SignalEnd());
    EXPECT_LE(analysis->N() + 1, TAnalysis::SampleCapacity);
    // The proposal lies within the bounds of typing it.
    EXPECT_GE(analysis->T(), 0.002 * width);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].find("Используется T = " + analysis->EditTText() + " c."), std::string::npos)
        << capture.messages()[0];

    // Leaving the edit with its own text changes nothing.
    const double T = analysis->T();
    const int N = analysis->N();
    EXPECT_FALSE(analysis->EditTExit(analysis->EditTText()).changed);
    EXPECT_EQ(analysis->T(), T);
    EXPECT_EQ(analysis->N(), N);
}

// A drawing over [99999.999999, 100000]: T from N = 256 is below half the
// spacing of doubles near 1e5.
TEST_F(AnalysisFixture, PeriodLostInTheRoundingOfTimeStillAdvancesTheGrid)
{
    std::vector<double> y(800, 0.0);
    y[400] = y[401] = 1;
    drawn.Load(y, 99999.999999, 100000);
    ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    analysis->EditNExit("256");
    ExpectSoundState(*analysis);
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->SetGridAnchor(TAnalysis::GridAnchor::SignalStart);
    ExpectSoundState(*analysis);
    analysis->SetGridAnchor(TAnalysis::GridAnchor::ZeroAbscissa);
    analysis->EditMExit("256");
    ExpectSoundState(*analysis);
}

// ---- Infinite and NaN quantities ----

TEST_F(AnalysisFixture, NEnteredAfterAOneSampleGridKeepsTFinite)
{
    FakeLibrarySource even(pulse(2, 0, 0, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(even));
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,9");
    analysis->EditMExit("5");
    analysis->SetInputMode(TAnalysis::InputMode::EnterN);
    analysis->EditMExit("6");
    ExpectSoundState(*analysis);
    EXPECT_GE(analysis->N(), 2);
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(AnalysisFixture, FFromTheNFinallyUsed)
{
    FakeLibrarySource even(pulse(5, 1, 1, 1.0));
    ASSERT_TRUE(analysis->AcceptLibrarySignal(even));
    capture.clear();
    analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    analysis->EditTExit("0,9");
    ASSERT_EQ(analysis->N(), 2); // one grid point, and a zero after it
    EXPECT_DOUBLE_EQ(analysis->F(), 1 / (2 * 0.9));
    EXPECT_GT(DFAS.GetKeeper(2)->GetXmax(), DFAS.GetKeeper(2)->GetXmin());
    analysis->FitSpectrumRanges();
    EXPECT_TRUE(capture.messages().empty());
}

// Samples of 1e160 overflow a·a + b·b; the rectangle criterion then gave a
// NaN width.
TEST_F(AnalysisFixture, HugeSamplesGiveFiniteQuantitiesOrARefusal)
{
    engine.SetRectangleCriterion();
    DrawRectangle(0, 1, 101, 0.2, 0.6);
    const double omegaM = analysis->OmegaM();
    capture.clear();
    FakeDrawnSource huge;
    std::vector<double> y(101, 0.0);
    for (int i = 20; i <= 60; ++i)
        y[i] = 1e160;
    huge.Load(y, 0, 1);
    if (analysis->AcceptDrawnSignal(huge)) {
        ExpectSoundState(*analysis);
        EXPECT_GE(analysis->Nmin(), 1);
    } else {
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0], "Ширину спектра сигнала определить не удалось. Сигнал не принят.");
        EXPECT_EQ(analysis->OmegaM(), omegaM);
        ExpectSoundState(*analysis);
    }
}

// A support of 1e-318 s: the step of the analog curve is subnormal and ωm
// overflows.
TEST_F(AnalysisFixture, WidthThatIsNotFiniteIsRefusedAndTheSignalStays)
{
    DrawRectangle(0, 1, 101, 0.2, 0.6);
    const double omegaM = analysis->OmegaM();
    const int N = analysis->N();
    capture.clear();
    AnyLibrarySource tiny(1e-318, 1, [](double) { return 1.0; });
    EXPECT_FALSE(analysis->AcceptLibrarySignal(tiny));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], "Ширину спектра сигнала определить не удалось. Сигнал не принят.");
    EXPECT_EQ(analysis->GetSignalKind(), TAnalysis::SignalKind::Drawn);
    EXPECT_EQ(analysis->OmegaM(), omegaM);
    EXPECT_EQ(analysis->N(), N);
    ExpectSoundState(*analysis);
    // The spectrum of the discrete signal shown is the old one again.
    int K = 0;
    const double *amplitude = engine.GetAmplitude(K);
    double sum = 0;
    for (int i = 0; i < N; ++i)
        sum += analysis->Samples()[i];
    EXPECT_NEAR(amplitude[0], std::fabs(sum), 1e-9 * std::fabs(sum));
}

TEST_F(AnalysisFixture, TableWithValuesThatAreNotFiniteIsRefused)
{
    table.values = {1, 2};
    ASSERT_TRUE(analysis->AcceptTableSignal(table));
    table.values = {1, std::nan(""), 3};
    EXPECT_FALSE(analysis->AcceptTableSignal(table));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], "Таблица содержит недопустимые значения. Сигнал не принят.");
    EXPECT_EQ(analysis->N(), 2);
    EXPECT_EQ(analysis->Samples()[1], 2.0);
}

// ---- T of a table ----

struct TableTCase
{
    const char *name;
    std::vector<const char *> typed;
    std::vector<double> expected;
};

class TableT : public AnalysisFixture, public testing::WithParamInterface<TableTCase>
{
};

TEST_P(TableT, BoundsDoNotDependOnT)
{
    table.values = {1, 0.5};
    analysis->AcceptTableSignal(table);
    const TableTCase &c = GetParam();
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
        analysis->EditTExit(c.typed[i]);
        EXPECT_DOUBLE_EQ(analysis->T(), c.expected[i]) << c.typed[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableT,
    testing::Values(TableTCase{"TwoFiveOne", {"2", "5", "1"}, {2, 5, 1}},
                    TableTCase{"SameValueAgain", {"0,5", "0,5", "0,5000"}, {0.5, 0.5, 0.5}},
                    TableTCase{"TinyAndHuge", {"0", "1e9", "abc"}, {0.000001, 1000000, 0.000001}}),
    [](const testing::TestParamInfo<TableTCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace orvane
