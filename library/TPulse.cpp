// Signals and amplitude spectra of the pulse families.
#include "library/TPulse.h"

#include "spectral/Mathlib.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// √π, the scale of the Gaussian spectrum.
constexpr double kPi = 3.14159265358979323846;

// z at which z^k·(1+z)^m·e^(−z) falls to 0.01 of its peak, rows k, columns m.
constexpr float kExponential[5][5] = {
    {4.605f, 6.638f, 8.779f, 10.684f, 12.458f},
    {7.638f, 9.352f, 11.067f, 12.742f, 14.370f},
    {9.779f, 11.397f, 12.999f, 14.580f, 16.133f},
    {11.684f, 13.236f, 14.778f, 16.302f, 17.805f},
    {13.458f, 14.967f, 16.464f, 17.947f, 19.414f},
};

// Twice the z at which z^k·e^(−z²) falls to 0.01 of its peak.
constexpr float kGaussian[5] = {4.292f, 5.051f, 5.528f, 5.916f, 6.254f};

// x^n by repeated multiplication, so that 0^0 = 1.
double power(double x, int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// sgn(0) is +1, so the odd families (3 and 6) take the value of the right half at t = 0.
double sgn(double t)
{
    return t >= 0 ? 1.0 : -1.0;
}

} // namespace

TPulse::TPulse(const TPulseParameters &parameters) : p(parameters)
{
    // Clamping first keeps every table index and every power count used below within range.
    p.family = std::clamp(p.family, 1, 7);
    p.k = std::clamp(p.k, 0, 4);
    p.l = std::clamp(p.l, 1, 4);
    p.m = std::clamp(p.m, 0, 4);
    // std::clamp passes a NaN through unchanged, so a NaN is replaced by 1 before clamping.
    p.tau = std::isnan(p.tau) ? 1.0 : std::clamp(p.tau, 0.01, 100.0);
    p.V0 = std::isnan(p.V0) ? 1.0 : std::clamp(p.V0, 0.01, 100.0);
    // A must be set before sampling, because the samples go through PowerShape, which multiplies
    // by A.
    A = ComputeAmplitude();
    if (p.family <= 3)
        SamplePowerPulse();
}

void TPulse::SamplePowerPulse()
{
    // The symmetric power families are sampled only for t ≥ 0; PowerSpectrum rebuilds their
    // transform from that half by symmetry.
    const bool oneSided = p.family == 1;
    const double end = oneSided ? p.tau : p.tau / 2;
    powerStep = oneSided ? p.tau / 199 : (p.tau / 2) / 299;
    powerSamples.reserve(oneSided ? 201 : 301);
    for (double t = 0; t <= end; t += powerStep)
        powerSamples.push_back(oneSided ? OneSidedPower(t) : EvenPower(t));
}

const char *TPulse::FamilyName(int family)
{
    static const char *const names[] = {
        "Степенные",
        "Степенные чётно-симметричные",
        "Степенные нечётно-симметричные",
        "Экспоненциальные",
        "Экспоненциальные чётно-симметричные",
        "Экспоненциальные нечётно-симметричные",
        "Гауссовские",
    };
    return family >= 1 && family <= 7 ? names[family - 1] : "";
}

double TPulse::ExponentialConstant(int k, int m)
{
    return kExponential[std::clamp(k, 0, 4)][std::clamp(m, 0, 4)];
}

double TPulse::GaussianConstant(int k)
{
    return kGaussian[std::clamp(k, 0, 4)];
}

int TPulse::Symmetry() const
{
    switch (p.family) {
    case 2:
    case 5: return 1;
    case 3:
    case 6: return 2;
    // z^k·e^(−z²) is even for even k and odd for odd k.
    case 7: return p.k % 2 == 0 ? 1 : 2;
    default: return 0;
    }
}

double TPulse::ComputeAmplitude() const
{
    const int k = p.k, l = p.l, m = p.m;
    if (p.family <= 3) {
        // Peak of x^k·(1 − x^l)^m on [0, 1], where x^l = k/(k + l·m).
        if (k + l * m == 0)
            return p.V0;
        // At x^l = g, x^k = g^(k/l) = g^e and (1 − x^l)^m = f^m since 1 − g = l·m/d; e.g. k = l =
        // m = 1 gives d = 2, g = f = 0.5, e = 1, h = q = 0.5, so A = V0/0.25 = 4·V0, the
        // reciprocal of the peak 0.25 of x(1 − x) at x = 0.5.
        const double d = k + l * m;
        const double g = k / d;
        const double e = static_cast<double>(k) / l;
        const double f = l * m / d;
        // The guards make the k = 0 and m = 0 factors exactly 1.
        const double h = (e == 0 && g == 0) ? 1.0 : std::pow(g, e);
        const double q = (m == 0 && f == 0) ? 1.0 : std::pow(f, m);
        return p.V0 / (h * q);
    }
    if (p.family <= 6) {
        // Peak of z^k·(1+z)^m·e^(−z).
        const double c = k + m - 1;
        // Positive root of z² − c·z − k = 0, where the log-derivative k/z + m/(1 + z) − 1
        // vanishes; k = 1, m = 0 gives c = 0, zp = 1 and A = e·V0, while k = m = 0 gives zp = 0
        // and A = V0.
        const double zp = (c + std::sqrt(4.0 * k + c * c)) / 2;
        const double q = (zp != 0 && k != 0) ? std::pow(zp, k) : 1.0;
        const double r = m != 0 ? std::pow(zp + 1, m) : 1.0;
        return p.V0 / (std::exp(-zp) * q * r);
    }
    // Peak of z^k·e^(−z²) at z² = k/2.
    const double q = k != 0 ? std::pow(std::sqrt(k / 2.0), k) : 1.0;
    // k = 2 puts the peak at z = 1, so A = e·V0; k = 0 gives A = V0.
    return p.V0 / (std::exp(-k / 2.0) * q);
}

double TPulse::PowerShape(double x) const
{
    return A * power(x, p.k) * power(1 - power(x, p.l), p.m);
}

double TPulse::OneSidedPower(double t) const
{
    if (t < 0 || t > p.tau)
        return 0.0;
    return PowerShape(t / p.tau);
}

double TPulse::EvenPower(double t) const
{
    if (std::fabs(t) > p.tau / 2)
        return 0.0;
    return PowerShape(2 * std::fabs(t) / p.tau);
}

double TPulse::ExponentialShape(double z) const
{
    return A * power(z, p.k) * power(1 + z, p.m) * std::exp(-z);
}

double TPulse::Signal(double t) const
{
    const double a = ExponentialConstant(p.k, p.m);
    switch (p.family) {
    case 1: return OneSidedPower(t);
    case 2: return EvenPower(t);
    case 3: return sgn(t) * EvenPower(t);
    // At t = τ the argument reaches the tabled constant, so τ is where the pulse has fallen to 1%
    // of its peak; the symmetric families use 2a and reach it at |t| = τ/2.
    case 4: return t < 0 ? 0.0 : ExponentialShape(a * t / p.tau);
    case 5: return ExponentialShape(2 * a * std::fabs(t) / p.tau);
    case 6: return sgn(t) * ExponentialShape(2 * a * std::fabs(t) / p.tau);
    default: {
        // The constant is twice the 1% point, so z reaches that point at t = ±τ/2.
        const double z = GaussianConstant(p.k) * t / p.tau;
        return A * power(z, p.k) * std::exp(-z * z);
    }
    }
}

double TPulse::Spectrum(double f) const
{
    const double omega = kTwoPi * f;
    if (p.family <= 3)
        return PowerSpectrum(omega);
    if (p.family <= 6)
        return ExponentialSpectrum(omega);
    return GaussianSpectrum(omega);
}

// Rectangle sums over the pulse: 200 points of [0, τ] for the one-sided
// family, 300 points of [0, τ/2] for the symmetric ones.
double TPulse::PowerSpectrum(double omega) const
{
    // cos(ωt) and sin(ωt) by rotating through e^(jωh) point after point:
    // one sine and cosine per value instead of one per point, which keeps
    // a whole curve of the spectrum quick to draw.
    const double stepCos = std::cos(omega * powerStep), stepSin = std::sin(omega * powerStep);
    // c and s hold cos(ωt) and sin(ωt) at the current sample, starting from t = 0.
    double c = 1.0, s = 0.0;
    double C = 0, S = 0;
    for (const double v : powerSamples) {
        C += v * c;
        S += v * s;
        // The new cosine is held aside because the sine update still needs the old one.
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
    }
    // One-sided pulse: h·|C − jS| is the modulus of the rectangle sum of s(t)·e^(−jωt).
    if (p.family == 1)
        return std::sqrt((powerStep * C) * (powerStep * C) + (powerStep * S) * (powerStep * S));
    // An even pulse has the real transform 2∫₀ s·cos and an odd pulse the imaginary 2∫₀ s·sin, so
    // only the matching sum is used.
    return 2 * powerStep * std::fabs(p.family == 2 ? C : S);
}

// Term by term: ∫₀^∞ t^n·e^(−αt)·e^(−jωt) dt = n!/(α + jω)^(n+1).
double TPulse::ExponentialSpectrum(double omega) const
{
    const double a = ExponentialConstant(p.k, p.m);
    // The same rate as in Signal: a/τ for family 4 and 2a/τ for the symmetric families.
    const double alpha = (p.family == 4 ? a : 2 * a) / p.tau;
    // With z = αt, the term C(m,i)·z^(k+i) transforms to C(m,i)·(k+i)!/(α·u^(k+i+1)), u = 1 + jL,
    // which the loop sums before the final factor A/α.
    const double L = omega / alpha;
    // P = u^k, u = 1 + jL, in polar form.
    double Pre = 1.0, Pim = 0.0;
    // At ω = 0, u^k is 1, which the starting values already hold.
    if (L != 0) {
        const double modulus = std::pow(std::sqrt(1 + L * L), p.k);
        const double phi = std::atan2(L, 1.0);
        Pre = modulus * std::cos(p.k * phi);
        Pim = modulus * std::sin(p.k * phi);
    }
    double sumRe = 0.0, sumIm = 0.0;
    for (int i = 0; i <= p.m; ++i) {
        // Multiplying P by u first makes it u^(k+i+1) for term i; adding w·conj(P)/|P|² then adds
        // w/P.
        const double re = Pre - Pim * L;
        const double im = Pre * L + Pim;
        Pre = re;
        Pim = im;
        const double w = static_cast<double>(Mathlib::Factorial(p.k + i)) * Mathlib::Binomial(p.m, i);
        const double norm = Pre * Pre + Pim * Pim;
        sumRe += w * Pre / norm;
        sumIm += -w * Pim / norm;
    }
    switch (p.family) {
    case 4: return std::sqrt(sumRe * sumRe + sumIm * sumIm) * A / alpha;
    // The even family's transform is twice the real part of the one-sided half, and the odd
    // family's is twice the imaginary part.
    case 5: return std::fabs(2 * A * sumRe / alpha);
    default: return std::fabs(2 * A * sumIm / alpha);
    }
}

double TPulse::GaussianSpectrum(double omega) const
{
    const double beta = GaussianConstant(p.k) / p.tau;
    const double v = omega / beta;
    // G is A times the transform of e^(−β²t²); the polynomials for z^k below are the Hermite
    // polynomials H_k(v/2) divided by 2^k.
    const double G = std::exp(-v * v / 4) * (std::sqrt(kPi) / beta) * A;
    switch (p.k) {
    case 0: return G;
    case 1: return G * std::fabs(v) / 2;
    case 2: return G * std::fabs(v * v - 2) / 4;
    case 3: return G * std::fabs(v * (v * v - 6)) / 8;
    case 4: return G * std::fabs(v * v * v * v - 12 * v * v + 12) / 16;
    default: return 0.0;
    }
}

TSignalFunction TPulse::SignalFunction() const
{
    // The lambda holds its own copy of the pulse, samples included, so the callable stays usable
    // after this object is gone.
    return [pulse = *this](double t) { return pulse.Signal(t); };
}

TSignalFunction TPulse::SpectrumFunction() const
{
    return [pulse = *this](double f) { return pulse.Spectrum(f); };
}

} // namespace orvane
