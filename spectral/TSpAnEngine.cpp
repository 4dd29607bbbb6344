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

// One butterfly: T = b·u with (c + di)(e + bi) formed by three
// multiplications, each rounded to double; then b := a − T, a := a + T.
inline void Butterfly(double &ar, double &ai, double &br, double &bi, double e, double b)
{
    const double c = br;
    const double d = bi;
    const double f = (c + d) * e;
    const double tRe = f - d * (e + b);
    const double tIm = f + c * (b - e);
    br = ar - tRe;
    bi = ai - tIm;
    ar = ar + tRe;
    ai = ai + tIm;
}

// One run of butterflies: points a[g] and b[g] with twiddle u[g]. The four
// runs never overlap (b lies half a span beyond a), which lets the compiler
// vectorise, with wider vectors where the processor has them (contraction
// into fused multiply-adds is off, so every variant rounds alike).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void ButterflyRun(double *__restrict ar, double *__restrict ai, double *__restrict br, double *__restrict bi,
                  std::size_t groups, const double *__restrict uRe, const double *__restrict uIm)
{
    for (std::size_t g = 0; g < groups; ++g)
        Butterfly(ar[g], ai[g], br[g], bi[g], uRe[g], uIm[g]);
}

// Every butterfly of a short span (H points apart) in [begin, end), the
// group loop unrolled: the first stages consist of many tiny blocks, which
// would otherwise cost a call each.
template <unsigned H>
void ShortSpanStage(double *xr, double *xi, std::size_t begin, std::size_t end, const double *uRe,
                    const double *uIm)
{
    for (std::size_t base = begin; base < end; base += 2 * H)
        for (unsigned g = 0; g < H; ++g)
            Butterfly(xr[base + g], xi[base + g], xr[base + g + H], xi[base + g + H], uRe[g], uIm[g]);
}

// The lowest `bits` bits of v in reverse order.
unsigned reverseBits(unsigned v, unsigned bits)
{
    unsigned r = 0;
    for (unsigned b = 0; b < bits; ++b) {
        r = (r << 1) | (v & 1u);
        v >>= 1;
    }
    return r;
}

bool isPowerOfTwo(unsigned v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

TSpAnEngine::TSpAnEngine()
    : signal(maxSamples, 0.0), re(bufferSize, 0.0), im(bufferSize, 0.0),
      blockTwiddleRe(kCacheBlock, 0.0), blockTwiddleIm(kCacheBlock, 0.0), wMax(kPi)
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
    const long double product = static_cast<long double>(b) * static_cast<long double>(twoPi);
    // Dividing by a power of two is exact, and so is multiplying by its
    // reciprocal (itself exact in double), which costs far less.
    const long double quotient = isPowerOfTwo(a) ? product * static_cast<long double>(1.0 / a)
                                                 : product / static_cast<long double>(a);
    const double theta = static_cast<double>(quotient);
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
    for (unsigned s = lowestSetBit(block) + 1; s <= stages; ++s) {
        ReportProgressStep();
        WideStage(1u << s);
    }
    StopTiming();

    CountPoints();
    ToPolar(length);
    re[length] = re[0];
    im[length] = im[0];
}

void TSpAnEngine::BitReverse()
{
    const unsigned bits = lowestSetBit(length);
    if (bits >= 2 * kReverseTileBits)
        TiledBitReverse(bits);
    else
        ClassicBitReverse();
}

// 1-based j as in the classic formulation; only the real parts move, the
// imaginary parts of a real input being all zero here.
void TSpAnEngine::ClassicBitReverse()
{
    const unsigned L = length;
    unsigned j = 1;
    for (unsigned i = 1; i < L; ++i) {
        if (i < j)
            std::swap(re[i - 1], re[j - 1]);
        unsigned m = L / 2;
        while (m > 0 && m < j) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
}

// The same permutation (every pair i, rev(i) exchanged once) visited tile by
// tile: an index splits into high, middle and low bits (h, M, l), and its
// reverse is (rev l, rev M, rev h). The points (·, M, ·) and (·, rev M, ·)
// form two tiles of short contiguous rows, so every cache line is read once
// instead of once per point.
void TSpAnEngine::TiledBitReverse(unsigned bits)
{
    constexpr unsigned t = kReverseTileBits;
    constexpr unsigned side = 1u << t;
    const unsigned middleBits = bits - 2 * t;
    const unsigned highShift = bits - t;
    double *const x = re.data();
    for (unsigned M = 0; M < (1u << middleBits); ++M) {
        const unsigned Mr = reverseBits(M, middleBits);
        if (Mr < M)
            continue;
        for (unsigned h = 0; h < side; ++h) {
            const unsigned hr = reverseBits(h, t);
            for (unsigned l = 0; l < side; ++l) {
                const unsigned i = (h << highShift) | (M << t) | l;
                const unsigned j = (reverseBits(l, t) << highShift) | (Mr << t) | hr;
                if (Mr != M || i < j)
                    std::swap(x[i], x[j]);
            }
        }
    }
}

// The butterflies of span le, groups g0 … g0+groups−1 (twiddles u[0 …]),
// in every block of le points in [begin, end).
void TSpAnEngine::Butterflies(unsigned begin, unsigned end, unsigned le, unsigned g0, unsigned groups,
                              const double *uRe, const double *uIm)
{
    double *const xr = re.data();
    double *const xi = im.data();
    if (g0 == 0 && groups == le / 2) {
        switch (le) {
        case 2: return ShortSpanStage<1>(xr, xi, begin, end, uRe, uIm);
        case 4: return ShortSpanStage<2>(xr, xi, begin, end, uRe, uIm);
        case 8: return ShortSpanStage<4>(xr, xi, begin, end, uRe, uIm);
        default: break;
        }
    }
    const std::size_t h = le / 2;
    for (std::size_t base = begin + g0; base < end; base += le)
        ButterflyRun(xr + base, xi + base, xr + base + h, xi + base + h, groups, uRe, uIm);
}

// Stages of span up to `block` never reach outside an aligned block of that
// many points. Their twiddles are computed first, each once, by Twiddle;
// then each block runs through all of these stages while it is in cache.
// Every butterfly sees exactly the operands of the textbook stage order,
// so the result is bit-identical to it.
void TSpAnEngine::InCacheStages(unsigned block)
{
    double *const uRe = blockTwiddleRe.data();
    double *const uIm = blockTwiddleIm.data();
    for (unsigned le = 2; le <= block; le *= 2) {
        const unsigned h = le / 2;
        for (unsigned g = 0; g < h; ++g) {
            const TComplex u = Twiddle(le, g);
            uRe[h - 1 + g] = u.re;
            uIm[h - 1 + g] = u.im;
        }
    }
    for (unsigned begin = 0; begin < length; begin += block)
        for (unsigned le = 2; le <= block; le *= 2)
            Butterflies(begin, begin + block, le, 0, le / 2, uRe + le / 2 - 1, uIm + le / 2 - 1);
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
    double uRe[kGroupChunk];
    double uIm[kGroupChunk];
    for (unsigned g0 = 0; g0 < h; g0 += kGroupChunk) {
        const unsigned groups = std::min(kGroupChunk, h - g0);
        for (unsigned g = 0; g < groups; ++g) {
            const TComplex u = Twiddle(le, g0 + g);
            uRe[g] = u.re;
            uIm[g] = u.im;
        }
        Butterflies(0, length, le, g0, groups, uRe, uIm);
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
        re[p] = std::sqrt(a * a + b * b);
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
