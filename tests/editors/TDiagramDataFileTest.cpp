// The chart data file: numbers with a decimal comma, the .csv name
// correction, and the rows of the visible series over the visible range,
// checked against values worked out by hand.
#include "charting/TDiagramModel.h"
#include "editors/TDiagramDataFile.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The prefix the header row must start with; the data rows carry none.
const std::string kBom = "\xEF\xBB\xBF";

// Splits on "\r\n". Because the loop stops once start reaches the end, no empty piece follows a
// final separator: "a\r\nb\r\n" gives "a" and "b", and empty text gives no lines.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // On the last piece end is npos, and substr clamps the too-large count to the end of the
        // text.
        result.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return result;
}

struct NumberCase
{
    const char *name;
    double value;
    const char *text;
};

class NumberTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberTest, DecimalComma)
{
    // Number writes a decimal comma and at most ten significant digits (3.14159265358979 becomes
    // "3,141592654"). It drops a zero fraction, writes small values with a two-digit exponent, and
    // gives empty text for NaN and infinity.
    EXPECT_EQ(TDiagramDataFile::Number(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTest,
    testing::Values(NumberCase{"Half", 0.5, "0,5"}, NumberCase{"Whole", 3.0, "3"},
                    NumberCase{"Negative", -2.25, "-2,25"}, NumberCase{"Small", 1.25e-7, "1,25e-07"},
                    NumberCase{"TenDigits", 3.14159265358979, "3,141592654"},
                    NumberCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), ""},
                    NumberCase{"Infinite", std::numeric_limits<double>::infinity(), ""}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

struct NameCase
{
    const char *name;
    const char *given;
    const char *result;
    bool corrected;
    const char *extension;
};

class CorrectNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(CorrectNameTest, ExtensionBecomesCsv)
{
    bool corrected = false;
    std::string extension;
    // Through its out parameters CorrectName reports whether it changed the name and which
    // extension it found, dot included and in the given case. ".csv" in any case is kept; any
    // other extension, or none, becomes ".csv".
    EXPECT_EQ(TDiagramDataFile::CorrectName(GetParam().given, corrected, extension), GetParam().result);
    EXPECT_EQ(corrected, GetParam().corrected);
    EXPECT_EQ(extension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CorrectNameTest,
    testing::Values(NameCase{"CsvKept", "/tmp/a.csv", "/tmp/a.csv", false, ".csv"},
                    NameCase{"UpperCaseKept", "/tmp/a.CSV", "/tmp/a.CSV", false, ".CSV"},
                    NameCase{"OtherReplaced", "/tmp/a.txt", "/tmp/a.csv", true, ".txt"},
                    NameCase{"LastExtensionOnly", "/tmp/a.b.xls", "/tmp/a.b.csv", true, ".xls"},
                    NameCase{"NoneAdded", "/tmp/a", "/tmp/a.csv", true, ""},
                    NameCase{"PointInFolderIgnored", "/tmp/v1.2/a", "/tmp/v1.2/a.csv", true, ""}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

class DataFileText : public testing::Test
{
protected:
    // Every test starts with a chart named "Сигнал" holding two series, and with a capture of the
    // messages raised while it runs.
    DataFileText()
    {
        chart.SetNameDiagram("Сигнал");
        chart.NewKeeperList(2);
    }
    test::MessageCapture messages;
    TDiagramModel chart;
    double curve[5] = {0.0, 0.5, 1.0, 0.5, 0.0};
    double samples[3] = {2.0, -1.0, 4.0};
};

// Series 1 has 5 values over x 0…4; series 2 has 3 discrete samples over 0…2. The range −1…5 still
// yields only x 0…4, so the header plus five rows. Each visible series gets an x and a y column,
// numbered in order, and where series 2 has no value both its fields stay empty, as in "3;0,5;;".
TEST_F(DataFileText, VisibleSeriesSideBySide)
{
    chart.GetKeeper(0)->SetArray(curve, 5, 0, 4);
    chart.GetKeeper(1)->SetArray(samples, 3, 0, 2);
    chart.GetKeeper(1)->SetDiscrete();
    chart.SetRangeX(-1, 5);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "t,c", "s(t), В"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], kBom + "Сигнал: t,c (1);s(t), В (1);t,c (2);s(t), В (2)");
    EXPECT_EQ(rows[1], "0;0;0;2");
    EXPECT_EQ(rows[2], "1;0,5;1;-1");
    EXPECT_EQ(rows[3], "2;1;2;4");
    EXPECT_EQ(rows[4], "3;0,5;;");
    EXPECT_EQ(rows[5], "4;0;;");
    EXPECT_TRUE(messages.messages().empty());
}

// The hidden series gets no columns, and the range 1.5…3.2 keeps only x = 2 and 3.
TEST_F(DataFileText, HiddenSeriesAndOutsideTheRangeLeftOut)
{
    chart.GetKeeper(0)->SetArray(curve, 5, 0, 4);
    chart.GetKeeper(1)->SetArray(samples, 3, 0, 2);
    chart.GetKeeper(1)->SetDiscrete();
    chart.GetKeeper(1)->Hide();
    chart.SetRangeX(1.5, 3.2);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "t", "s"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], kBom + "Сигнал: t (1);s (1)");
    EXPECT_EQ(rows[1], "2;1");
    EXPECT_EQ(rows[2], "3;0,5");
}

// Even symmetry takes the value at −x from x: the samples 2, −1, 4 at 0, 1, 2 are mirrored to 4 at
// −2 and −1 at −1.
TEST_F(DataFileText, EvenSymmetryMirrorsTheCurve)
{
    chart.GetKeeper(0)->Hide();
    chart.GetKeeper(1)->SetArray(samples, 3, 0, 2);
    chart.GetKeeper(1)->SetSymmetry(TKeeper::SymmetryEven);
    chart.SetRangeX(-2, 2);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "ω", "|S|"));
    ASSERT_EQ(rows.size(), 6u);
    const char *expected[] = {"-2;4", "-1;-1", "0;2", "1;-1", "2;4"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i + 1], expected[i]) << "row " << i + 1;
}

// Traced with period 3 and scale 0.5: x = 3 takes sample 0, 2 × 0.5 = 1; x = 4 gives −1 × 0.5 =
// −0,5; x = 5 gives 4 × 0.5 = 2; 6 and 7 then repeat the values of 3 and 4.
TEST_F(DataFileText, PeriodicDiscreteRepeatsWithItsScale)
{
    chart.GetKeeper(0)->Hide();
    chart.GetKeeper(1)->SetArray(samples, 3, 0, 2);
    chart.GetKeeper(1)->SetPeriodicDiscrete(3);
    chart.GetKeeper(1)->SetScale(0.5);
    chart.SetRangeX(3, 7);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "k", "A"));
    ASSERT_EQ(rows.size(), 6u);
    const char *expected[] = {"3;1", "4;-0,5", "5;2", "6;1", "7;-0,5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i + 1], expected[i]) << "row " << i + 1;
}

// Blank axis names become "x" and "y", and a header field that holds the ';' separator is put in
// double quotes. The range 0…1 leaves two data rows.
TEST_F(DataFileText, BlankNamesAndSeparatorsInNames)
{
    chart.SetNameDiagram("a;b");
    chart.GetKeeper(0)->SetArray(curve, 5, 0, 4);
    chart.GetKeeper(1)->Hide();
    chart.SetRangeX(0, 1);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, " ", ""));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], kBom + "\"a;b: x (1)\";y (1)");
}

// With no visible series the header holds the axis names alone, without series numbers.
TEST_F(DataFileText, NoVisibleSeriesGivesTheHeaderAlone)
{
    chart.GetKeeper(0)->Hide();
    chart.GetKeeper(1)->Hide();
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "t", "s"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], kBom + "Сигнал: t;s");
}

// Period 16384 repeated over ±90000 gives far more x values than MaxRows. The output is thinned to
// at most MaxRows rows after the header, yet keeps more than half of that many.
TEST_F(DataFileText, LongPeriodicSeriesIsThinnedToTheRowLimit)
{
    std::vector<double> values(16385);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::cos(0.001 * double(i));
    chart.GetKeeper(0)->Hide();
    chart.GetKeeper(1)->SetArray(values.data(), 16385, 0, 16384);
    chart.GetKeeper(1)->SetPeriodic(16384);
    chart.SetLimitX(-100000, 100000);
    chart.SetRangeX(-90000, 90000);
    const std::vector<std::string> rows = lines(TDiagramDataFile::Text(chart, "x", "y"));
    EXPECT_LE(rows.size(), std::size_t(TDiagramDataFile::MaxRows) + 1);
    EXPECT_GT(rows.size(), std::size_t(TDiagramDataFile::MaxRows) / 2);
    // Every row lies inside the visible range, in increasing order.
    double previous = -1e300;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The x field runs up to the first ';', and its comma is turned back into a point so that
        // std::stod reads it.
        std::string x = rows[r].substr(0, rows[r].find(';'));
        for (char &c : x)
            c = c == ',' ? '.' : c;
        const double v = std::stod(x);
        ASSERT_GE(v, -90000.0);
        ASSERT_LE(v, 90000.0);
        // Strictly rising x also means that thinning yields no repeated row.
        ASSERT_GT(v, previous);
        previous = v;
    }
}

} // namespace
} // namespace orvane
