// One data series of a chart: a constant, a function of x or a caller's
// array of equally spaced samples, read continuously or sample by sample.
#pragma once

#include "charting/TColor.h"
#include "common/TSignalFunction.h"

#include <cstdint>

namespace orvane {

class TKeeper
{
public:
    enum Source : std::uint8_t { SourceConstant = 0, SourceFunction = 1, SourceArray = 5 };
    // Form codes; 2, 5 and 6 are drawn by the chart but set by no operation here.
    enum Form : std::uint8_t {
        FormContinuous = 0,
        FormDiscrete = 1,
        FormPeriodic = 3,
        FormPeriodicDiscrete = 4,
    };
    enum Symmetry : std::uint8_t { SymmetryNone = 0, SymmetryEven = 1, SymmetryOdd = 2 };

    // Common first step of every load: checks count and bounds (a message
    // and false when they are unusable, the keeper unchanged), then clears
    // the keeper and sets count, the ordered bounds and the step.
    bool DiagramKeeper(int count, double xmin, double xmax);
    // The array (count doubles, not owned) must stay valid while loaded; it
    // is read afresh at every reading. A null array is refused.
    void SetArray(const double *values, int count, double xmin, double xmax);
    // The value range is sampled at count points; an empty function is refused.
    void SetFunction(TSignalFunction function, int count, double xmin, double xmax);
    void SetConstant(double value, double xmin, double xmax);
    // Back to an empty constant series; colour, pen, visibility, symmetry,
    // marks and the list links stay.
    void Clear();

    void SetDiscrete();
    void SetPeriodic(double P);
    void SetPeriodicDiscrete(int P);
    std::uint8_t GetForm() const { return form; }
    void SetSymmetry(std::uint8_t s);
    std::uint8_t GetSymmetry() const { return symmetry; }
    // s = 0 is ignored.
    void SetScale(double s);
    double GetScale() const { return scale; }
    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    void SetColor(TColor c) { color = c; }
    TColor GetColor() const { return color; }
    int GetPenWidth() const { return penWidth; }
    void SetMarks(bool on) { marks = on; }
    void SetHideOuterMarks(bool on) { hideOuterMarks = on; }
    // Whether the sample read last gets its circle.
    bool MarkVisible() const;

    double GetXmin() const { return xmin; }
    double GetXmax() const { return xmax; }
    double GetYmin() const { return ymin; }
    double GetYmax() const { return ymax; }
    double GetStep() const { return step; }
    double GetPeriod() const { return period; }
    int GetCount() const { return count; }
    std::uint8_t GetSource() const { return source; }

    // Continuous reading with linear interpolation, symmetric extension and
    // periodic reduction; 0 outside the data.
    double ValueAt(double x) const;
    // Reading of sample i; 0 and outOfRange set outside 0 … N−1.
    double SampleAt(int i);

    void SetNext(TKeeper *keeper) { next = keeper; }
    TKeeper *GetNext() const { return next; }
    void ClearNext() { next = nullptr; }
    void SetIndex(std::uint8_t i) { index = i; }
    std::uint8_t GetIndex() const { return index; }

private:
    void ApplyFlatRange();
    double RawValue(long long i) const;
    double InterpolatedValue(double x) const;

    std::uint8_t source = SourceConstant;
    const double *values = nullptr;
    TSignalFunction function;
    double constant = 0.0;
    int count = 0;
    double xmin = -1.0;
    double xmax = 1.0;
    double ymin = -1.0;
    double ymax = 1.0;
    double period = 0.0;
    double step = 0.1;
    double scale = 1.0;
    TColor color = clBlack;
    int penWidth = 2;
    std::uint8_t form = FormContinuous;
    bool visible = true;
    std::uint8_t symmetry = SymmetryNone;
    bool marks = false;
    bool outOfRange = false;
    bool hideOuterMarks = false;
    TKeeper *next = nullptr;
    std::uint8_t index = 0;
};

} // namespace orvane
