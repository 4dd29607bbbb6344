// Table file bytes and export text, checked against hand-built bytes and
// hand-written text.
#include "common/NumberText.h"
#include "editors/TTableFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace orvane;

namespace {

using Bytes = std::vector<unsigned char>;

// 1.0 and −2.5 as IEEE 754 binary64, least significant byte first.
const Bytes kOne = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
const Bytes kMinusTwoAndHalf = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0};
// The checks below rely on Read refusing each of these named non-finite patterns.
const Bytes kQuietNaN = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F};
const Bytes kPlusInfinity = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F};
const Bytes kMinusInfinity = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF};

// Concatenates byte pieces in order, so files can be built from whole values.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Passes the bytes and their count to Read; values and bad are outputs.
TTableFile::TReadResult read(const Bytes &bytes, std::vector<double> &values, int &bad)
{
    return TTableFile::Read(bytes.data(), bytes.size(), values, bad);
}

} // namespace

TEST(TTableFileRead, TwentyBytesGiveTwoValuesAndTheLastFourAreIgnored)
{
    const Bytes bytes = join({kOne, kMinusTwoAndHalf, {0x11, 0x22, 0x33, 0x44}});
    ASSERT_EQ(bytes.size(), 20u);
    std::vector<double> values;
    // bad starts at 7, so the check shows that a successful read sets it to -1.
    int bad = 7;
    ASSERT_EQ(read(bytes, values, bad), TTableFile::TReadResult::Ok);
    EXPECT_EQ(values, (std::vector<double>{1.0, -2.5}));
    EXPECT_EQ(bad, -1);
}

TEST(TTableFileRead, EmptyAndShortFilesGiveNoValues)
{
    // values starts non-empty, so both reads must clear it; seven bytes are one short of a whole
    // value.
    std::vector<double> values{3.0};
    int bad = 0;
    EXPECT_EQ(read({}, values, bad), TTableFile::TReadResult::Ok);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(read({1, 2, 3, 4, 5, 6, 7}, values, bad), TTableFile::TReadResult::Ok);
    EXPECT_TRUE(values.empty());
}

TEST(TTableFileRead, MoreThanFiveHundredValuesFillTheTableAndTheRestIsIgnored)
{
    Bytes bytes;
    // 503 ones followed by a NaN at index 503.
    for (int i = 0; i < 503; ++i)
        bytes.insert(bytes.end(), kOne.begin(), kOne.end());
    // A NaN past the table's capacity is never read, so it does no harm.
    bytes.insert(bytes.end(), kQuietNaN.begin(), kQuietNaN.end());
    std::vector<double> values;
    int bad = 0;
    ASSERT_EQ(read(bytes, values, bad), TTableFile::TReadResult::Ok);
    ASSERT_EQ(values.size(), 500u);
    for (double v : values)
        ASSERT_EQ(v, 1.0);
}

struct BadValueCase {
    const char *name;
    Bytes bytes;
    // The index of the first non-finite value, as Read reports it in bad.
    int badIndex;
};

class TTableFileBadValue : public ::testing::TestWithParam<BadValueCase>
{
};

TEST_P(TTableFileBadValue, IsRefusedAndNothingIsReturned)
{
    // values starts non-empty, so a refusal must empty it even when good values came before the
    // bad one.
    std::vector<double> values{5.0};
    int bad = -1;
    EXPECT_EQ(read(GetParam().bytes, values, bad), TTableFile::TReadResult::NotFinite);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(bad, GetParam().badIndex);
}

// Each case puts a non-finite value at a different position, and bad must give that index. In
// NaNAfterTwo, the two good values are discarded as well. SignallingNaN uses a NaN pattern other
// than kQuietNaN.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, TTableFileBadValue,
    ::testing::Values(BadValueCase{"NaNFirst", join({kQuietNaN, kOne}), 0},
                      BadValueCase{"NaNAfterTwo", join({kOne, kOne, kQuietNaN}), 2},
                      BadValueCase{"PlusInfinity", join({kOne, kPlusInfinity}), 1},
                      BadValueCase{"MinusInfinity", join({kMinusInfinity}), 0},
                      BadValueCase{"SignallingNaN", join({kOne, {0x01, 0, 0, 0, 0, 0, 0xF0, 0x7F}}), 1}),
    [](const ::testing::TestParamInfo<BadValueCase> &info) { return std::string(info.param.name); });

TEST(TTableFileWrite, WritesLittleEndianDoublesWithoutHeader)
{
    const double values[] = {1.0, -2.5};
    // Write returns the raw bytes in a string, eight per value, with no count or header in front.
    const std::string bytes = TTableFile::Write(values, 2);
    const Bytes expected = join({kOne, kMinusTwoAndHalf});
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), expected[i]) << "byte " << i;
    EXPECT_TRUE(TTableFile::Write(values, 0).empty());
    // A null pointer with a non-zero count gives empty output too.
    EXPECT_TRUE(TTableFile::Write(nullptr, 3).empty());
}

TEST(TTableFileWrite, ReadsBackEveryValueExactly)
{
    // The values include -0.0 and the smallest denormal. signbit is checked because == treats -0.0
    // and 0.0 as equal.
    const std::vector<double> values = {0.0, -0.0, 1e-300, -123456.789, 3.141592653589793, 1e308,
                                        std::numeric_limits<double>::denorm_min()};
    const std::string bytes = TTableFile::Write(values.data(), static_cast<int>(values.size()));
    std::vector<double> back;
    int bad = 0;
    ASSERT_EQ(TTableFile::Read(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), back, bad),
              TTableFile::TReadResult::Ok);
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(back[i], values[i]);
        EXPECT_EQ(std::signbit(back[i]), std::signbit(values[i]));
    }
}

namespace {

// Texts "0" to count-1, one per cell.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(std::to_string(i));
    return texts;
}

} // namespace

TEST(TTableFileExport, TwelveValuesGiveFourLinesCutAfterTheLastUsedCell)
{
    // Each label row lists all ten labels with a tab after each, then a break. Value rows hold the
    // texts, and the last one stops after the last used value without a break.
    const std::string expected = "s(0)\ts(1)\ts(2)\ts(3)\ts(4)\ts(5)\ts(6)\ts(7)\ts(8)\ts(9)\t\n"
                                 "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t\n"
                                 "s(10)\ts(11)\ts(12)\ts(13)\ts(14)\ts(15)\ts(16)\ts(17)\ts(18)\ts(19)\t\n"
                                 "10\t11\t";
    EXPECT_EQ(TTableFile::ExportText("s", numbered(12), 12), expected);
}

TEST(TTableFileExport, AFullValueLineEndsWithoutABreak)
{
    const std::string expected = "s(0)\ts(1)\ts(2)\ts(3)\ts(4)\ts(5)\ts(6)\ts(7)\ts(8)\ts(9)\t\r\n"
                                 "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t";
    // The fourth argument replaces the line break. A row of ten values fills its line, so the text
    // ends with no break.
    EXPECT_EQ(TTableFile::ExportText("s", numbered(10), 10, "\r\n"), expected);
}

TEST(TTableFileExport, OneValueAndMissingTexts)
{
    EXPECT_EQ(TTableFile::ExportText("s", {"-1,5"}, 1),
              "s(0)\ts(1)\ts(2)\ts(3)\ts(4)\ts(5)\ts(6)\ts(7)\ts(8)\ts(9)\t\n-1,5\t");
    // Cells without a text are written as nothing; a count past the table is
    // clamped to its 500 cells.
    const std::string all = TTableFile::ExportText("s", {}, 900);
    // The text ends with the last label s(499), a break, and ten empty value cells of one tab
    // each.
    const std::string end = "s(499)\t\n" + std::string(10, '\t');
    ASSERT_GE(all.size(), end.size());
    EXPECT_EQ(all.substr(all.size() - end.size()), end);
    EXPECT_EQ(all.find("s(500)"), std::string::npos);
}

struct ValueTextCase {
    const char *name;
    double value;
    const char *text;
};

class TTableFileValueText : public ::testing::TestWithParam<ValueTextCase>
{
};

TEST_P(TTableFileValueText, IsShortestWithACommaAndReadsBackExactly)
{
    // ValueText writes the shortest text that reads back to the same double. It uses a comma as
    // the decimal separator and exponent form for very small or huge values: 1e-7 gives "1e-07".
    const std::string text = TTableFile::ValueText(GetParam().value);
    EXPECT_EQ(text, GetParam().text);
    double back = 0;
    // TextToFloat must accept the comma form and return exactly the original value.
    ASSERT_TRUE(TextToFloat(text, back));
    EXPECT_EQ(back, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TTableFileValueText,
    ::testing::Values(ValueTextCase{"Zero", 0.0, "0"}, ValueTextCase{"Integer", 12.0, "12"},
                      ValueTextCase{"Tenth", 0.1, "0,1"}, ValueTextCase{"NegativeHalf", -2.5, "-2,5"},
                      ValueTextCase{"Small", 1e-7, "1e-07"}, ValueTextCase{"LongerThanACell", 0.1 + 0.2,
                                                                             "0,30000000000000004"},
                      ValueTextCase{"Large", 1234567890123.0, "1234567890123"},
                      ValueTextCase{"Huge", -1.5e300, "-1,5e+300"}),
    [](const ::testing::TestParamInfo<ValueTextCase> &info) { return std::string(info.param.name); });
