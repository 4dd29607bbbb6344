// The seven families of single pulses: a signal s(t) and its amplitude
// spectrum |S(f)| for one parameter set, bound into a callable object.
#pragma once

#include "common/TSignalFunction.h"

#include <vector>

namespace orvane {

struct TPulseParameters
{
    int family = 1; // 1 … 7, the order of the family list
    int k = 0;      // 0 … 4, power of the rising factor
    int l = 1;      // 1 … 4, power inside the falling factor (power families)
    int m = 0;      // 0 … 4, power of the falling factor
    double tau = 1.0; // 0.01 … 100 s, duration
    double V0 = 1.0;  // 0.01 … 100 V, peak value
};

class TPulse
{
public:
    // Out-of-range parameters are clamped to their ranges.
    explicit TPulse(const TPulseParameters &parameters);

    // The signal in volts at t seconds.
    double Signal(double t) const;
    // The amplitude spectrum in volts per hertz at f hertz; even in f.
    double Spectrum(double f) const;

    // The factor that makes the peak of |s| equal V0.
    double Amplitude() const { return A; }
    // 0 one-sided (support [0, τ]), 1 even, 2 odd (support [−τ/2, τ/2]).
    int Symmetry() const;
    const TPulseParameters &Parameters() const { return p; }

    // s(t) and |S(f)| as functions that keep a copy of this pulse.
    TSignalFunction SignalFunction() const;
    TSignalFunction SpectrumFunction() const;

    // The family list's item text, "" outside 1 … 7.
    static const char *FamilyName(int family);
    // Time constants of the exponential and Gaussian families, as stored.
    static double ExponentialConstant(int k, int m);
    static double GaussianConstant(int k);

private:
    double ComputeAmplitude() const;
    double PowerShape(double x) const;
    double EvenPower(double t) const;
    double OneSidedPower(double t) const;
    double ExponentialShape(double z) const;
    double PowerSpectrum(double omega) const;
    double ExponentialSpectrum(double omega) const;
    double GaussianSpectrum(double omega) const;

    void SamplePowerPulse();

    TPulseParameters p;
    double A;
    // Families 1–3: the pulse at the points of the spectrum's rectangle
    // sum (t = 0, h, 2h, … by repeated addition) and the step h; they do
    // not depend on the frequency, so each spectrum value reuses them.
    std::vector<double> powerSamples;
    double powerStep = 0.0;
};

} // namespace orvane
