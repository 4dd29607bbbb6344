// Table file bytes and the tab-separated export text.
#include "editors/TTableFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

constexpr std::size_t kValueSize = 8;

// Byte order is fixed by the file, not by the machine.
double decodeLittleEndian(const unsigned char *bytes)
{
    // Byte i fills bits 8i to 8i+7, so the first byte read becomes the lowest byte of the value
    // whatever the machine's own order.
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kValueSize; ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    double value;
    // Copying the bits, rather than reading through a cast pointer, keeps the reinterpretation
    // within defined behaviour.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void encodeLittleEndian(double value, std::string &out)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (std::size_t i = 0; i < kValueSize; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}

} // namespace

TTableFile::TReadResult TTableFile::Read(const unsigned char *data, std::size_t size, std::vector<double> &values,
                                         int &badIndex)
{
    values.clear();
    badIndex = -1;
    // The count is whole eight-byte groups, capped at cellCapacity. For example, a 20-byte buffer
    // gives 2 values and its last 4 bytes are ignored, while 5000 bytes would give 625 values, cut
    // to 500.
    const std::size_t count = std::min(size / kValueSize, static_cast<std::size_t>(cellCapacity));
    // Values go into a local vector and are swapped in only at the end, so on NotFinite the
    // caller's vector stays cleared rather than half filled.
    std::vector<double> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double value = decodeLittleEndian(data + i * kValueSize);
        if (!std::isfinite(value)) {
            badIndex = static_cast<int>(i);
            return TReadResult::NotFinite;
        }
        read.push_back(value);
    }
    values.swap(read);
    return TReadResult::Ok;
}

std::string TTableFile::Write(const double *values, int count)
{
    std::string bytes;
    // A null pointer or a count of zero or less gives an empty string, i.e. a file with no values.
    if (!values || count <= 0)
        return bytes;
    bytes.reserve(static_cast<std::size_t>(count) * kValueSize);
    for (int i = 0; i < count; ++i)
        encodeLittleEndian(values[i], bytes);
    return bytes;
}

std::string TTableFile::ExportText(const std::string &signalName, const std::vector<std::string> &cellTexts,
                                   int usedCount, const std::string &lineBreak)
{
    // A usedCount of 0 becomes 1, so at least the s(0) label line and value line are written; 600
    // becomes 500.
    usedCount = std::clamp(usedCount, 1, cellCapacity);
    std::string text;
    // Rows step by ten. With usedCount 23 the row starts are 0, 10 and 20, and the third row
    // writes all ten labels s(20) to s(29) but values only up to index 22 before returning.
    for (int rowStart = 0; rowStart < usedCount; rowStart += 10) {
        for (int c = 0; c < 10; ++c)
            text += LabelText(signalName, rowStart + c) + '\t';
        text += lineBreak;
        for (int c = 0; c < 10; ++c) {
            const int index = rowStart + c;
            // An index past the end of cellTexts still gets its tab, so the columns stay aligned
            // under the labels.
            if (static_cast<std::size_t>(index) < cellTexts.size())
                text += cellTexts[static_cast<std::size_t>(index)];
            text += '\t';
            if (index == usedCount - 1)
                return text;
        }
        text += lineBreak;
    }
    return text;
}

std::string TTableFile::LabelText(const std::string &signalName, int index)
{
    return signalName + "(" + std::to_string(index) + ")";
}

std::string TTableFile::ValueText(double value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    // Without a format argument, to_chars writes the shortest text that reads back to the same
    // double, and 64 bytes is more than any double needs.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // The decimal point becomes a comma, so 0.1 is written as "0,1".
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

} // namespace orvane
