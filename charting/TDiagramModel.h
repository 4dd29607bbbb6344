// The coordinate model of a chart: visible ranges and their limits, label
// precision, zoom steps, the list of data series, the value↔pixel mapping
// and the layout of the net. Drawing it is the widget's business.
#pragma once

#include "charting/TColor.h"
#include "charting/TKeeper.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane {

// The four fonts of a chart, named for the text they set.
enum class TDiagramFont { NameX, NameY, Name, Net };

// Text metrics in pixels, supplied by whoever draws the chart.
class TTextMeasure
{
public:
    virtual ~TTextMeasure() = default;
    virtual int TextWidth(TDiagramFont font, const std::string &text) const = 0;
    virtual int TextHeight(TDiagramFont font, const std::string &text) const = 0;
    // The nominal size, to pick the larger of two fonts.
    virtual int FontSize(TDiagramFont font) const = 0;
};

// What the layout and the graduation of one axis give the drawing.
struct TAxisTicks
{
    double step = 1.0;
    double eps = 0.0;
    std::vector<double> major;
    std::vector<double> minor;
};

class TDiagramModel
{
public:
    static constexpr double kLimit = 100000.0;
    static constexpr double kMinWidth = 1e-6;

    TDiagramModel();
    virtual ~TDiagramModel();
    TDiagramModel(const TDiagramModel &) = delete;
    TDiagramModel &operator=(const TDiagramModel &) = delete;

    // Rebuilds the picture; every change that affects it ends here. The
    // model alone has no picture.
    virtual void ShowDiagram() {}

    // Appearance; each setter redraws.
    void SetColorBackDiagram(TColor c);
    void SetColorBackNet(TColor c);
    void SetColorNetLine(TColor c);
    void SetPenStyleNetLine(TPenStyle s);
    void SetNameY(const std::string &name);
    void SetNameX(const std::string &name);
    void SetNameDiagram(const std::string &name);
    TColor GetColorBackDiagram() const { return ColorBackDiagram; }
    TColor GetColorBackNet() const { return ColorBackNet; }
    TColor GetColorNetLine() const { return ColorNetLine; }
    TPenStyle GetPenStyleNetLine() const { return PenStyleNetLine; }
    const std::string &GetNameY() const { return NameY; }
    const std::string &GetNameX() const { return NameX; }
    const std::string &GetNameDiagram() const { return NameDiagram; }

    // Ranges: a > b are swapped; narrower than 1e-6 is refused; the bounds
    // are then clamped to the limits.
    void SetRangeX(double a, double b);
    void SetRangeY(double a, double b);
    void SetXmin(double x) { SetRangeX(x, Xmax); }
    void SetXmax(double x) { SetRangeX(Xmin, x); }
    void SetYmin(double y) { SetRangeY(y, Ymax); }
    void SetYmax(double y) { SetRangeY(Ymin, y); }
    double GetXmin() const { return Xmin; }
    double GetXmax() const { return Xmax; }
    double GetYmin() const { return Ymin; }
    double GetYmax() const { return Ymax; }
    // Label decimals, min(|p|, 7); the label adaptation may reach 8.
    void SetPrecisionX(int p);
    void SetPrecisionY(int p);
    int GetPrecisionX() const { return PrecisionX; }
    int GetPrecisionY() const { return PrecisionY; }

    // Hard bounds of the ranges, within ±100000; equal bounds are refused.
    void SetLimitX(double a, double b);
    void SetLimitY(double a, double b);
    void SetLimitXmin(double v) { SetLimitX(v, LimitXmax); }
    void SetLimitXmax(double v) { SetLimitX(LimitXmin, v); }
    void SetLimitYmin(double v) { SetLimitY(v, LimitYmax); }
    void SetLimitYmax(double v) { SetLimitY(LimitYmin, v); }
    double GetLimitXmin() const { return LimitXmin; }
    double GetLimitXmax() const { return LimitXmax; }
    double GetLimitYmin() const { return LimitYmin; }
    double GetLimitYmax() const { return LimitYmax; }

    // Zoom steps.
    void IncrementXmin(double d) { SetRangeX(Xmin + d, Xmax); }
    void IncrementXmax(double d) { SetRangeX(Xmin, Xmax + d); }
    void IncrementYmin(double d) { SetRangeY(Ymin + d, Ymax); }
    void IncrementYmax(double d) { SetRangeY(Ymin, Ymax + d); }
    void IncreaseXmin() { IncrementXmin(StepX()); }
    void ReduceXmin() { IncrementXmin(-StepX()); }
    void IncreaseXmax() { IncrementXmax(StepX()); }
    void ReduceXmax() { IncrementXmax(-StepX()); }
    void IncreaseYmin() { IncrementYmin(StepY()); }
    void ReduceYmin() { IncrementYmin(-StepY()); }
    void IncreaseYmax() { IncrementYmax(StepY()); }
    void ReduceYmax() { IncrementYmax(-StepY()); }
    // The zoom step of an axis for its width and precision.
    static double ZoomStep(double width, int precision);
    double StepX() const { return ZoomStep(Xmax - Xmin, PrecisionX); }
    double StepY() const { return ZoomStep(Ymax - Ymin, PrecisionY); }

    // Ranges fitted to the keepers of the list (visible or not).
    void AutoRangeX();
    void AutoRangeXAverage();
    void AutoRangeY();
    void AutoRangeYAverage();

    // The keeper list: the base keeper (index 0) and those after it. The
    // diagram owns the keepers it creates; a list linked on to another
    // diagram's keepers (SetNext on the base) is read, never destroyed.
    void NewKeeperList(unsigned char n);
    void DeleteKeeperList();
    unsigned char NewKeeper();
    TKeeper *PNewKeeper();
    void DeleteKeeper(unsigned char index);
    void PDeleteKeeper(TKeeper *keeper);
    // Null when no keeper has that index. Valid until the keeper is deleted.
    TKeeper *GetKeeper(unsigned char index);
    unsigned char GetKeeperListLength() const;

    // Value ↔ pixel through the mapping area of the last layout; pixels are
    // truncated toward zero and not clipped.
    int MathToPhisX(double x) const;
    int MathToPhisY(double y) const;
    double PhisToMathX(int px) const;
    double PhisToMathY(int py) const;

    // Label text of value: "%.<p>f" for p = 0 … 7, "%e" otherwise, with a
    // decimal point whatever the locale.
    static std::string num2char(double value, int precision);

    // Places the net and the mapping area in a width × height picture.
    void Layout(int width, int height, const TTextMeasure &measure);
    // Layout, then both axes' steps and ticks and, while labels are shown,
    // the label precision adaptation (which changes the precisions in
    // place, without a redraw).
    void PrepareAxes(int width, int height, const TTextMeasure &measure, TAxisTicks &x, TAxisTicks &y);

    int Get_x0_out() const { return x0_out; }
    int Get_y0_out() const { return y0_out; }
    int Get_w_out() const { return w_out; }
    int Get_h_out() const { return h_out; }
    int Get_xb_net() const { return xb_net; }
    int Get_yb_net() const { return yb_net; }
    int Get_xe_net() const { return xb_net + w_net; }
    int Get_ye_net() const { return yb_net + h_net; }
    int Get_w_net() const { return w_net; }
    int Get_h_net() const { return h_net; }
    // Within the net less a margin of 2 pixels on every side.
    bool InsideNet(int x, int y) const
    {
        return Get_xb_net() + 2 <= x && x <= Get_xe_net() - 2 && Get_yb_net() + 2 <= y && y <= Get_ye_net() - 2;
    }
    bool LabelsShown() const { return labelsShown; }
    int LabelWidthX() const { return labelWX; }
    int TextHeightY() const { return hY; }

    void EnableLine(bool on) { lineEnabled = on; }
    bool IsLineEnabled() const { return lineEnabled; }
    bool IsPrintMode() const { return printMode; }

protected:
    bool printMode = false;

private:
    static bool ClampRange(double &a, double &b, double limitMin, double limitMax);
    static int PrecisionForWidth(double width);
    static bool ApplyLimits(double a, double b, double &limitMin, double &limitMax, double &min, double &max);
    void KeeperExtent(bool xAxis, bool average, double &lo, double &hi) const;
    TKeeper *LastKeeper();
    TKeeper *AppendKeeper(const char *failureMessage);
    bool Owns(const TKeeper *keeper) const;

    int xb_net = 0, yb_net = 0, w_net = 0, h_net = 0;
    int x0_out = 0, y0_out = 0, w_out = 0, h_out = 0;
    bool labelsShown = false;
    int labelWX = 0;
    int hY = 0;

    TColor ColorBackDiagram = clBtnFace;
    TColor ColorBackNet = clWhite;
    TColor ColorNetLine = clBlack;
    TPenStyle PenStyleNetLine = psDot;
    std::string NameY = "y";
    std::string NameX = "x";
    std::string NameDiagram = "График";
    bool lineEnabled = true;

    double LimitXmin = -kLimit, LimitXmax = kLimit, LimitYmin = -kLimit, LimitYmax = kLimit;
    double Xmin = -1, Xmax = 1;
    int PrecisionX = 1;
    double Ymin = -1, Ymax = 1;
    int PrecisionY = 1;

    TKeeper baseKeeper;
    std::vector<std::unique_ptr<TKeeper>> ownedKeepers;
};

} // namespace orvane
