// Number text conversions and key filters.
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace orvane {
namespace {

// Only the first 30001 characters are searched; any later ones are copied unchanged.
constexpr std::size_t kScanLimit = 30001;
// The character code that Backspace arrives as in the key filters.
constexpr char kBackspace = 8;

std::string replaceFirst(const std::string &text, char from, char to)
{
    std::string copy = text;
    const std::size_t end = std::min(copy.size(), kScanLimit);
    // Stops at the first match: "1.2.3" becomes "1,2.3".
    for (std::size_t i = 0; i < end; ++i) {
        if (copy[i] == from) {
            copy[i] = to;
            break;
        }
    }
    return copy;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number must use '.' and fill the whole (trimmed) text; from_chars is
// locale-independent and takes no '+' sign, which is handled here.
bool parseWithPoint(std::string s, double &value)
{
    std::size_t b = 0, e = s.size();
    // Only spaces and tabs count as blanks to trim.
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    // One sign at most: a '+' is dropped only before a digit or the point.
    if (!s.empty() && s[0] == '+') {
        s.erase(0, 1);
        // So "+-5" and "++5" are refused instead of parsing as a signed number.
        if (!s.empty() && (s[0] == '-' || s[0] == '+'))
            return false;
    }
    // Only digits, one point, sign and exponent may appear: from_chars would
    // also take "inf", "nan" and hexadecimal forms.
    for (char c : s)
        if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    // Also refuses an empty text, a lone "+" and a leading exponent such as "e5".
    if (s.empty() || !(isDigit(s[0]) || s[0] == '.' || s[0] == '-'))
        return false;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses a partly read text such as "1-2" or "1.2.3"; out-of-range input such
    // as "1e999" fails through ec.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

std::string FormatNumber(double value, int decimals)
{
    char buffer[400];
    // The 400-character buffer holds the widest fixed result: the largest double has 309 integer
    // digits, plus sign, point and seven decimals.
    const bool fixed = decimals >= 0 && decimals <= 7;
    const auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    return std::string(buffer, result.ptr);
}

std::string FloatToText(int digits, double value)
{
    return PointToComma(FormatNumber(value, digits));
}

std::string FixedText(double value, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    char buffer[128];
    // With precision 5, 12345.6 stays fixed and 123456 goes to the exponent form; non-finite
    // values also take that branch.
    if (std::isfinite(value) && std::fabs(value) < std::pow(10.0, precision)) {
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
        return PointToComma(std::string(buffer, fixed.ptr));
    }
    // precision − 1 digits after the point give precision significant digits: 123456 with
    // precision 5 gives "1.2346e+05".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    std::string text(buffer, result.ptr);
    // Upper-case exponent with at least two digits, as in "1,2346E+05".
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        // Skips 'e' and the sign, then pads to two digits; text[e + 1] puts the sign back after
        // "E".
        std::string exponent = text.substr(e + 2);
        if (exponent.size() < 2)
            exponent.insert(0, "0");
        text = text.substr(0, e) + "E" + text[e + 1] + exponent;
    }
    return PointToComma(text);
}

std::string CoordinateText(double x, double y, int digitsX, int digitsY)
{
    return "(" + FixedText(x, 5, digitsX) + "; " + FixedText(y, 5, digitsY) + ")";
}

bool TextToFloat(const std::string &text, double &value)
{
    // The point form is tried first; "1,5" fails it and succeeds once its first comma becomes a
    // point, while "1.5,3" fails both.
    if (parseWithPoint(text, value))
        return true;
    if (parseWithPoint(CommaToPoint(text), value))
        return true;
    value = 0;
    return false;
}

std::string PointToComma(const std::string &text)
{
    return replaceFirst(text, '.', ',');
}

std::string CommaToPoint(const std::string &text)
{
    return replaceFirst(text, ',', '.');
}

void DecimalKeyFilter(char &key, const std::string &editText)
{
    // Mapped first so that the one-separator check below treats both keys alike.
    if (key == '.')
        key = ',';
    if (key == ',') {
        if (editText.find(',') != std::string::npos)
            key = '\0';
        return;
    }
    if (key == kBackspace || isDigit(key))
        return;
    key = '\0';
}

bool DigitKeyFilter(char &key)
{
    if (key == kBackspace || isDigit(key))
        return true;
    key = '\0';
    return false;
}

} // namespace orvane
