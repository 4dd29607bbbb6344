// Table files: the binary .tbl/.inp layout (little-endian doubles, no
// header) and the tab-separated .xls text export of the table editor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvane {

class TTableFile
{
public:
    // The table holds s(0) … s(499).
    static constexpr int cellCapacity = 500;

    enum class TReadResult { Ok, NotFinite };

    // Reads the doubles of a table file held in data[0 .. size): at most
    // cellCapacity of them, a last group of fewer than 8 bytes ignored.
    // values receives them on Ok; on NotFinite (a NaN or infinity among the
    // values read) values is left empty and badIndex names the first bad one.
    static TReadResult Read(const unsigned char *data, std::size_t size, std::vector<double> &values,
                            int &badIndex);

    // The bytes of a table file holding values[0 .. count).
    static std::string Write(const double *values, int count);

    // The export text: the label line and value line of each row of ten, every
    // field followed by a tab, lines ended by lineBreak; the last line is the
    // value line holding cell usedCount − 1, cut after it, without a break.
    // cellTexts holds the texts of the value cells in index order (missing
    // ones count as empty); usedCount is clamped to 1 … cellCapacity.
    static std::string ExportText(const std::string &signalName, const std::vector<std::string> &cellTexts,
                                  int usedCount, const std::string &lineBreak = "\n");

    // The label of cell index: signalName(index), as in "s(12)".
    static std::string LabelText(const std::string &signalName, int index);

    // The shortest text that reads back to exactly value, with a decimal
    // comma ("0,1", "-2,5e-07"); non-finite values give "0".
    static std::string ValueText(double value);
};

} // namespace orvane
