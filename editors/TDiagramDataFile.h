// The data of a chart as a text file for spreadsheets (.csv): the x and y
// values of each visible series over the visible range, separated by
// semicolons, with a decimal comma, as a spreadsheet in a Russian locale
// reads them.
#pragma once

#include <string>

namespace orvane {

class TDiagramModel;
class TKeeper;

class TDiagramDataFile
{
public:
    // At most this many rows per series; a longer series is thinned evenly.
    static constexpr int MaxRows = 100000;

    // The file's text: a UTF-8 byte order mark, a header line naming the
    // chart and, for each visible series k (1, 2, … in list order), its x
    // and y columns "<xName> (k)" and "<yName> (k)"; then one line per row
    // with the columns of every series side by side, an empty cell where a
    // series has no more points. Empty names become "x" and "y".
    static std::string Text(TDiagramModel &diagram, const std::string &xName, const std::string &yName);

    // The points of one series within [xFrom, xTo]: on its own grid,
    // extended by its symmetry and period as the chart draws it.
    static int Points(TKeeper &keeper, double xFrom, double xTo, double *x, double *y, int capacity);

    // A name whose extension (any case) is ".csv" is kept; any other gets
    // ".csv" in its place and corrected is set. extension receives the
    // original extension ("" when none).
    static std::string CorrectName(const std::string &name, bool &corrected, std::string &extension);

    // A number with up to 10 significant digits and a decimal comma;
    // empty for a value that is not finite.
    static std::string Number(double value);
};

} // namespace orvane
