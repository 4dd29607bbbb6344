// Number text with a decimal comma, tolerant parsing and key filters.
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace orvane {
namespace {

struct FormatCase
{
    int digits;
    double value;
    const char *text;
};

class FloatToTextCases : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FloatToTextCases, UsesADecimalComma)
{
    const FormatCase c = GetParam();
    // The first argument picks the form in the cases below: 4 and 7 give fixed digits after a
    // comma, 9 and -1 give exponent form with six digits, and 0 rounds to a whole number.
    EXPECT_EQ(FloatToText(c.digits, c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatToTextCases,
                         testing::Values(FormatCase{4, 0.5, "0,5000"}, FormatCase{9, 12.5, "1,250000e+01"},
                                         FormatCase{-1, 0.001, "1,000000e-03"}, FormatCase{0, 2.5, "2"},
                                         FormatCase{0, 3.5, "4"}, FormatCase{7, -1.0 / 3, "-0,3333333"},
                                         FormatCase{4, 1234567.0, "1234567,0000"},
                                         FormatCase{2, 0.125, "0,12"}));

struct ParseCase
{
    const char *text;
    bool ok;
    double value;
};

class TextToFloatCases : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TextToFloatCases, AcceptsEitherSeparatorOnly)
{
    const ParseCase c = GetParam();
    // A start of -99 shows that parsing writes the value even on failure, where the expected value
    // is 0.
    double v = -99;
    EXPECT_EQ(TextToFloat(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToFloatCases,
    testing::Values(ParseCase{"2.5", true, 2.5}, ParseCase{"2,5", true, 2.5}, ParseCase{"2,5,1", false, 0},
                    ParseCase{"2.5,1", false, 0}, ParseCase{"1.2.3", false, 0}, ParseCase{" -0,25 ", true, -0.25},
                    ParseCase{"+3", true, 3}, ParseCase{"1,5e-3", true, 0.0015}, ParseCase{",5", true, 0.5},
                    ParseCase{"", false, 0}, ParseCase{"abc", false, 0}, ParseCase{"inf", false, 0},
                    ParseCase{"nan", false, 0}, ParseCase{"1e999", false, 0}, ParseCase{"0x10", false, 0},
                    ParseCase{"5 5", false, 0}));

// One sign at most, on the mantissa; the exponent has its own.
struct SignCase
{
    const char *name;
    const char *text;
    bool ok;
    double value;
};

class TextToFloatSigns : public testing::TestWithParam<SignCase>
{
};

TEST_P(TextToFloatSigns, TakeOneSignAtMost)
{
    const SignCase c = GetParam();
    double v = -99;
    EXPECT_EQ(TextToFloat(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    if (c.ok && c.value == 0.0) {
        // For a zero result the sign bit must match a leading minus after any blanks: "-0" sets
        // it, "+0" does not.
        EXPECT_EQ(std::signbit(v), c.text[std::strspn(c.text, " ")] == '-') << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToFloatSigns,
    testing::Values(SignCase{"PlusMinusFive", "+-5", false, 0}, SignCase{"PlusMinusZero", "+-0", false, 0},
                    SignCase{"BlankedPlusMinusExponent", " +-1e3 ", false, 0},
                    SignCase{"PlusMinusComma", "+-0,5", false, 0}, SignCase{"MinusPlus", "-+5", false, 0},
                    SignCase{"TwoPluses", "++5", false, 0}, SignCase{"TwoMinuses", "--5", false, 0},
                    SignCase{"SignAlone", "+", false, 0}, SignCase{"PlusBlankFive", "+ 5", false, 0},
                    SignCase{"PlusFive", "+5", true, 5}, SignCase{"MinusFive", "-5", true, -5},
                    SignCase{"MinusZero", "-0", true, 0}, SignCase{"PlusZero", "+0", true, 0},
                    SignCase{"PlusComma", "+,5", true, 0.5}, SignCase{"MinusPoint", "-.5", true, -0.5},
                    SignCase{"SignedExponent", "+1e+3", true, 1000}, SignCase{"NegativeExponent", "-2,5E-1", true, -0.25},
                    SignCase{"ExponentTwoSigns", "1e+-3", false, 0}),
    [](const testing::TestParamInfo<SignCase> &info) { return std::string(info.param.name); });

TEST(PointAndComma, ReplaceOnlyTheFirst)
{
    // Only the first separator is swapped; a second one of either kind stays.
    EXPECT_EQ(PointToComma("1.2.3"), "1,2.3");
    EXPECT_EQ(CommaToPoint("1,2,3"), "1.2,3");
    EXPECT_EQ(PointToComma("12"), "12");
    const std::string longText = std::string(30001, '1') + ".";
    // The point sits at index 30001, beyond the scan, so the text comes back unchanged.
    EXPECT_EQ(PointToComma(longText), longText); // beyond the scan limit
}

struct KeyCase
{
    char key;
    const char *editText;
    char result;
};

class DecimalKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(DecimalKeys, Filter)
{
    const KeyCase c = GetParam();
    char key = c.key;
    DecimalKeyFilter(key, c.editText);
    EXPECT_EQ(key, c.result) << "key " << int(c.key) << " into '" << c.editText << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalKeys,
                         testing::Values(KeyCase{'.', "12", ','}, KeyCase{'.', "1,2", '\0'},
                                         KeyCase{',', "1,2", '\0'}, KeyCase{',', "", ','},
                                         KeyCase{'7', "1,2", '7'}, KeyCase{8, "1,2", 8},
                                         KeyCase{'-', "", '\0'}, KeyCase{'e', "1", '\0'},
                                         KeyCase{' ', "1", '\0'}));

TEST(DigitKeys, OnlyDigitsAndBackspace)
{
    // Walks every code 0..126; only digits and backspace return true and keep the key, all others
    // return false and clear it to '\0'.
    for (char c = 0; c < 127; ++c) {
        char key = c;
        const bool passes = (c >= '0' && c <= '9') || c == 8;
        EXPECT_EQ(DigitKeyFilter(key), passes) << int(c);
        EXPECT_EQ(key, passes ? c : '\0') << int(c);
    }
}

} // namespace
} // namespace orvane
