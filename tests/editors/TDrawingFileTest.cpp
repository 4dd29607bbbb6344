// The drawing file: its exact bytes, the refusal of damaged files and the
// resampling of an opened drawing onto a pixel grid.
#include "editors/TDrawingFile.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <limits>
#include <string>

using namespace orvane;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A hand-built file, field by field, independent of the writer.
struct HandFile
{
    // The helpers only append, so the order of the calls is the order of the fields in the file.
    Bytes bytes;
    // Appends exactly five characters of the keyword, then the sixth byte, so each keyword takes
    // six bytes.
    void keyword(const char *five, std::uint8_t sixth = 0)
    {
        bytes.insert(bytes.end(), five, five + 5);
        bytes.push_back(sixth);
    }
    void int32(std::int32_t v)
    {
        // The bit pattern is taken through memcpy and emitted least significant byte first by
        // shifting. This makes the output little-endian on any host: 3 gives 03 00 00 00.
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void dbl(double v)
    {
        // Does the same as int32 for the eight-byte IEEE pattern of the double, least significant
        // byte first.
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
};

// The defaults are the drawing that WritesTheLayoutByteForByte builds through the writer; each
// damage case changes one field of them.
struct Fields
{
    std::int32_t n = 3;
    double xmin = 0, xmax = 10, xLast = 2, ymin = -1, ymax = 1;
    // The keywords are listed in file order, so a case can replace one entry and leave the others
    // correct.
    const char *kw[7] = {"NDraw", "xxmin", "xxmax", "xLast", "yymin", "yymax", "LLine"};
    std::uint8_t sixth = 0;
    std::vector<double> samples{0.0, 0.5, 1.0};
};

// Each of the seven keywords takes 6 bytes, the count 4 and the five limits 8 each. That makes a
// header of 42 + 4 + 40 = 86 bytes, followed by 8 bytes per sample: 110 bytes for the three
// default samples.
Bytes build(const Fields &f)
{
    HandFile h;
    h.keyword(f.kw[0], f.sixth);
    h.int32(f.n);
    h.keyword(f.kw[1], f.sixth);
    h.dbl(f.xmin);
    h.keyword(f.kw[2], f.sixth);
    h.dbl(f.xmax);
    h.keyword(f.kw[3], f.sixth);
    h.dbl(f.xLast);
    h.keyword(f.kw[4], f.sixth);
    h.dbl(f.ymin);
    h.keyword(f.kw[5], f.sixth);
    h.dbl(f.ymax);
    h.keyword(f.kw[6], f.sixth);
    for (double v : f.samples)
        h.dbl(v);
    return h.bytes;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct DamageCase
{
    std::string name;
    std::function<Bytes()> make;
};

std::vector<DamageCase> damageCases()
{
    // Turns a change to the default fields into a byte generator. The generator only runs when the
    // test calls make(), so each test builds its own bytes.
    auto with = [](std::function<void(Fields &)> change) {
        return [change] {
            Fields f;
            change(f);
            return build(f);
        };
    };
    // Each case damages the valid default file in one way. 50 bytes stop inside the xLast value,
    // which spans bytes 44 to 51. The count disagrees with the samples: -1 with none, a huge count
    // with three, or 2 with three, which leaves one sample too many. A keyword differs only in
    // letter case or sits in the wrong position. A limit is NaN or infinite, the x or y limits are
    // reversed, or the x limits are equal. A sample is not finite. xLast equals Xmin while samples
    // are present.
    return {
        {"Empty", [] { return Bytes{}; }},
        {"HeaderOnlyPart", [] { Bytes b = build(Fields{}); b.resize(50); return b; }},
        {"Truncated", [] { Bytes b = build(Fields{}); b.pop_back(); return b; }},
        {"Extended", [] { Bytes b = build(Fields{}); b.push_back(0); return b; }},
        {"ExtendedBySample", [] { Bytes b = build(Fields{}); b.insert(b.end(), 8, 0); return b; }},
        {"CountNegative", with([](Fields &f) { f.n = -1; f.samples.clear(); })},
        {"CountHuge", with([](Fields &f) { f.n = 0x7fffffff; })},
        {"CountTooSmall", with([](Fields &f) { f.n = 2; })},
        {"FirstKeywordOtherCase", with([](Fields &f) { f.kw[0] = "NDRAW"; })},
        {"LastKeywordOtherCase", with([](Fields &f) { f.kw[6] = "LLINE"; })},
        {"XLastKeywordOtherCase", with([](Fields &f) { f.kw[3] = "xlast"; })},
        {"KeywordWrong", with([](Fields &f) { f.kw[4] = "yymax"; })},
        {"XminNaN", with([](Fields &f) { f.xmin = kNaN; })},
        {"XmaxInfinite", with([](Fields &f) { f.xmax = kInf; })},
        {"YminInfinite", with([](Fields &f) { f.ymin = -kInf; })},
        {"YmaxNaN", with([](Fields &f) { f.ymax = kNaN; })},
        {"XLimitsReversed", with([](Fields &f) { f.xmin = 10; f.xmax = 0; })},
        {"XLimitsEqual", with([](Fields &f) { f.xmax = f.xmin; })},
        {"YLimitsReversed", with([](Fields &f) { f.ymin = 1; f.ymax = -1; })},
        {"XLastNaN", with([](Fields &f) { f.xLast = kNaN; })},
        {"XLastAtXminWithSamples", with([](Fields &f) { f.xLast = f.xmin; })},
        {"SampleNaN", with([](Fields &f) { f.samples[1] = kNaN; })},
        {"SampleInfinite", with([](Fields &f) { f.samples[2] = -kInf; })},
    };
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedDrawingFile : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedDrawingFile, IsRefusedAndLeavesTheDrawingAsItWas)
{
    // The drawing starts with values of its own, so any field written before the refusal would
    // show up in the checks below.
    TDrawingFile file;
    file.Xmin = -3;
    file.samples = {7.0};
    const Bytes bytes = GetParam().make();
    EXPECT_FALSE(file.FromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(file.Xmin, -3);
    ASSERT_EQ(file.samples.size(), 1u);
    EXPECT_EQ(file.samples[0], 7.0);
}

// The name generator uses each case's name, so every name must stay a valid test name made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, DamagedDrawingFile, testing::ValuesIn(damageCases()),
                         [](const testing::TestParamInfo<DamageCase> &info) { return info.param.name; });

TEST(DrawingFile, WritesTheLayoutByteForByte)
{
    TDrawingFile file;
    file.Xmin = 0;
    file.Xmax = 10;
    file.xLast = 2;
    file.Ymin = -1;
    file.Ymax = 1;
    file.samples = {0.0, 0.5, 1.0};
    const Bytes written = file.ToBytes();
    // 86 bytes of header plus 8 bytes per sample.
    EXPECT_EQ(written.size(), 86u + 8u * 3u);
    EXPECT_EQ(written, build(Fields{}));
}

TEST(DrawingFile, EmptyDrawingIsHeaderAlone)
{
    TDrawingFile file;
    const Bytes written = file.ToBytes();
    ASSERT_EQ(written.size(), 86u);
    // The last keyword starts at offset 80: 6 + 4 for the count keyword and count, then five
    // keyword-and-limit pairs of 14 bytes each.
    EXPECT_EQ(std::memcmp(written.data() + 80, "LLine\0", 6), 0);
    TDrawingFile back;
    back.samples = {1.0};
    // back starts with one sample, so the check shows that reading a file with no samples clears
    // them.
    ASSERT_TRUE(back.FromBytes(written.data(), written.size()));
    EXPECT_TRUE(back.samples.empty());
}

TEST(DrawingFile, SixthKeywordByteIsNotLookedAt)
{
    Fields f;
    // Every keyword gets 'Z' as its sixth byte, and the file still opens with every field intact.
    f.sixth = 'Z';
    const Bytes bytes = build(f);
    TDrawingFile file;
    ASSERT_TRUE(file.FromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(file.samples, (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(file.xLast, 2.0);
    EXPECT_EQ(file.Ymin, -1.0);
    EXPECT_EQ(file.Ymax, 1.0);
}

TEST(DrawingFile, RoundTripKeepsEveryBit)
{
    TDrawingFile file;
    file.Xmin = -1.25;
    file.Xmax = 3.5e-3 + 7;
    file.xLast = 0.1;
    file.Ymin = -2e5;
    file.Ymax = 1.0 / 3.0;
    file.samples = {-0.0, 1e-300, -7.125, 42.0};
    const Bytes bytes = file.ToBytes();
    TDrawingFile back;
    ASSERT_TRUE(back.FromBytes(bytes.data(), bytes.size()));
    // memcmp compares the bit patterns, so a difference in the last bits fails even where a looser
    // comparison would pass.
    EXPECT_EQ(std::memcmp(&back.Xmax, &file.Xmax, 8), 0);
    EXPECT_EQ(std::memcmp(&back.Ymax, &file.Ymax, 8), 0);
    EXPECT_EQ(back.samples, file.samples);
    // -0.0 equals 0.0 under ==, so the sign of the first sample is checked separately.
    EXPECT_TRUE(std::signbit(back.samples[0]));
}

// n samples spread over [Xmin, xLast], read back at every grid column up to
// and including xLast: the straight lines between them, one more column.
TEST(DrawingFile, ResampleReadsStraightLinesUpToAndIncludingXLast)
{
    TDrawingFile file;
    file.Xmin = 0;
    file.xLast = 4;
    file.samples = {0.0, 2.0, 4.0, 2.0, 0.0}; // step 1
    // As the expected values show, 0.0 is the first column and 0.5 the step. Columns 0, 0.5, …, 4
    // make nine values. Each half-way column is the mean of its neighbours, e.g. column 0.5 lies
    // between 0 and 2 and gives 1. The cap of 100 is not reached.
    const std::vector<double> grid = file.Resample(0.0, 0.5, 100);
    const std::vector<double> expected{0, 1, 2, 3, 4, 3, 2, 1, 0};
    ASSERT_EQ(grid.size(), expected.size());
    for (std::size_t k = 0; k < grid.size(); ++k)
        EXPECT_NEAR(grid[k], expected[k], 1e-12) << k;
}

TEST(DrawingFile, ResampleStopsAtCapacity)
{
    TDrawingFile file;
    file.Xmin = 0;
    file.xLast = 1000;
    file.samples.assign(1001, 1.5);
    // 1001 samples over [0, 1000] would give 1001 columns at step 1. The third argument cuts the
    // result at 300. The drawing is constant, so every column reads 1.5.
    const std::vector<double> grid = file.Resample(0.0, 1.0, 300);
    ASSERT_EQ(grid.size(), 300u);
    EXPECT_EQ(grid.back(), 1.5);
}

TEST(DrawingFile, ResampleOfEmptyDrawingIsEmpty)
{
    // Captures messages, so the check below proves that an empty drawing resamples without
    // reporting anything.
    test::MessageCapture messages;
    TDrawingFile file;
    EXPECT_TRUE(file.Resample(0.0, 0.1, 10).empty());
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
