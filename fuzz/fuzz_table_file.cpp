// Fuzzes the table file reader: any bytes are read or refused without harm,
// at most 500 finite values come out, and what is read writes back to the
// same bytes and exports to text.
#include "editors/TTableFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<double> values;
    int badIndex = -1;
    const auto result = TTableFile::Read(data, size, values, badIndex);
    const std::size_t expected = std::min<std::size_t>(size / 8, TTableFile::cellCapacity);
    if (result != TTableFile::TReadResult::Ok) {
        if (!values.empty() || badIndex < 0 || static_cast<std::size_t>(badIndex) >= expected)
            std::abort();
        return 0;
    }
    if (values.size() != expected || badIndex != -1)
        std::abort();
    const std::string bytes = TTableFile::Write(values.data(), static_cast<int>(values.size()));
    if (bytes.size() != expected * 8 || std::memcmp(bytes.data(), data, bytes.size()) != 0)
        std::abort();
    std::vector<std::string> texts;
    for (double v : values) {
        if (!std::isfinite(v))
            std::abort();
        texts.push_back(TTableFile::ValueText(v));
    }
    const std::string text = TTableFile::ExportText("s", texts, static_cast<int>(texts.size()));
    if (text.empty() || text.back() != '\t')
        std::abort();
    return 0;
}
