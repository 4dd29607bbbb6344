// Pulse families: the hand-worked cases, and every spectrum against a
// finely integrated Fourier transform of the family's own signal.
#include "library/TPulse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;

TPulseParameters params(int family, int k, int l, int m, double tau = 1.0, double V0 = 1.0)
{
    TPulseParameters p;
    p.family = family;
    p.k = k;
    p.l = l;
    p.m = m;
    p.tau = tau;
    p.V0 = V0;
    return p;
}

// |∫ s(t)·e^(−jωt) dt| over [a, b] by Simpson's rule with n intervals,
// in long double.
double referenceSpectrum(const TPulse &pulse, double f, double a, double b, int n)
{
    // Angular frequency ω = 2πf, kept in long double so that the 20000-step sums lose little
    // precision.
    const long double w = 2 * kPi * f;
    const long double h = (static_cast<long double>(b) - a) / n;
    long double re = 0, im = 0;
    for (int i = 0; i <= n; ++i) {
        const long double t = a + i * h;
        // Simpson weights run 1, 4, 2, …, 2, 4, 1, which needs an even n; reference passes n =
        // 20000.
        const long double weight = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const long double s = pulse.Signal(static_cast<double>(t));
        // re and im accumulate s·cos(ωt) and −s·sin(ωt), the real and imaginary parts of
        // s·e^(−jωt).
        re += weight * s * std::cos(w * t);
        im -= weight * s * std::sin(w * t);
    }
    // h/3 completes Simpson's rule, and the modulus is the magnitude spectrum the library's
    // Spectrum returns.
    return static_cast<double>(std::sqrt(re * re + im * im) * h / 3);
}

// The same for a symmetric pulse from its right half: 2·|∫₀ s·cos| (even)
// or 2·|∫₀ s·sin| (odd), which keeps the jump of an odd pulse at t = 0 out
// of the integrand.
double referenceHalfSpectrum(const TPulse &pulse, double f, double b, int n, bool odd)
{
    const long double w = 2 * kPi * f;
    const long double h = static_cast<long double>(b) / n;
    long double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const long double t = i * h;
        const long double weight = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const long double s = i == 0 ? pulse.Signal(0.0) : pulse.Signal(static_cast<double>(t));
        sum += weight * s * (odd ? std::sin(w * t) : std::cos(w * t));
    }
    // The factor 2 accounts for the mirrored left half.
    return static_cast<double>(2 * std::fabs(sum) * h / 3);
}

// The reference of any family, over an interval that holds the whole pulse
// (to far below 1e-12 of its peak).
double reference(const TPulse &pulse, double f)
{
    const TPulseParameters &p = pulse.Parameters();
    const int n = 20000;
    switch (p.family) {
    // Family 1 lies on [0, τ] (see RectangularPowerPulse).
    case 1: return referenceSpectrum(pulse, f, 0, p.tau, n);
    case 2:
    // Families 2 and 3 are integrated from their right half, [0, τ/2]; family 3 uses the odd form.
    case 3: return referenceHalfSpectrum(pulse, f, p.tau / 2, n, p.family == 3);
    // The one-sided exponential family is cut at t = 80τ/α, with α taken from ExponentialConstant
    // for the same k and m.
    case 4: return referenceSpectrum(pulse, f, 0, 80 * p.tau / TPulse::ExponentialConstant(p.k, p.m), n);
    case 5:
    // Families 5 and 6 use the half-interval form up to 40τ/α; family 6 is odd.
    case 6: return referenceHalfSpectrum(pulse, f, 40 * p.tau / TPulse::ExponentialConstant(p.k, p.m), n,
                                         p.family == 6);
    // Family 7 is integrated over [−3τ; 3τ].
    default: return referenceSpectrum(pulse, f, -3 * p.tau, 3 * p.tau, n);
    }
}

TEST(Pulse, RectangularPowerPulse)
{
    // With k = 0, family 1 is flat at V0 on the closed interval [0, τ]: both ends give 1, and any
    // point just outside gives 0.
    const TPulse pulse(params(1, 0, 1, 0));
    EXPECT_EQ(pulse.Amplitude(), 1.0);
    EXPECT_EQ(pulse.Signal(0.0), 1.0);
    EXPECT_EQ(pulse.Signal(1.0), 1.0);
    EXPECT_EQ(pulse.Signal(1.0000001), 0.0);
    EXPECT_EQ(pulse.Signal(-1e-9), 0.0);
    EXPECT_EQ(pulse.Symmetry(), 0);
}

TEST(Pulse, ParabolaPeaksAtV0)
{
    // τ = 2, V0 = 3: an Amplitude of 12 is the scale that brings the peak, at mid-pulse t = 1, to
    // V0.
    const TPulse pulse(params(1, 1, 1, 1, 2.0, 3.0));
    EXPECT_DOUBLE_EQ(pulse.Amplitude(), 12.0);
    EXPECT_DOUBLE_EQ(pulse.Signal(1.0), 3.0);
}

TEST(Pulse, EveryFamilyPeaksAtV0)
{
    for (int family = 1; family <= 7; ++family)
        for (int k = 0; k <= 4; ++k)
            for (int m = 0; m <= 4; ++m) {
                // 7 × 5 × 5 = 175 pulses, all with l = 2 and V0 = 2,5.
                const TPulse pulse(params(family, k, 2, m, 1.0, 2.5));
                double peak = 0;
                // The samples cover [−10; 10] with step 5e-4; the 2,5e-4 tolerance allows for the
                // grid missing the exact peak.
                for (int i = -20000; i <= 20000; ++i)
                    peak = std::max(peak, std::fabs(pulse.Signal(i * 5e-4)));
                EXPECT_NEAR(peak, 2.5, 2.5e-4) << family << " " << k << " " << m;
            }
}

TEST(Pulse, OneSidedExponential)
{
    const TPulse pulse(params(4, 0, 1, 0, 1.0, 2.0));
    const double a = static_cast<double>(4.605f);
    EXPECT_EQ(TPulse::ExponentialConstant(0, 0), a);
    EXPECT_NE(a, 4.605); // the single-precision value, used as stored
    EXPECT_EQ(pulse.Amplitude(), 2.0);
    EXPECT_DOUBLE_EQ(pulse.Signal(0.5), 2.0 * std::exp(-a * 0.5));
    // At t = τ the signal has fallen to 0,02, a hundredth of V0 = 2.
    EXPECT_NEAR(pulse.Signal(1.0), 0.02, 1e-5);
    // At f = 0 the spectrum is the area of 2·e^(−αt), which is 2/α.
    EXPECT_DOUBLE_EQ(pulse.Spectrum(0), 2.0 / a);
    const double f = 0.7, L = 2 * kPi * f / a;
    // At f = 0,7 the modulus is the f = 0 value divided by √(1 + L²), with L = 2πf/α.
    EXPECT_DOUBLE_EQ(pulse.Spectrum(f), (2.0 / a) / std::sqrt(1 + L * L));
}

TEST(Pulse, ClosedFormsAtZeroGiveTheArea)
{
    const TPulse pulse(params(4, 0, 1, 1, 1.0, 1.0));
    const double alpha = TPulse::ExponentialConstant(0, 1);
    // At f = 0 the closed form must equal the pulse's area, Amplitude·2/α, for k = 0, m = 1.
    EXPECT_DOUBLE_EQ(pulse.Spectrum(0), pulse.Amplitude() * 2 / alpha);
}

TEST(Pulse, OddGaussian)
{
    const TPulse pulse(params(7, 1, 1, 0));
    EXPECT_EQ(pulse.Symmetry(), 2);
    EXPECT_DOUBLE_EQ(pulse.Amplitude(), 1.0 / (std::sqrt(0.5) * std::exp(-0.5)));
    // An odd pulse has zero area, so its spectrum at f = 0 is exactly 0.
    EXPECT_EQ(pulse.Spectrum(0), 0.0);
    EXPECT_EQ(TPulse(params(7, 2, 1, 0)).Symmetry(), 1);
}

TEST(Pulse, OddFamiliesTakeThePositiveBranchAtZero)
{
    const TPulse power(params(3, 0, 1, 0));
    // At t = 0 both odd families return +Amplitude, while a point just left of zero gives
    // −Amplitude.
    EXPECT_EQ(power.Signal(0.0), power.Amplitude());
    EXPECT_EQ(power.Signal(-1e-12), -power.Amplitude());
    const TPulse exponential(params(6, 0, 1, 0));
    EXPECT_EQ(exponential.Signal(0.0), exponential.Amplitude());
}

TEST(Pulse, ParametersAreClampedAndNamesListed)
{
    // Every out-of-range field is clamped: family 9 → 7, k 7 → 4, l 0 → 1, m −1 → 0, τ 1e6 → 100,
    // V0 −5 → 0,01.
    const TPulse pulse(params(9, 7, 0, -1, 1e6, -5));
    EXPECT_EQ(pulse.Parameters().family, 7);
    EXPECT_EQ(pulse.Parameters().k, 4);
    EXPECT_EQ(pulse.Parameters().l, 1);
    EXPECT_EQ(pulse.Parameters().m, 0);
    EXPECT_EQ(pulse.Parameters().tau, 100.0);
    EXPECT_EQ(pulse.Parameters().V0, 0.01);
    EXPECT_EQ(std::string(TPulse::FamilyName(1)), "Степенные");
    EXPECT_EQ(std::string(TPulse::FamilyName(7)), "Гауссовские");
    EXPECT_EQ(std::string(TPulse::FamilyName(0)), "");
}

TEST(Pulse, FunctionsKeepTheirParameterSet)
{
    TPulseParameters p = params(4, 1, 1, 2, 0.5, 3.0);
    const TPulse pulse(p);
    const TSignalFunction s = pulse.SignalFunction();
    const TSignalFunction S = pulse.SpectrumFunction();
    p.family = 1; // a later change of the caller's set changes nothing
    EXPECT_EQ(s(0.1), pulse.Signal(0.1));
    EXPECT_EQ(S(2.0), pulse.Spectrum(2.0));
}

// One parameterised case; V0 is fixed at 1,5 in the test body.
struct SpectrumCase
{
    int family, k, l, m;
    double tau;
};

class SpectrumAgainstIntegral : public testing::TestWithParam<SpectrumCase>
{
};

// Closed forms agree with the integral to 1e-6 of the spectrum's peak; the
// power families' 200- and 300-point rectangle sums to 0.6 % of it (their
// error is about one rectangle, h·s at the pulse's ends).
TEST_P(SpectrumAgainstIntegral, AgreesOverTheMainLobeAndBeyond)
{
    const SpectrumCase c = GetParam();
    const TPulse pulse(params(c.family, c.k, c.l, c.m, c.tau, 1.5));
    double peak = 0;
    for (int i = 0; i <= 10; ++i)
        peak = std::max(peak, reference(pulse, i * 0.4 / c.tau));
    const double tolerance = (c.family <= 3 ? 6e-3 : 1e-6) * peak;
    for (double f : {0.0, 0.13, 0.5, 1.0, 1.7, 3.0}) {
        // Frequencies are scaled by 1/τ, so every case samples the same part of its spectrum
        // whatever τ is.
        const double fs = f / c.tau;
        EXPECT_NEAR(pulse.Spectrum(fs), reference(pulse, fs), tolerance) << "f = " << fs;
        // The magnitude spectrum must be exactly even in f.
        EXPECT_EQ(pulse.Spectrum(fs), pulse.Spectrum(-fs));
    }
}

// 19 cases cover all seven families with varied k, l, m and τ.
INSTANTIATE_TEST_SUITE_P(
    Families, SpectrumAgainstIntegral,
    testing::Values(SpectrumCase{1, 0, 1, 0, 1.0}, SpectrumCase{1, 1, 1, 1, 2.0}, SpectrumCase{1, 2, 3, 2, 0.5},
                    SpectrumCase{2, 0, 1, 0, 1.0}, SpectrumCase{2, 1, 2, 2, 1.0}, SpectrumCase{3, 1, 1, 1, 1.0},
                    SpectrumCase{3, 0, 2, 3, 4.0}, SpectrumCase{4, 0, 1, 0, 1.0}, SpectrumCase{4, 2, 1, 3, 1.0},
                    SpectrumCase{4, 4, 1, 4, 0.1}, SpectrumCase{5, 0, 1, 0, 1.0}, SpectrumCase{5, 1, 1, 2, 2.0},
                    SpectrumCase{6, 0, 1, 1, 1.0}, SpectrumCase{6, 3, 1, 0, 1.0}, SpectrumCase{7, 0, 1, 0, 1.0},
                    SpectrumCase{7, 1, 1, 0, 1.0}, SpectrumCase{7, 2, 1, 0, 3.0}, SpectrumCase{7, 3, 1, 0, 1.0},
                    SpectrumCase{7, 4, 1, 0, 0.2}));

} // namespace
} // namespace orvane
