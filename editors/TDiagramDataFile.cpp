// Chart data as spreadsheet text.
#include "editors/TDiagramDataFile.h"

#include "charting/TDiagramModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace orvane {
namespace {

// A list linked on to another chart's list is walked, never trusted to end.
constexpr int kMaxSeries = 256;

// A cell containing ';', a quote, CR or LF is put in quotes, with each inner quote doubled: a"b;c
// becomes "a""b;c". Any other text is returned unchanged.
std::string field(const std::string &text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Only spaces are stripped, at both ends; empty or all-space text gives "".
std::string trimmed(const std::string &text)
{
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

bool isDiscrete(const TKeeper &keeper)
{
    return keeper.GetForm() == TKeeper::FormDiscrete || keeper.GetForm() == TKeeper::FormPeriodicDiscrete;
}

bool isPeriodic(const TKeeper &keeper)
{
    return keeper.GetForm() == TKeeper::FormPeriodic || keeper.GetForm() == TKeeper::FormPeriodicDiscrete;
}

// The points of one visible series, with x and y of equal length.
struct Series
{
    std::vector<double> x;
    std::vector<double> y;
};

} // namespace

std::string TDiagramDataFile::Number(double value)
{
    if (!std::isfinite(value))
        return std::string();
    char buffer[64];
    // Up to 10 significant digits in general format, then the point becomes a comma: 0.1 gives
    // "0,1", 1e20 gives "1e+20", 12345678901 gives "1,23456789e+10".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

int TDiagramDataFile::Points(TKeeper &keeper, double xFrom, double xTo, double *x, double *y, int capacity)
{
    const double step = keeper.GetStep();
    const int count = keeper.GetCount();
    // Returns no points for a non-positive capacity, count or step, a non-finite bound or a
    // reversed range.
    if (capacity <= 0 || count <= 0 || !(step > 0) || !std::isfinite(xFrom) || !std::isfinite(xTo) || xTo < xFrom)
        return 0;
    const double x0 = keeper.GetXmin();
    // Grid indices inside the visible range, then inside what the series
    // covers: its samples, their mirror image, or every period.
    double first = std::ceil((xFrom - x0) / step - 1e-9);
    // The 1e-9 tolerance keeps a bound that falls on a grid point despite rounding. With Xmin 0,
    // step 0.5 and range [1, 2.2], first is 2 and last is 4.
    double last = std::floor((xTo - x0) / step + 1e-9);
    if (!isPeriodic(keeper)) {
        // A symmetric series also covers its mirror image, so for count 5 the indices run from -4
        // to 4. A periodic series is not clamped at all.
        const double lowest = keeper.GetSymmetry() != TKeeper::SymmetryNone ? -(count - 1) : 0;
        first = std::max(first, lowest);
        last = std::min(last, double(count - 1));
    }
    if (!(last >= first))
        return 0;
    const double span = last - first + 1;
    // The stride thins a long span evenly. For a span of 250000 and capacity 100000 the stride is
    // 3, which gives 83334 points.
    const double stride = span > capacity ? std::ceil(span / capacity) : 1.0;
    int n = 0;
    for (double i = first; i <= last && n < capacity; i += stride) {
        const double xi = x0 + i * step;
        x[n] = xi;
        // Discrete forms are read by grid index, which can be negative or past count - 1 for
        // symmetric or periodic series. The others are evaluated at the x value itself.
        y[n] = isDiscrete(keeper) ? keeper.SampleAt(static_cast<int>(i)) : keeper.ValueAt(xi);
        ++n;
    }
    return n;
}

std::string TDiagramDataFile::Text(TDiagramModel &diagram, const std::string &xName, const std::string &yName)
{
    const std::string xn = trimmed(xName).empty() ? "x" : trimmed(xName);
    const std::string yn = trimmed(yName).empty() ? "y" : trimmed(yName);
    std::vector<Series> series;
    // The header starts with the UTF-8 byte order mark.
    std::string header = "\xEF\xBB\xBF";
    int number = 0;
    TKeeper *keeper = diagram.GetKeeper(0);
    // The walk stops after kMaxSeries keepers even if the chain goes on.
    for (int walked = 0; keeper && walked < kMaxSeries; keeper = keeper->GetNext(), ++walked) {
        if (!keeper->IsVisible())
            continue;
        Series s;
        // The buffers are sized to MaxRows for Points, then cut to the number of points it
        // returned.
        s.x.resize(MaxRows);
        s.y.resize(MaxRows);
        const int n = Points(*keeper, diagram.GetXmin(), diagram.GetXmax(), s.x.data(), s.y.data(), MaxRows);
        s.x.resize(n);
        s.y.resize(n);
        ++number;
        const std::string k = " (" + std::to_string(number) + ")";
        // Only the first series' x column carries the chart's name.
        if (number == 1)
            header += field(diagram.GetNameDiagram() + ": " + xn + k);
        else
            header += ";" + field(xn + k);
        header += ";" + field(yn + k);
        series.push_back(std::move(s));
    }
    // With no visible series, the header still names the chart's x and y columns, and no data rows
    // follow.
    if (series.empty())
        header += field(diagram.GetNameDiagram() + ": " + xn) + ";" + field(yn);
    std::string text = header + "\r\n";
    std::size_t rows = 0;
    for (const Series &s : series)
        rows = std::max(rows, s.x.size());
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t k = 0; k < series.size(); ++k) {
            if (k > 0)
                text += ';';
            // A series with no more points leaves two empty cells, so the later series stay in
            // their columns.
            if (r < series[k].x.size())
                text += Number(series[k].x[r]) + ";" + Number(series[k].y[r]);
            else
                text += ';';
        }
        text += "\r\n";
    }
    return text;
}

std::string TDiagramDataFile::CorrectName(const std::string &name, bool &corrected, std::string &extension)
{
    // The extension of the file's own name, never a point in a folder name.
    const std::size_t slash = name.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find_last_of('.');
    // A dot before the last '/' belongs to a folder: "dir.v2/data" has no extension and becomes
    // "dir.v2/data.csv". "a.CSV" is kept, with extension ".CSV".
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    extension = hasExtension ? name.substr(dot) : std::string();
    std::string lower = extension;
    for (char &c : lower)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    corrected = lower != ".csv";
    if (!corrected)
        return name;
    return (hasExtension ? name.substr(0, dot) : name) + ".csv";
}

} // namespace orvane
