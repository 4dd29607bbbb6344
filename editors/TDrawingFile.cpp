// The drawing file: byte layout, writing and a defensive reader.
#include "editors/TDrawingFile.h"

#include "charting/TKeeper.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace orvane {

namespace {

// Each keyword is written as these five letters followed by a zero byte, so it takes six bytes in
// the file, and the reader compares only the five letters.
constexpr std::size_t kLetters = 5;

// Offsets of the header fields.
constexpr std::size_t kCountAt = 6;
// Each double comes right after its six-byte keyword. The keyword at 10 puts Xmin at 16, and each
// later keyword-and-value pair sits 14 bytes further on. The last keyword, at 80, ends the header
// at 86, which is kHeaderSize.
constexpr std::size_t kXminAt = 16;
constexpr std::size_t kXmaxAt = 30;
constexpr std::size_t kXLastAt = 44;
constexpr std::size_t kYminAt = 58;
constexpr std::size_t kYmaxAt = 72;

// A keyword's place in the header and its letters, used only by the reader's check.
struct Keyword
{
    std::size_t offset;
    const char *text;
};
// The offsets follow the order in which ToBytes writes the keywords, including the trailing
// "LLine" that comes before the samples.
constexpr Keyword kKeywords[] = {
    {0, "NDraw"}, {10, "xxmin"}, {24, "xxmax"}, {38, "xLast"}, {52, "yymin"}, {66, "yymax"}, {80, "LLine"},
};

// Copies exactly kLetters characters of text, so text must have at least five, then the zero byte.
void putKeyword(std::vector<std::uint8_t> &out, const char *text)
{
    out.insert(out.end(), text, text + kLetters);
    out.push_back(0);
}

// Lowest byte first whatever the host's byte order; a negative value goes out in its
// two's-complement bits.
void putInt32(std::vector<std::uint8_t> &out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The double's bit pattern is copied whole with memcpy, then written lowest byte first like the
// integers.
void putDouble(std::vector<std::uint8_t> &out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Builds the value from p[3] down to p[0], so p[0] ends up least significant, the inverse of
// putInt32; the caller must ensure four bytes exist.
std::int32_t getInt32(const std::uint8_t *p)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | p[i];
    std::int32_t value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The eight-byte inverse of putDouble; the bits go back into a double through memcpy.
double getDouble(const std::uint8_t *p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Every keyword is compared before the verdict, as the reader of old did.
bool keywordsMatch(const std::uint8_t *data)
{
    // The highest byte read is offset 80 + 5, so data must hold at least 85 bytes; FromBytes
    // checks the size first.
    bool match = true;
    for (const Keyword &k : kKeywords)
        match = (std::memcmp(data + k.offset, k.text, kLetters) == 0) && match;
    return match;
}

// False for NaN, infinities and equal values, so (1, 1) is rejected as well as (2, 1).
bool ordered(double lo, double hi)
{
    return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
}

} // namespace

std::vector<std::uint8_t> TDrawingFile::ToBytes() const
{
    std::vector<std::uint8_t> out;
    // Reserves the exact final size, 86 + 8·n.
    out.reserve(kHeaderSize + kSampleSize * samples.size());
    putKeyword(out, "NDraw");
    putInt32(out, static_cast<std::int32_t>(samples.size()));
    putKeyword(out, "xxmin");
    putDouble(out, Xmin);
    putKeyword(out, "xxmax");
    putDouble(out, Xmax);
    putKeyword(out, "xLast");
    putDouble(out, xLast);
    putKeyword(out, "yymin");
    putDouble(out, Ymin);
    putKeyword(out, "yymax");
    putDouble(out, Ymax);
    putKeyword(out, "LLine");
    for (double v : samples)
        putDouble(out, v);
    return out;
}

bool TDrawingFile::FromBytes(const std::uint8_t *data, std::size_t size)
{
    // The size test runs before keywordsMatch so that the keyword reads stay inside data.
    if (data == nullptr || size < kHeaderSize || !keywordsMatch(data))
        return false;
    // The stored count is believed only when the size agrees with it.
    const std::int32_t n = getInt32(data + kCountAt);
    // A size of 110 gives (110 − 86) / 8 = 3, so n must be 3; a size of 113 fails the remainder
    // test. A negative n is rejected before the cast to size_t.
    if (n < 0 || (size - kHeaderSize) % kSampleSize != 0 ||
        (size - kHeaderSize) / kSampleSize != static_cast<std::size_t>(n))
        return false;
    const double xmin = getDouble(data + kXminAt), xmax = getDouble(data + kXmaxAt);
    const double last = getDouble(data + kXLastAt);
    const double ymin = getDouble(data + kYminAt), ymax = getDouble(data + kYmaxAt);
    if (!ordered(xmin, xmax) || !ordered(ymin, ymax) || !std::isfinite(last))
        return false;
    // A drawing with samples ends right of where it starts.
    if (n > 0 && !ordered(xmin, last))
        return false;
    // Values are gathered in a local, so a bad sample leaves the object untouched.
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) {
        const double v = getDouble(data + kHeaderSize + kSampleSize * static_cast<std::size_t>(k));
        if (!std::isfinite(v))
            return false;
        values.push_back(v);
    }
    // Fields are assigned only after every check has passed.
    Xmin = xmin;
    Xmax = xmax;
    xLast = last;
    Ymin = ymin;
    Ymax = ymax;
    samples = std::move(values);
    return true;
}

std::vector<double> TDrawingFile::Resample(double start, double step, int capacity) const
{
    std::vector<double> out;
    if (samples.empty() || capacity <= 0 || !(step > 0.0) || !std::isfinite(start))
        return out;
    // The keeper spreads the samples evenly from Xmin to xLast and interpolates between them.
    TKeeper keeper;
    keeper.SetArray(samples.data(), static_cast<int>(samples.size()), Xmin, xLast);
    if (keeper.GetCount() != static_cast<int>(samples.size()))
        return out; // the keeper refused the span (reported by it)
    out.reserve(static_cast<std::size_t>(capacity));
    // Counting steps rather than adding them keeps the grid the editor's.
    for (int k = 0; k < capacity; ++k) {
        // With start 0, step 0.5 and xLast 1.2, the values at 0, 0.5 and 1.0 are kept and 1.5
        // stops the loop: 3 values even when capacity is 10.
        const double x = start + k * step;
        // The negated test also stops on a NaN x.
        if (!(x <= xLast))
            break;
        out.push_back(keeper.ValueAt(x));
    }
    return out;
}

} // namespace orvane
