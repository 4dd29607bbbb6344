// The spectral engine: zero padding, the direct and the fast transform,
// amplitude and phase, timing and the spectrum width criteria.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace orvane {

class TSpAnObserver;

class TSpAnEngine
{
public:
    // A twiddle factor (cos θ, −sin θ).
    struct TComplex
    {
        double re;
        double im;
    };

    static constexpr double twoPi = 6.283185307179586476925286766559;
    static constexpr unsigned maxSamples = 4096;
    static constexpr unsigned maxLength = 65536;
    // Room for the longest transform and its closing point at index L.
    static constexpr unsigned bufferSize = 65600;
    // Points of the fast transform that stay in the first-level cache
    // through the early stages (2048 complex doubles: 32 KiB).
    static constexpr unsigned kCacheBlock = 2048;

    TSpAnEngine();

    // The observer (not owned; may be null) shows the busy cursor and the
    // progress window. It must outlive the engine or be reset to null.
    void SetObserver(TSpAnObserver *observer) { this->observer = observer; }

    // Settings; each lasts until changed and acts at the next Calculate.
    void SetFFT(bool on);
    void SetMaxLength(bool on);
    // L = N2·2^p unless the maximal length is on; L never exceeds 65 536, so
    // powers above 16 change nothing and are stored as 16.
    void SetZeroPower(unsigned p);
    // Upper circular frequency in radians per sample, kept in [0.01, π].
    void SetWmax(double w);
    void SetAutoWmax(bool on);
    void SetAmplitudeCriterion();
    void SetEnergyCriterion();
    void SetRectangleCriterion();
    // Kept in [0.01, 0.8].
    void SetAmplitudeLevel(double x);
    // Kept in [0.5, 0.99].
    void SetEnergyPart(double x);
    void SetIndication(bool on);

    // Zero-pads count samples (a null array counts as zeros) and computes
    // the spectrum; more than 4096 samples are refused with a message.
    void Calculate(const double *samples, unsigned count);

    // Amplitudes (index 0 = frequency 0, no 1/L factor) and phases in
    // radians; k := K, the index of the highest output frequency. The
    // arrays stay valid and unchanged until the next Calculate. After a
    // fast transform with wMax = π they hold the points 0 … L = 2K.
    const double *GetAmplitude(int &k) const;
    const double *GetPhase(int &k) const;
    // The same arrays for a caller that corrects them in place (the phase
    // referred to another time origin).
    double *GetAmplitude(int &k);
    double *GetPhase(int &k);
    // Frequency step 2π/L in radians per sample.
    long double GetDW() const;
    // Spectrum width in radians per sample; recomputed from the current
    // amplitudes unless the automatic upper frequency is on.
    double GetWm();
    // 0 amplitude, 1 energy, 2 rectangle.
    int GetCriterion() const;
    bool GetIndication() const { return flags & kIndication; }
    double GetAmplitudeLevel() const { return amplitudeLevel; }
    double GetEnergyPart() const { return energyPart; }
    // Duration of the last transform: whole milliseconds, and microseconds
    // from the same monotonic clock for transforms far below a millisecond.
    int GetTime() const { return timeMs; }
    double GetTimeUs() const { return timeUs; }

    unsigned GetLength() const { return length; }
    unsigned GetSampleCount() const { return sampleCount; }
    double GetWmax() const { return wMax; }
    std::uint8_t GetFlags() const { return flags; }

    // (cos θ, −sin θ) with θ = b·2π/a formed in extended precision and
    // rounded to double; b is not reduced modulo a.
    static TComplex Twiddle(unsigned a, unsigned b);
    // The two halves of Twiddle: θ as above, and (cos θ, −sin θ).
    static double TwiddleAngle(unsigned a, unsigned b);
    static TComplex TwiddleOfAngle(double theta);

    // The width criteria on amplitudes A[0 … K−1] with frequency step dW,
    // each including its correction of a zero width.
    static double AmplitudeWidth(const double *A, unsigned K, double dW, double level);
    static double EnergyWidth(const double *A, unsigned K, double dW, double part);
    static double RectangleWidth(const double *A, unsigned K, double dW);

private:
    enum : std::uint8_t {
        kUseFFT = 1 << 0,
        kUseMaxLength = 1 << 1,
        kAutoWmax = 1 << 2,
        kAmplitude = 1 << 3,
        kEnergy = 1 << 4,
        kRectangle = 1 << 5,
        kIndication = 1 << 6,
        kCriteria = kAmplitude | kEnergy | kRectangle,
    };

    void SetFlag(std::uint8_t bit, bool on);
    void ClearBuffers();
    void RunTransform();
    void Transform();
    void DirectTransform();
    void FastTransform();
    void BitReverse();
    void InCacheStages(unsigned block);
    void WideStage(unsigned le);
    void WideStagePair(unsigned le);
    // Twiddles of span le, groups g0 … g0 + groups − 1, as butterfly factors.
    static void FillTwiddles(unsigned le, unsigned g0, unsigned groups, double *e, double *sum, double *diff);
    void CountPoints();
    void ToPolar(unsigned points);
    void FindWidth();
    void StartTiming();
    void StopTiming();
    void ReportProgressStep();

    std::vector<double> signal;
    std::vector<double> re;
    std::vector<double> im;
    // Twiddles e + bi of the in-cache stages of one fast transform, kept as
    // e, e + b and b − e, the three factors a butterfly multiplies by.
    std::vector<double> blockTwiddleE;
    std::vector<double> blockTwiddleSum;
    std::vector<double> blockTwiddleDiff;
    unsigned sampleCount = 1;
    unsigned length = 1;
    unsigned pointCount = 0;
    unsigned zeroPower = 5;
    double wMax;
    std::uint8_t flags = kUseFFT | kUseMaxLength | kAmplitude;
    double autoFactor = 2.0;
    double wm = 0.0;
    double amplitudeLevel = 0.1;
    double energyPart = 0.99;
    int timeMs = 0;
    double timeUs = 0.0;
    std::chrono::steady_clock::time_point timingStart;
    TSpAnObserver *observer = nullptr;
};

} // namespace orvane
