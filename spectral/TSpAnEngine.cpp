// The spectral engine's transforms, polar conversion and width criteria.
#include "spectral/TSpAnEngine.h"

#include "common/Message.h"
#include "spectral/TSpAnObserver.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <string>

namespace orvane {
namespace {

constexpr double kPi = TSpAnEngine::twoPi / 2;

// Butterfly groups whose twiddles a wide stage computes together before one
// sweep over the array.
constexpr unsigned kGroupChunk = 64;

unsigned lowestSetBit(unsigned v)
{
    unsigned bit = 0;
    while (v > 1 && (v & 1u) == 0) {
        v >>= 1;
        ++bit;
    }
    return bit;
}

// A run of twiddles e + bi as the three factors a butterfly multiplies by.
struct TwiddleFactors
{
    const double *e;
    const double *sum;
    const double *diff;

    TwiddleFactors Offset(std::size_t n) const { return {e + n, sum + n, diff + n}; }
};

// One butterfly: T = b·u with u = e + bi and (c + di)(e + bi) formed by
// three multiplications, each rounded to double; then b := a − T,
// a := a + T. The sums e + b and b − e depend on the twiddle alone and come
// precomputed (the same roundings as forming them here).
inline void Butterfly(double &ar, double &ai, double &br, double &bi, double e, double sum, double diff)
{
    const double c = br;
    const double d = bi;
    const double f = (c + d) * e;
    const double tRe = f - d * sum;
    const double tIm = f + c * diff;
    br = ar - tRe;
    bi = ai - tIm;
    ar = ar + tRe;
    ai = ai + tIm;
}

// The processors the butterfly loops are cloned for: the vectoriser uses
// 512-bit, 256-bit or 128-bit registers as the processor has them
// (contraction into fused multiply-adds is off, so every variant rounds
// alike).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ORVANE_BUTTERFLY_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define ORVANE_BUTTERFLY_CLONES
#endif

// Butterflies of span le, groups begin … begin + groups − 1 of each block of
// le points up to end: point a[g] with b[g] half a span beyond it, twiddle
// g. The points of one run never overlap, which lets the compiler
// vectorise.
ORVANE_BUTTERFLY_CLONES
void ButterflyRuns(double *__restrict xr, double *__restrict xi, std::size_t begin, std::size_t end,
                   std::size_t le, std::size_t groups, const double *__restrict e,
                   const double *__restrict sum, const double *__restrict diff)
{
    const std::size_t h = le / 2;
    for (std::size_t base = begin; base < end; base += le) {
        double *__restrict ar = xr + base;
        double *__restrict ai = xi + base;
        double *__restrict br = xr + base + h;
        double *__restrict bi = xi + base + h;
        for (std::size_t g = 0; g < groups; ++g)
            Butterfly(ar[g], ai[g], br[g], bi[g], e[g], sum[g], diff[g]);
    }
}

// Two stages in one sweep, spans le and 2·le, on the quadruples of points
// p0, p1 = p0 + le/2, p2 = p0 + le, p3 = p2 + le/2: span le pairs p0 with
// p1 and p2 with p3 (twiddle a), span 2·le then pairs p0 with p2 (twiddle
// b) and p1 with p3 (twiddle c). These are the textbook butterflies with
// the textbook operands, read from memory once instead of twice.
inline __attribute__((always_inline)) void StagePairRun(
    double *__restrict r0, double *__restrict i0, double *__restrict r1, double *__restrict i1,
    double *__restrict r2, double *__restrict i2, double *__restrict r3, double *__restrict i3,
    std::size_t groups, const TwiddleFactors &a, const TwiddleFactors &b, const TwiddleFactors &c)
{
    for (std::size_t g = 0; g < groups; ++g) {
        double ar0 = r0[g], ai0 = i0[g], ar1 = r1[g], ai1 = i1[g];
        double ar2 = r2[g], ai2 = i2[g], ar3 = r3[g], ai3 = i3[g];
        Butterfly(ar0, ai0, ar1, ai1, a.e[g], a.sum[g], a.diff[g]);
        Butterfly(ar2, ai2, ar3, ai3, a.e[g], a.sum[g], a.diff[g]);
        Butterfly(ar0, ai0, ar2, ai2, b.e[g], b.sum[g], b.diff[g]);
        Butterfly(ar1, ai1, ar3, ai3, c.e[g], c.sum[g], c.diff[g]);
        r0[g] = ar0;
        i0[g] = ai0;
        r1[g] = ar1;
        i1[g] = ai1;
        r2[g] = ar2;
        i2[g] = ai2;
        r3[g] = ar3;
        i3[g] = ai3;
    }
}

// Groups begin … begin + groups − 1 of spans le and 2·le in every block of
// 2·le points up to end.
ORVANE_BUTTERFLY_CLONES
void StagePairRuns(double *xr, double *xi, std::size_t begin, std::size_t end, std::size_t le,
                   std::size_t groups, const TwiddleFactors &a, const TwiddleFactors &b, const TwiddleFactors &c)
{
    const std::size_t h = le / 2;
    for (std::size_t base = begin; base < end; base += 2 * le)
        StagePairRun(xr + base, xi + base, xr + base + h, xi + base + h, xr + base + le, xi + base + le,
                     xr + base + le + h, xi + base + le + h, groups, a, b, c);
}

// The first three stages (spans 2, 4 and 8) on every block of eight points
// in [begin, end), each block held in registers through all three: these
// stages consist of many tiny groups, which would otherwise cost a loop
// each. The factors hold the seven twiddles of spans 2, 4, 8 (one, two,
// four). Written with one variable per point, so that the compiler
// vectorises across blocks (a vector holds the same point of several
// blocks) rather than within one.
ORVANE_BUTTERFLY_CLONES
void FirstThreeStages(double *__restrict xr, double *__restrict xi, std::size_t begin, std::size_t end,
                      const double *__restrict e, const double *__restrict sum, const double *__restrict diff)
{
    const double e1 = e[0], s1 = sum[0], d1 = diff[0];
    const double e2a = e[1], s2a = sum[1], d2a = diff[1];
    const double e2b = e[2], s2b = sum[2], d2b = diff[2];
    const double e4a = e[3], s4a = sum[3], d4a = diff[3];
    const double e4b = e[4], s4b = sum[4], d4b = diff[4];
    const double e4c = e[5], s4c = sum[5], d4c = diff[5];
    const double e4d = e[6], s4d = sum[6], d4d = diff[6];
    const std::size_t blocks = (end - begin) / 8;
    for (std::size_t k = 0; k < blocks; ++k) {
        double *__restrict r = xr + begin + 8 * k;
        double *__restrict i = xi + begin + 8 * k;
        double r0 = r[0], r1 = r[1], r2 = r[2], r3 = r[3], r4 = r[4], r5 = r[5], r6 = r[6], r7 = r[7];
        double i0 = i[0], i1 = i[1], i2 = i[2], i3 = i[3], i4 = i[4], i5 = i[5], i6 = i[6], i7 = i[7];
        Butterfly(r0, i0, r1, i1, e1, s1, d1);
        Butterfly(r2, i2, r3, i3, e1, s1, d1);
        Butterfly(r4, i4, r5, i5, e1, s1, d1);
        Butterfly(r6, i6, r7, i7, e1, s1, d1);
        Butterfly(r0, i0, r2, i2, e2a, s2a, d2a);
        Butterfly(r1, i1, r3, i3, e2b, s2b, d2b);
        Butterfly(r4, i4, r6, i6, e2a, s2a, d2a);
        Butterfly(r5, i5, r7, i7, e2b, s2b, d2b);
        Butterfly(r0, i0, r4, i4, e4a, s4a, d4a);
        Butterfly(r1, i1, r5, i5, e4b, s4b, d4b);
        Butterfly(r2, i2, r6, i6, e4c, s4c, d4c);
        Butterfly(r3, i3, r7, i7, e4d, s4d, d4d);
        r[0] = r0, r[1] = r1, r[2] = r2, r[3] = r3, r[4] = r4, r[5] = r5, r[6] = r6, r[7] = r7;
        i[0] = i0, i[1] = i1, i[2] = i2, i[3] = i3, i[4] = i4, i[5] = i5, i[6] = i6, i[7] = i7;
    }
}

bool isPowerOfTwo(unsigned v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

TSpAnEngine::TSpAnEngine()
    : signal(maxSamples, 0.0), re(bufferSize, 0.0), im(bufferSize, 0.0),
      blockTwiddleE(kCacheBlock, 0.0), blockTwiddleSum(kCacheBlock, 0.0), blockTwiddleDiff(kCacheBlock, 0.0),
      wMax(kPi)
{
}

void TSpAnEngine::SetFlag(std::uint8_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

void TSpAnEngine::SetFFT(bool on)
{
    SetFlag(kUseFFT, on);
}

void TSpAnEngine::SetMaxLength(bool on)
{
    SetFlag(kUseMaxLength, on);
}

void TSpAnEngine::SetZeroPower(unsigned p)
{
    zeroPower = std::min(p, 16u);
}

void TSpAnEngine::SetWmax(double w)
{
    if (std::isnan(w)) {
        wMax = kPi;
        return;
    }
    w = std::fabs(w);
    if (w > kPi)
        w = kPi;
    if (w < 0.01)
        w = 0.01;
    wMax = w;
}

void TSpAnEngine::SetAutoWmax(bool on)
{
    SetFlag(kAutoWmax, on);
}

void TSpAnEngine::SetAmplitudeCriterion()
{
    flags = (flags & ~kCriteria) | kAmplitude;
}

void TSpAnEngine::SetEnergyCriterion()
{
    flags = (flags & ~kCriteria) | kEnergy;
}

void TSpAnEngine::SetRectangleCriterion()
{
    flags = (flags & ~kCriteria) | kRectangle;
}

void TSpAnEngine::SetAmplitudeLevel(double x)
{
    if (std::isnan(x))
        return;
    x = std::fabs(x);
    if (x > 0.8)
        x = 0.8;
    if (x < 0.01)
        x = 0.01;
    amplitudeLevel = x;
}

void TSpAnEngine::SetEnergyPart(double x)
{
    if (std::isnan(x))
        return;
    x = std::fabs(x);
    if (x > 0.99)
        x = 0.99;
    if (x < 0.5)
        x = 0.5;
    energyPart = x;
}

void TSpAnEngine::SetIndication(bool on)
{
    SetFlag(kIndication, on);
}

int TSpAnEngine::GetCriterion() const
{
    if (flags & kEnergy)
        return 1;
    if (flags & kRectangle)
        return 2;
    return 0;
}

const double *TSpAnEngine::GetAmplitude(int &k) const
{
    k = static_cast<int>(pointCount);
    return re.data();
}

const double *TSpAnEngine::GetPhase(int &k) const
{
    k = static_cast<int>(pointCount);
    return im.data();
}

double *TSpAnEngine::GetAmplitude(int &k)
{
    k = static_cast<int>(pointCount);
    return re.data();
}

double *TSpAnEngine::GetPhase(int &k)
{
    k = static_cast<int>(pointCount);
    return im.data();
}

long double TSpAnEngine::GetDW() const
{
    return static_cast<long double>(twoPi) / length;
}

double TSpAnEngine::GetWm()
{
    if (!(flags & kAutoWmax))
        FindWidth();
    return wm;
}

void TSpAnEngine::Calculate(const double *samples, unsigned count)
{
    if (observer)
        observer->BeginBusy();
    ClearBuffers();
    if (count > maxSamples) {
        ShowMessage("Модуль спектрального анализа: \n Число отсчётов сигнала больше максимального (4096).");
        if (observer)
            observer->EndBusy();
        return;
    }
    if (samples != nullptr) {
        std::copy(samples, samples + count, signal.begin());
        std::copy(samples, samples + count, re.begin());
    }

    sampleCount = isPowerOfTwo(count) ? count : 1;
    while (sampleCount < count)
        sampleCount <<= 1;

    if (flags & kUseMaxLength) {
        length = maxLength;
    } else {
        const unsigned long long padded = static_cast<unsigned long long>(sampleCount) << zeroPower;
        length = static_cast<unsigned>(std::min<unsigned long long>(padded, maxLength));
    }

    if (flags & kAutoWmax) {
        wMax = kPi;
        RunTransform();
        FindWidth();
        SetWmax(autoFactor * wm);
        CountPoints();
    } else {
        RunTransform();
    }
    if (observer)
        observer->EndBusy();
}

void TSpAnEngine::ClearBuffers()
{
    std::fill(signal.begin(), signal.end(), 0.0);
    std::fill(re.begin(), re.begin() + maxLength, 0.0);
    std::fill(im.begin(), im.begin() + maxLength, 0.0);
}

void TSpAnEngine::RunTransform()
{
    if ((flags & kIndication) && observer)
        observer->RunWithProgress([this] { Transform(); });
    else
        Transform();
}

void TSpAnEngine::Transform()
{
    if (flags & kUseFFT)
        FastTransform();
    else
        DirectTransform();
}

TSpAnEngine::TComplex TSpAnEngine::Twiddle(unsigned a, unsigned b)
{
    return TwiddleOfAngle(TwiddleAngle(a, b));
}

double TSpAnEngine::TwiddleAngle(unsigned a, unsigned b)
{
    const long double product = static_cast<long double>(b) * static_cast<long double>(twoPi);
    // Dividing by a power of two is exact, and so is multiplying by its
    // reciprocal (itself exact in double), which costs far less.
    const long double quotient = isPowerOfTwo(a) ? product * static_cast<long double>(1.0 / a)
                                                 : product / static_cast<long double>(a);
    return static_cast<double>(quotient);
}

TSpAnEngine::TComplex TSpAnEngine::TwiddleOfAngle(double theta)
{
    return {std::cos(theta), -std::sin(theta)};
}

void TSpAnEngine::DirectTransform()
{
    CountPoints();
    const unsigned K = pointCount;
    if (observer)
        observer->ProgressStart("ДПФ " + std::to_string(K) + " точек...", K);
    // The output starts from zero: the loaded samples left in re are not part of it.
    std::fill(re.begin(), re.begin() + sampleCount, 0.0);

    StartTiming();
    for (unsigned k = 0; k < K; ++k) {
        double sumRe = 0.0;
        double sumIm = 0.0;
        std::uint32_t q = 0;
        for (unsigned n = 0; n < sampleCount; ++n) {
            const TComplex w = Twiddle(length, q);
            sumRe += signal[n] * w.re;
            sumIm += signal[n] * w.im;
            q += k;
        }
        re[k] = sumRe;
        im[k] = sumIm;
        ReportProgressStep();
    }
    StopTiming();
    ToPolar(K);
}

void TSpAnEngine::FastTransform()
{
    const unsigned stages = lowestSetBit(length);
    if (observer)
        observer->ProgressStart("БПФ " + std::to_string(length) + " точек...", stages);

    StartTiming();
    BitReverse();
    const unsigned block = std::min(length, kCacheBlock);
    InCacheStages(block);
    unsigned s = lowestSetBit(block) + 1;
    for (; s + 1 <= stages; s += 2) {
        ReportProgressStep();
        ReportProgressStep();
        WideStagePair(1u << s);
    }
    if (s <= stages) {
        ReportProgressStep();
        WideStage(1u << s);
    }
    StopTiming();

    CountPoints();
    ToPolar(length);
    re[length] = re[0];
    im[length] = im[0];
}

// The bit-reversal permutation of the zero-padded input. Only the first
// sampleCount points can be non-zero (the rest is padding, the imaginary
// parts are all zero) and `signal` still holds them, so the permuted array
// is zeros with signal[i] at the reverse of i: every point lands where the
// textbook's exchanges put it, without sweeping the padding.
void TSpAnEngine::BitReverse()
{
    std::fill(re.begin(), re.begin() + sampleCount, 0.0);
    unsigned j = 0;
    for (unsigned i = 0; i < sampleCount; ++i) {
        re[j] = signal[i];
        // j := the next index in bit-reversed counting.
        unsigned m = length >> 1;
        while (j & m) {
            j ^= m;
            m >>= 1;
        }
        j |= m;
    }
}

// Stages of span up to `block` never reach outside an aligned block of that
// many points. Their twiddles are computed first, each once, by Twiddle;
// then each block runs through all of these stages while it is in cache,
// two stages per sweep where it can. Every butterfly sees exactly the
// operands of the textbook stage order, so the result is bit-identical to
// it.
void TSpAnEngine::InCacheStages(unsigned block)
{
    double *const e = blockTwiddleE.data();
    double *const sum = blockTwiddleSum.data();
    double *const diff = blockTwiddleDiff.data();
    for (unsigned le = 2; le <= block; le *= 2) {
        const unsigned h = le / 2;
        FillTwiddles(le, 0, h, e + h - 1, sum + h - 1, diff + h - 1);
    }
    // Span le's twiddles start at index le/2 − 1.
    const TwiddleFactors table{e, sum, diff};
    double *const xr = re.data();
    double *const xi = im.data();
    for (unsigned begin = 0; begin < length; begin += block) {
        const unsigned end = begin + block;
        unsigned le = 2;
        if (block >= 8) {
            FirstThreeStages(xr, xi, begin, end, e, sum, diff);
            le = 16;
        }
        for (; 2 * le <= block; le *= 4) {
            const unsigned h = le / 2;
            StagePairRuns(xr, xi, begin, end, le, h, table.Offset(h - 1), table.Offset(le - 1),
                          table.Offset(le - 1 + h));
        }
        if (le <= block)
            ButterflyRuns(xr, xi, begin, end, le, le / 2, e + le / 2 - 1, sum + le / 2 - 1, diff + le / 2 - 1);
    }
    for (unsigned le = 2; le <= block; le *= 2)
        ReportProgressStep();
}

// A stage wider than a cache block: the twiddles of kGroupChunk consecutive
// groups are computed, each once, and the array is swept for them, so that
// the sweep reads runs of neighbouring points instead of single points at
// power-of-two strides.
void TSpAnEngine::WideStage(unsigned le)
{
    const unsigned h = le / 2;
    double e[kGroupChunk];
    double sum[kGroupChunk];
    double diff[kGroupChunk];
    for (unsigned g0 = 0; g0 < h; g0 += kGroupChunk) {
        const unsigned groups = std::min(kGroupChunk, h - g0);
        FillTwiddles(le, g0, groups, e, sum, diff);
        ButterflyRuns(re.data(), im.data(), g0, length, le, groups, e, sum, diff);
    }
}

// Wide stages le and 2·le in one sweep: for each chunk of groups g of span
// le, the twiddles of span le at g and of span 2·le at g and g + le/2. Each
// twiddle of both stages is still computed exactly once.
void TSpAnEngine::WideStagePair(unsigned le)
{
    const unsigned h = le / 2;
    double e[3][kGroupChunk];
    double sum[3][kGroupChunk];
    double diff[3][kGroupChunk];
    for (unsigned g0 = 0; g0 < h; g0 += kGroupChunk) {
        const unsigned groups = std::min(kGroupChunk, h - g0);
        FillTwiddles(le, g0, groups, e[0], sum[0], diff[0]);
        FillTwiddles(2 * le, g0, groups, e[1], sum[1], diff[1]);
        FillTwiddles(2 * le, g0 + h, groups, e[2], sum[2], diff[2]);
        StagePairRuns(re.data(), im.data(), g0, length, le, groups, {e[0], sum[0], diff[0]},
                      {e[1], sum[1], diff[1]}, {e[2], sum[2], diff[2]});
    }
}

void TSpAnEngine::FillTwiddles(unsigned le, unsigned g0, unsigned groups, double *e, double *sum, double *diff)
{
    // Twiddle of every group, once each, with the angles of a run of groups
    // formed first: the extended-precision products then no longer hold up
    // each cos and sin, and every value is exactly Twiddle's.
    double theta[kGroupChunk];
    for (unsigned first = 0; first < groups; first += kGroupChunk) {
        const unsigned run = std::min(kGroupChunk, groups - first);
        for (unsigned i = 0; i < run; ++i)
            theta[i] = TwiddleAngle(le, g0 + first + i);
        for (unsigned i = 0; i < run; ++i) {
            const TComplex u = TwiddleOfAngle(theta[i]);
            e[first + i] = u.re;
            sum[first + i] = u.re + u.im;
            diff[first + i] = u.im - u.re;
        }
    }
}

void TSpAnEngine::CountPoints()
{
    if (wMax == kPi) {
        pointCount = length / 2;
        return;
    }
    // The highest grid point not above wMax, judged by the accumulated sum
    // of steps rather than by k·dW; wMax ≥ 0.01 makes at least one pass.
    const double dW = twoPi / length;
    double e = 0.0;
    unsigned k = 0;
    while (e <= wMax) {
        e += dW;
        ++k;
    }
    pointCount = k > 0 ? k - 1 : 0;
}

void TSpAnEngine::ToPolar(unsigned points)
{
    for (unsigned p = 0; p < points; ++p) {
        const double a = re[p];
        const double b = im[p];
        im[p] = (a == 0.0 && b == 0.0) ? 0.0 : std::atan2(b, a);
        // a·a + b·b overflows for parts above about 1e154; hypot, slower,
        // serves only there.
        const double square = a * a + b * b;
        re[p] = std::isfinite(square) ? std::sqrt(square) : std::hypot(a, b);
    }
}

void TSpAnEngine::StartTiming()
{
    timingStart = std::chrono::steady_clock::now();
}

void TSpAnEngine::StopTiming()
{
    using namespace std::chrono;
    const steady_clock::time_point end = steady_clock::now();
    // Whole milliseconds as the difference of two millisecond readings.
    timeMs = static_cast<int>(time_point_cast<milliseconds>(end).time_since_epoch().count()
                              - time_point_cast<milliseconds>(timingStart).time_since_epoch().count());
    timeUs = duration<double, std::micro>(end - timingStart).count();
}

void TSpAnEngine::ReportProgressStep()
{
    if ((flags & kIndication) && observer)
        observer->ProgressStep();
}

void TSpAnEngine::FindWidth()
{
    const double dW = twoPi / length;
    switch (GetCriterion()) {
    case 1:
        wm = EnergyWidth(re.data(), pointCount, dW, energyPart);
        break;
    case 2:
        wm = RectangleWidth(re.data(), pointCount, dW);
        break;
    default:
        wm = AmplitudeWidth(re.data(), pointCount, dW, amplitudeLevel);
        break;
    }
}

double TSpAnEngine::AmplitudeWidth(const double *A, unsigned K, double dW, double level)
{
    if (K == 0)
        return 0.5;
    double amax = A[0];
    for (unsigned i = 0; i < K; ++i)
        amax = std::max(amax, A[i]);
    const double threshold = amax * level;
    // c: first index of the last run of points at or under the threshold.
    bool below = false;
    unsigned c = 0;
    for (unsigned i = 0; i < K; ++i) {
        if (A[i] <= threshold && !below) {
            c = i;
            below = true;
        }
        if (A[i] > threshold)
            below = false;
    }
    const double width = dW * c;
    return width == 0.0 ? 0.5 : width;
}

double TSpAnEngine::EnergyWidth(const double *A, unsigned K, double dW, double part)
{
    long double energy = 0.0L;
    for (unsigned i = 0; i < K; ++i)
        energy += static_cast<long double>(A[i]) * A[i];
    const long double target = energy * part;
    double sum = 0.0;
    unsigned i = 0;
    while (target > sum && i < K) {
        sum += A[i] * A[i];
        ++i;
    }
    const double width = i > 0 ? dW * (i - 1) : 0.0;
    return width == 0.0 ? 0.5 : width;
}

double TSpAnEngine::RectangleWidth(const double *A, unsigned K, double dW)
{
    long double sum = 0.0L;
    long double amax = K > 0 ? A[0] : 0.0L;
    for (unsigned i = 0; i < K; ++i) {
        sum += A[i];
        if (A[i] > amax)
            amax = A[i];
    }
    if (amax == 0.0L)
        return 1.0;
    const double width = static_cast<double>(dW * sum / amax);
    return width == 0.0 ? 0.5 : width;
}

} // namespace orvane
