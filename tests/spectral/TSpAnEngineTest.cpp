// The engine's transforms against a long-double direct sum, its length and
// point rules, its settings and its messages.
#include "spectral/TSpAnEngine.h"
#include "spectral/TSpAnObserver.h"

#include "spectral/ReferenceDft.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace orvane {
namespace {

using test::MessageCapture;
using test::ReferenceDft;

// This is π rounded to double. Several tests compare GetWmax with it using exact equality.
constexpr double kPi = 3.14159265358979323846;

enum class Shape { Random, Impulse, Constant, Alternating };

// Only Shape::Random uses the seed, and a given seed always reproduces the same samples.
// Alternating gives +1 at even indices and -1 at odd ones.
std::vector<double> makeSignal(Shape shape, unsigned n, unsigned seed = 7)
{
    std::vector<double> x(n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (unsigned i = 0; i < n; ++i) {
        switch (shape) {
        case Shape::Random: x[i] = dist(rng); break;
        case Shape::Impulse: x[i] = i == 0 ? 1.0 : 0.0; break;
        case Shape::Constant: x[i] = 1.0; break;
        case Shape::Alternating: x[i] = i % 2 ? -1.0 : 1.0; break;
        }
    }
    return x;
}

// Every k for short transforms; for long ones both ends, the middle and a
// random spread, which keeps the long-double reference affordable.
std::vector<unsigned> frequenciesToCheck(unsigned points)
{
    std::vector<unsigned> ks;
    // Up to 4096 points every index is checked. Above that, 64 indices are taken from each end and
    // 64 starting at points/2 − 32, plus 600 draws with the fixed seed 11. Duplicates are
    // therefore possible, but the list is the same on every run.
    if (points <= 4096) {
        for (unsigned k = 0; k < points; ++k)
            ks.push_back(k);
        return ks;
    }
    for (unsigned k = 0; k < 64; ++k) {
        ks.push_back(k);
        ks.push_back(points - 1 - k);
        ks.push_back(points / 2 - 32 + k);
    }
    std::mt19937 rng(11);
    std::uniform_int_distribution<unsigned> pick(0, points - 1);
    for (int i = 0; i < 600; ++i)
        ks.push_back(pick(rng));
    return ks;
}

// RMS error of the engine's polar result at the checked points, relative to
// the RMS of the whole spectrum (by Parseval, the RMS of the samples), so
// that points where the spectrum vanishes do not inflate it.
double relativeError(const TSpAnEngine &engine, const std::vector<double> &x, unsigned L,
                     unsigned points)
{
    // Only the arrays are read here, not K. The fast test passes points = L while K is L/2, so it
    // relies on the arrays holding at least L + 1 entries.
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    const double *ph = engine.GetPhase(K);
    const std::vector<unsigned> ks = frequenciesToCheck(points);
    const auto ref = ReferenceDft(x, L, ks);
    long double err = 0, energy = 0;
    for (std::size_t j = 0; j < ks.size(); ++j) {
        // The engine's polar pair is turned back into rectangular form in long double, so that it
        // can be subtracted from the reference.
        const std::complex<long double> got(amp[ks[j]] * std::cos(static_cast<long double>(ph[ks[j]])),
                                            amp[ks[j]] * std::sin(static_cast<long double>(ph[ks[j]])));
        err += std::norm(got - ref[j]);
    }
    for (double v : x)
        energy += static_cast<long double>(v) * v;
    // An all-zero signal has no energy to divide by, so the plain root of the summed squared error
    // is returned instead.
    if (energy == 0)
        return static_cast<double>(std::sqrt(err));
    return static_cast<double>(std::sqrt(err / ks.size() / energy));
}

struct TransformCase
{
    unsigned L;
    Shape shape;
};

// The lengths are the 17 powers of two from 1 to 65536, each paired with four shapes, giving 68
// cases per suite.
std::vector<TransformCase> everyLengthAndShape()
{
    std::vector<TransformCase> cases;
    for (unsigned L = 1; L <= 65536; L *= 2)
        for (Shape s : {Shape::Random, Shape::Impulse, Shape::Constant, Shape::Alternating})
            cases.push_back({L, s});
    return cases;
}

std::string caseName(const testing::TestParamInfo<TransformCase> &info)
{
    static const char *const names[] = {"Random", "Impulse", "Constant", "Alternating"};
    // Indexing by the enum value requires names to follow the order of Shape.
    return "L" + std::to_string(info.param.L) + "_" + names[static_cast<int>(info.param.shape)];
}

// Returns the smallest p with 2^p ≥ v. That is 0 for v = 0 or 1, and 3 for any v from 5 to 8.
unsigned log2Of(unsigned v)
{
    unsigned p = 0;
    while ((1u << p) < v)
        ++p;
    return p;
}

// Loads `count` samples and zero power so that the transform length is L.
void configureLength(TSpAnEngine &engine, unsigned L, unsigned count)
{
    // With count a power of two, count·2^p equals L. Setting Wmax to π asks for every point up to
    // L/2.
    engine.SetMaxLength(false);
    engine.SetZeroPower(log2Of(L / count));
    engine.SetWmax(kPi);
}

class FastTransformAgainstReference : public testing::TestWithParam<TransformCase>
{
};

TEST_P(FastTransformAgainstReference, MatchesTheLongDoubleSum)
{
    const auto [L, shape] = GetParam();
    // At most 4096 samples are loaded, the engine's limit, and zero power makes up the rest of L.
    // For example, L = 65536 loads 4096 samples with p = 4. Seeding with L gives each length its
    // own samples.
    const unsigned count = std::min(L, 4096u);
    const std::vector<double> x = makeSignal(shape, count, L);
    TSpAnEngine engine;
    engine.SetFFT(true);
    configureLength(engine, L, count);
    engine.Calculate(x.data(), count);

    ASSERT_EQ(engine.GetLength(), L);
    int K = -1;
    const double *amp = engine.GetAmplitude(K);
    const double *ph = engine.GetPhase(K);
    EXPECT_EQ(K, static_cast<int>(L / 2));
    // The points argument L checks the whole circle, not just the K reported points.
    EXPECT_LT(relativeError(engine, x, L, L), 1e-13);
    // The closing point repeats point 0.
    EXPECT_EQ(amp[L], amp[0]);
    EXPECT_EQ(ph[L], ph[0]);
}

INSTANTIATE_TEST_SUITE_P(EveryLength, FastTransformAgainstReference,
                         testing::ValuesIn(everyLengthAndShape()), caseName);

class DirectTransformAgainstReference : public testing::TestWithParam<TransformCase>
{
};

TEST_P(DirectTransformAgainstReference, MatchesTheLongDoubleSum)
{
    const auto [L, shape] = GetParam();
    // Short signals keep K·N2 twiddles affordable at every L.
    const unsigned count = std::min(L, 256u);
    // The seed L + 1 keeps these samples different from the fast suite's. The bound below is
    // looser, at 1e-11.
    const std::vector<double> x = makeSignal(shape, count, L + 1);
    TSpAnEngine engine;
    engine.SetFFT(false);
    configureLength(engine, L, count);
    engine.Calculate(x.data(), count);

    ASSERT_EQ(engine.GetLength(), L);
    int K = -1;
    engine.GetAmplitude(K);
    EXPECT_EQ(K, static_cast<int>(L / 2));
    // For L = 1, K is 0, so there is no point to check.
    if (K > 0) {
        EXPECT_LT(relativeError(engine, x, L, static_cast<unsigned>(K)), 1e-11);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLength, DirectTransformAgainstReference,
                         testing::ValuesIn(everyLengthAndShape()), caseName);

// The 1000 samples are padded to 1024 and zero power 1 doubles that to L = 2048, giving K = 1024.
// The tolerance scales with the fast transform's peak over those points.
TEST(SpAnEngine, DirectAndFastAgreeOnTheirCommonPoints)
{
    const std::vector<double> x = makeSignal(Shape::Random, 1000);
    TSpAnEngine fast, direct;
    for (TSpAnEngine *e : {&fast, &direct}) {
        e->SetMaxLength(false);
        e->SetZeroPower(1);
    }
    fast.SetFFT(true);
    direct.SetFFT(false);
    fast.Calculate(x.data(), 1000);
    direct.Calculate(x.data(), 1000);
    int kf = 0, kd = 0;
    const double *af = fast.GetAmplitude(kf);
    const double *ad = direct.GetAmplitude(kd);
    ASSERT_EQ(kf, 1024);
    ASSERT_EQ(kd, 1024);
    double peak = 0;
    for (int k = 0; k < kd; ++k)
        peak = std::max(peak, af[k]);
    for (int k = 0; k < kd; ++k)
        ASSERT_NEAR(af[k], ad[k], 1e-12 * peak) << "k = " << k;
}

// Zero power 2 pads 8 samples to 32 points, giving K = 16. Both transforms must give amplitude
// exactly 1 and phase within 1e-15 of 0.
TEST(SpAnEngine, UnitImpulseHasAFlatSpectrum)
{
    const double x[] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (bool fft : {true, false}) {
        TSpAnEngine engine;
        engine.SetFFT(fft);
        engine.SetMaxLength(false);
        engine.SetZeroPower(2);
        engine.Calculate(x, 8);
        int K = 0;
        const double *amp = engine.GetAmplitude(K);
        const double *ph = engine.GetPhase(K);
        ASSERT_EQ(K, 16);
        for (int k = 0; k < K; ++k) {
            EXPECT_DOUBLE_EQ(amp[k], 1.0) << "fft " << fft << " k " << k;
            EXPECT_NEAR(ph[k], 0.0, 1e-15);
        }
    }
}

// 64 ones with zero power 3 give L = 512, and the DC amplitude is the sum, 64. The amplitude
// |sin(32ω)/sin(ω/2)| vanishes at ω = 2πm/64, that is at k = 8m. The loop runs past K into the
// mirrored half.
TEST(SpAnEngine, OnesGiveN2AtZeroAndNothingAtMultiplesOfLOverN2)
{
    const std::vector<double> x(64, 1.0);
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(3);
    engine.Calculate(x.data(), 64);
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    const unsigned L = engine.GetLength();
    ASSERT_EQ(L, 512u);
    EXPECT_DOUBLE_EQ(amp[0], 64.0);
    for (unsigned k = L / 64; k < L; k += L / 64)
        EXPECT_NEAR(amp[k], 0.0, 1e-12) << k;
}

// With default settings, a zero signal must give exact zeros, with no rounding noise in the phase.
// This holds at every index up to 2K.
TEST(SpAnEngine, ZeroSignalGivesZeroAmplitudeAndPhase)
{
    const std::vector<double> x(100, 0.0);
    TSpAnEngine engine;
    engine.Calculate(x.data(), 100);
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    const double *ph = engine.GetPhase(K);
    for (int k = 0; k <= 2 * K; ++k) {
        ASSERT_EQ(amp[k], 0.0);
        ASSERT_EQ(ph[k], 0.0);
    }
}

struct LengthCase
{
    unsigned count;
    unsigned power;
    bool maxLength;
    unsigned N2;
    unsigned L;
};

class SpAnEngineLength : public testing::TestWithParam<LengthCase>
{
};

TEST_P(SpAnEngineLength, PadsToThePowerOfTwoAndCaps)
{
    const LengthCase c = GetParam();
    // A constant 0.5 is used because only the sizes are checked.
    const std::vector<double> x(c.count, 0.5);
    TSpAnEngine engine;
    engine.SetMaxLength(c.maxLength);
    engine.SetZeroPower(c.power);
    engine.Calculate(x.data(), c.count);
    EXPECT_EQ(engine.GetSampleCount(), c.N2);
    EXPECT_EQ(engine.GetLength(), c.L);
}

// 1000 samples round up to 1024, and 2^4 more gives 16384. 4096 with power 5 would give 131072, so
// the length stops at 65536. An empty signal gives 1 and 1. With maxLength, 17 samples (N2 32)
// still reach 65536. A power of 4e9 must not wrap and also stops at 65536.
INSTANTIATE_TEST_SUITE_P(Cases, SpAnEngineLength,
                         testing::Values(LengthCase{1000, 4, false, 1024, 16384},
                                         LengthCase{4096, 5, false, 4096, 65536},
                                         LengthCase{4096, 0, false, 4096, 4096},
                                         LengthCase{0, 0, false, 1, 1},
                                         LengthCase{1, 3, false, 1, 8},
                                         LengthCase{3, 0, false, 4, 4},
                                         LengthCase{17, 5, true, 32, 65536},
                                         LengthCase{4095, 4000000000u, false, 4096, 65536}));

TEST(SpAnEngine, MoreThan4096SamplesAreRefusedWithAMessage)
{
    MessageCapture capture;
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(0);
    const std::vector<double> ok(4096, 1.0);
    // 4096 samples is the largest accepted count and produces no message.
    engine.Calculate(ok.data(), 4096);
    EXPECT_TRUE(capture.messages().empty());
    EXPECT_EQ(engine.GetLength(), 4096u);

    const std::vector<double> tooMany(4097, 1.0);
    engine.SetZeroPower(3);
    // The refused call must also ignore the new zero power. The expected state is a 4096-point
    // spectrum with point 0 equal to zero. That is neither the 4096 left by the previous all-ones
    // run nor the 32768 points that power 3 would give.
    engine.Calculate(tooMany.data(), 4097);
    ASSERT_EQ(capture.messages().size(), 1u);
    // The message is compared byte for byte and contains the 4096 limit.
    EXPECT_EQ(capture.messages()[0],
              "Модуль спектрального анализа: \n Число отсчётов сигнала больше максимального (4096).");
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    EXPECT_EQ(K, 2048);
    EXPECT_EQ(engine.GetLength(), 4096u);
    EXPECT_EQ(amp[0], 0.0);
}

TEST(SpAnEngine, NullSamplesCountAsZeros)
{
    TSpAnEngine engine;
    // A null pointer with count 10 is treated as ten zero samples, rounded up to 16.
    engine.Calculate(nullptr, 10);
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    EXPECT_EQ(engine.GetSampleCount(), 16u);
    EXPECT_EQ(amp[0], 0.0);
}

TEST(SpAnEngine, NonFiniteSamplesDoNotBreakTheCalculation)
{
    std::vector<double> x(32, 1.0);
    x[3] = std::nan("");
    x[5] = INFINITY;
    TSpAnEngine engine;
    engine.SetAutoWmax(true);
    // NaN and infinity give unspecified amplitudes. Only the point count chosen by automatic Wmax
    // is required to stay within [0, L/2].
    engine.Calculate(x.data(), 32);
    int K = 0;
    engine.GetAmplitude(K);
    EXPECT_GE(K, 0);
    EXPECT_LE(static_cast<unsigned>(K), engine.GetLength() / 2);
}

// Samples near 1e160 (a drawing file may hold them): the squared magnitude
// overflows a double, the magnitude itself does not.
class HugeSamples : public testing::TestWithParam<bool>
{
};

TEST_P(HugeSamples, GiveFiniteAmplitudesMatchingTheLongDoubleSum)
{
    // 64 samples below 1e160 give |X| up to 6.4e161, whose square exceeds the largest double. The
    // tolerance 1e-12·1e160·64 is relative to that scale.
    const unsigned count = 64, L = 256;
    std::vector<double> x = makeSignal(Shape::Random, count, 3);
    for (double &v : x)
        v *= 1e160;
    TSpAnEngine engine;
    engine.SetFFT(GetParam());
    configureLength(engine, L, count);
    engine.Calculate(x.data(), count);

    std::vector<unsigned> ks(L / 2);
    for (unsigned k = 0; k < ks.size(); ++k)
        ks[k] = k;
    const auto ref = ReferenceDft(x, L, ks);
    int K = 0;
    const double *amp = engine.GetAmplitude(K);
    ASSERT_EQ(static_cast<unsigned>(K), L / 2);
    for (unsigned k = 0; k < ks.size(); ++k) {
        const long double expected = std::abs(ref[k]);
        ASSERT_TRUE(std::isfinite(amp[k])) << k;
        EXPECT_LE(std::fabs(static_cast<long double>(amp[k]) - expected), 1e-12L * 1e160L * count) << k;
    }
    // RectangleWidth sums these huge amplitudes, and the result must stay finite.
    EXPECT_TRUE(std::isfinite(TSpAnEngine::RectangleWidth(amp, L / 2, engine.GetDW())));
}

INSTANTIATE_TEST_SUITE_P(BothTransforms, HugeSamples, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Fast" : "Direct");
                         });

TEST(SpAnEngine, InitialSettings)
{
    TSpAnEngine engine;
    // These are the default settings. The flag word is compared as a whole.
    EXPECT_EQ(engine.GetFlags(), 0x0B);
    EXPECT_EQ(engine.GetCriterion(), 0);
    EXPECT_EQ(engine.GetAmplitudeLevel(), 0.1);
    EXPECT_EQ(engine.GetEnergyPart(), 0.99);
    EXPECT_FALSE(engine.GetIndication());
    EXPECT_EQ(engine.GetWmax(), kPi);
    EXPECT_EQ(engine.GetTime(), 0);
}

// The expected values show the clamping rules. For Wmax, values above π become π, and negative
// values act by magnitude (-2 gives 2) with a floor of 0.01. NaN gives π for Wmax but 0.01 for the
// level. The level's magnitude is capped at 0.8 with a 0.01 floor. The energy part is capped at
// 0.99 with a 0.5 floor. None of these produces a message.
TEST(SpAnEngine, SettersClampSilently)
{
    MessageCapture capture;
    TSpAnEngine engine;
    engine.SetWmax(5.0);
    EXPECT_EQ(engine.GetWmax(), kPi);
    engine.SetWmax(-0.001);
    EXPECT_EQ(engine.GetWmax(), 0.01);
    engine.SetWmax(-2.0);
    EXPECT_EQ(engine.GetWmax(), 2.0);
    engine.SetWmax(std::nan(""));
    EXPECT_EQ(engine.GetWmax(), kPi);

    engine.SetAmplitudeLevel(-0.9);
    EXPECT_EQ(engine.GetAmplitudeLevel(), 0.8);
    engine.SetAmplitudeLevel(0.001);
    EXPECT_EQ(engine.GetAmplitudeLevel(), 0.01);
    engine.SetAmplitudeLevel(std::nan(""));
    EXPECT_EQ(engine.GetAmplitudeLevel(), 0.01);
    engine.SetEnergyPart(1.5);
    EXPECT_EQ(engine.GetEnergyPart(), 0.99);
    engine.SetEnergyPart(-0.2);
    EXPECT_EQ(engine.GetEnergyPart(), 0.5);
    EXPECT_TRUE(capture.messages().empty());
}

// Choosing a criterion and the three boolean setters all change the one flag word, so each
// combination is checked as a whole value.
TEST(SpAnEngine, CriterionAndFlagBits)
{
    TSpAnEngine engine;
    engine.SetEnergyCriterion();
    EXPECT_EQ(engine.GetCriterion(), 1);
    EXPECT_EQ(engine.GetFlags(), 0x13);
    engine.SetRectangleCriterion();
    EXPECT_EQ(engine.GetCriterion(), 2);
    engine.SetIndication(true);
    engine.SetFFT(false);
    engine.SetAutoWmax(true);
    EXPECT_EQ(engine.GetFlags(), 0x66);
    engine.SetAmplitudeCriterion();
    EXPECT_EQ(engine.GetFlags(), 0x4E);
}

TEST(SpAnEngine, PointCountFollowsTheAccumulatedStep)
{
    const double x[] = {1, 2, 3, 4, 5, 6, 7, 8};
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(0);
    int K = 0;

    // L = 8 and dW = π/4. The closing point 8 repeats point 0, and the DC amplitude is 1+…+8 = 36.
    engine.Calculate(x, 8);
    const double *amp = engine.GetAmplitude(K);
    EXPECT_EQ(K, 4);
    EXPECT_EQ(amp[8], amp[0]);
    EXPECT_DOUBLE_EQ(amp[0], 36.0);

    engine.SetWmax(1.0); // dW = π/4: 0.785 ≤ 1 < 1.571
    engine.Calculate(x, 8);
    engine.GetAmplitude(K);
    EXPECT_EQ(K, 1);

    // The accumulated step π/4 + π/4 lands exactly on the limit, and that point is kept, giving K
    // = 2.
    engine.SetWmax(kPi / 2); // the sum reaches π/2 exactly
    engine.Calculate(x, 8);
    engine.GetAmplitude(K);
    EXPECT_EQ(K, 2);
    // dW is compared as the long double twoPi/8, not a double.
    EXPECT_EQ(engine.GetDW(), static_cast<long double>(TSpAnEngine::twoPi) / 8);
}

TEST(SpAnEngine, AutomaticUpperFrequencyIsTwiceTheWidth)
{
    // A sampled Gaussian of σ = 4 samples: |X(ω)| ∝ exp(−σ²ω²/2) falls
    // monotonically and reaches a tenth of its peak at ω = √(2·ln 10)/σ.
    const double sigma = 4.0;
    std::vector<double> x(64);
    for (int n = 0; n < 64; ++n)
        x[n] = std::exp(-(n - 32.0) * (n - 32.0) / (2 * sigma * sigma));
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(2);
    engine.SetAutoWmax(true);
    engine.Calculate(x.data(), 64);
    const double dW = static_cast<double>(engine.GetDW());
    const unsigned c = static_cast<unsigned>(std::ceil(std::sqrt(2 * std::log(10.0)) / sigma / dW));
    ASSERT_EQ(c, 22u);
    const double wm = engine.GetWm();
    EXPECT_DOUBLE_EQ(wm, c * dW);
    EXPECT_DOUBLE_EQ(engine.GetWmax(), 2 * wm);
    int K = 0;
    engine.GetAmplitude(K);
    // The limit 2·Wm = 44·dW can round either side of the accumulated step, so 43 or 44 points are
    // both accepted.
    EXPECT_TRUE(K == 43 || K == 44) << K;
}

TEST(SpAnEngine, TimingCoversTheTransform)
{
    const std::vector<double> x = makeSignal(Shape::Random, 2048);
    TSpAnEngine engine;
    // 2048 points with the direct transform take long enough to give a nonzero microsecond time.
    // GetTime may exceed GetTimeUs/1000 by at most 1.
    engine.SetFFT(false);
    engine.SetMaxLength(false);
    engine.SetZeroPower(0);
    engine.Calculate(x.data(), 2048);
    EXPECT_GT(engine.GetTimeUs(), 0.0);
    EXPECT_GE(engine.GetTime(), 0);
    EXPECT_LE(engine.GetTime(), engine.GetTimeUs() / 1000 + 1);
}

// The straightforward loop order: group by group, each twiddle from Twiddle
// once per group, the three-multiplication product; then polar form.
void textbookFft(std::vector<double> &re, std::vector<double> &im, unsigned L)
{
    // This is a bit-reversal permutation on 1-based indices i and j. Swapping only when i < j
    // moves each pair once.
    unsigned j = 1;
    for (unsigned i = 1; i < L; ++i) {
        if (i < j)
            std::swap(re[i - 1], re[j - 1]);
        unsigned m = L / 2;
        while (m < j) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
    // le is the span of a butterfly group and h is half of it. The r-th butterfly in each group
    // uses Twiddle(le, r − 1). U is advanced after its inner loop, so the last value, Twiddle(le,
    // h), is never used.
    for (unsigned le = 2; le <= L; le *= 2) {
        const unsigned h = le / 2;
        TSpAnEngine::TComplex U = TSpAnEngine::Twiddle(le, 0);
        for (unsigned r = 1; r <= h; ++r) {
            for (unsigned i = r; i <= L; i += le) {
                // (c + di)(e + bi) is formed as f = (c+d)e, real f − d(e+b) = ce − db, and
                // imaginary f + c(b−e) = de + cb. Bit identity with the engine depends on this
                // exact formula and operand order.
                const double c = re[i + h - 1], d = im[i + h - 1], e = U.re, b = U.im;
                const double f = (c + d) * e;
                const double tr = f - d * (e + b);
                const double ti = f + c * (b - e);
                re[i + h - 1] = re[i - 1] - tr;
                im[i + h - 1] = im[i - 1] - ti;
                re[i - 1] = re[i - 1] + tr;
                im[i - 1] = im[i - 1] + ti;
            }
            U = TSpAnEngine::Twiddle(le, r);
        }
    }
    for (unsigned p = 0; p < L; ++p) {
        const double a = re[p], b = im[p];
        // Where both parts are zero the phase is set to 0 without calling atan2.
        im[p] = (a == 0 && b == 0) ? 0.0 : std::atan2(b, a);
        re[p] = std::sqrt(a * a + b * b);
    }
}

TEST(SpAnEngine, BlockedFastTransformIsBitIdenticalToTheTextbookOrder)
{
    for (unsigned L : {2u, 64u, 128u, 256u, 4096u, 65536u}) {
        const unsigned count = std::min(L, 4096u);
        // At 65536 only 4096 samples are loaded and zero power 4 supplies the rest. The seed L·3
        // varies the signal with each length.
        const std::vector<double> x = makeSignal(Shape::Random, count, L * 3);
        TSpAnEngine engine;
        configureLength(engine, L, count);
        engine.Calculate(x.data(), count);
        ASSERT_EQ(engine.GetLength(), L);

        std::vector<double> re(L, 0.0), im(L, 0.0);
        std::copy(x.begin(), x.end(), re.begin());
        textbookFft(re, im, L);
        int K = 0;
        // memcmp requires every bit of all L amplitudes and phases to match, not just closeness.
        EXPECT_EQ(std::memcmp(engine.GetAmplitude(K), re.data(), L * sizeof(double)), 0) << L;
        EXPECT_EQ(std::memcmp(engine.GetPhase(K), im.data(), L * sizeof(double)), 0) << L;
    }
}

TEST(SpAnEngine, TwiddleRoundsTheAngleToDoubleBeforeCosAndSin)
{
    // Twiddle(a, b) is expected to equal e^(−i·2πb/a), so (8, 1) gives cos π/4 and −sin π/4.
    const TSpAnEngine::TComplex w = TSpAnEngine::Twiddle(8, 1);
    EXPECT_DOUBLE_EQ(w.re, std::cos(kPi / 4));
    EXPECT_DOUBLE_EQ(w.im, -std::sin(kPi / 4));
    // b is not reduced modulo a: 1000003 turns of a 7-point grid.
    const long double theta = 1000003.0L * static_cast<long double>(TSpAnEngine::twoPi) / 7.0L;
    // The angle is formed in long double and rounded once to double. The engine must then take cos
    // and sin of exactly that double for the exact comparison to hold.
    const double rounded = static_cast<double>(theta);
    const TSpAnEngine::TComplex big = TSpAnEngine::Twiddle(7, 1000003);
    EXPECT_EQ(big.re, std::cos(rounded));
    EXPECT_EQ(big.im, -std::sin(rounded));
}

class RecordingObserver : public TSpAnObserver
{
public:
    // busy nets BeginBusy against EndBusy, and ended counts the EndBusy calls. RunWithProgress
    // runs the transform synchronously, so Calculate still gets its result.
    void BeginBusy() override { ++busy; }
    void EndBusy() override { --busy; ++ended; }
    void RunWithProgress(const std::function<void()> &transform) override
    {
        ++runs;
        transform();
    }
    void ProgressStart(const std::string &l, unsigned s) override
    {
        label = l;
        steps = s;
    }
    void ProgressStep() override { ++stepped; }

    int busy = 0, ended = 0, runs = 0;
    unsigned steps = 0, stepped = 0;
    std::string label;
};

TEST(SpAnEngine, ObserverSeesLabelsStepsAndTheBusyBracket)
{
    const std::vector<double> x(256, 1.0);
    TSpAnEngine engine;
    RecordingObserver obs;
    engine.SetObserver(&obs);
    engine.SetMaxLength(false);
    engine.SetZeroPower(2);

    // 256 samples with zero power 2 give 1024 points, with 10 = log2 1024 steps. Without
    // indication, the label and step count are still reported, but RunWithProgress and
    // ProgressStep are not called.
    engine.Calculate(x.data(), 256);
    EXPECT_EQ(obs.label, "БПФ 1024 точек...");
    EXPECT_EQ(obs.steps, 10u);
    EXPECT_EQ(obs.runs, 0);
    EXPECT_EQ(obs.stepped, 0u);

    engine.SetIndication(true);
    engine.Calculate(x.data(), 256);
    EXPECT_EQ(obs.runs, 1);
    EXPECT_EQ(obs.stepped, 10u);

    obs.stepped = 0;
    engine.SetFFT(false);
    // The direct transform reports the K = 512 computed points, one step each.
    engine.Calculate(x.data(), 256);
    EXPECT_EQ(obs.label, "ДПФ 512 точек...");
    EXPECT_EQ(obs.steps, 512u);
    EXPECT_EQ(obs.stepped, 512u);

    MessageCapture capture;
    const std::vector<double> tooMany(5000, 1.0);
    // 5000 samples are refused. The busy bracket must still balance: ended is 4, one for each of
    // the four Calculate calls, including the refused one.
    engine.Calculate(tooMany.data(), 5000);
    EXPECT_EQ(obs.busy, 0);
    EXPECT_EQ(obs.ended, 4);
}

} // namespace
} // namespace orvane
