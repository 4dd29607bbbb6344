// Fuzzes the number text functions: any typed text parses or is refused
// without harm, and every finite value shown with FloatToText reads back.
#include "common/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace orvane;

namespace {

bool isSign(char c)
{
    return c == '+' || c == '-';
}

// Two signs in a row where the number starts ("+-5") are never a number.
bool startsWithTwoSigns(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string::npos && first + 1 < text.size() && isSign(text[first]) && isSign(text[first + 1]);
}

void checkParse(const std::string &text)
{
    double value = 1;
    if (TextToFloat(text, value)) {
        if (!std::isfinite(value) || startsWithTwoSigns(text))
            std::abort();
    } else if (value != 0) {
        std::abort();
    }
    PointToComma(text);
    CommaToPoint(text);
    char key = text.empty() ? '1' : text.back();
    DecimalKeyFilter(key, text);
    DigitKeyFilter(key);
}

// What FloatToText shows must read back to the value within half a unit of
// its last decimal (or a relative rounding of the exponent form).
void checkRoundTrip(double value, int decimals)
{
    if (!std::isfinite(value))
        return;
    const std::string shown = FloatToText(decimals, value);
    double back = 0;
    if (!TextToFloat(shown, back))
        std::abort();
    const double unit = decimals >= 0 && decimals <= 7 ? 0.5 * std::pow(10.0, -decimals) : 0;
    const double tolerance = unit + 1e-6 * std::fabs(value) + 1e-300;
    if (std::fabs(back - value) > tolerance)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkParse(std::string(reinterpret_cast<const char *>(data), size));
    if (size >= sizeof(double) + 1) {
        double value;
        std::memcpy(&value, data, sizeof value);
        checkRoundTrip(value, static_cast<int8_t>(data[sizeof value]) % 10);
    }
    return 0;
}
