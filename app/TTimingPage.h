// The main window's third page "Время выполения ДПФ и БПФ": the chart of
// the direct and the fast transform's running times over the degree of
// spectrum detail, with the signal length, the "Измерение" button, the
// formula pictures and the legend below it.
#pragma once

#include "app/TTimingMeasurement.h"
#include "charting/TColor.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane {

class TDiagramFrame;
class TDiagramIncrease;
class TSpAnEngine;

class TTimingPage : public QWidget
{
    Q_OBJECT
public:
    // The engine is the program's one engine; it must outlive the page.
    explicit TTimingPage(TSpAnEngine &engine, QWidget *parent = nullptr);

    // The layout of the page's first paint: the group box along the bottom,
    // the chart above it, the first signal length selected, the chart's two
    // series. The owner calls it once, when the page has its final size.
    void FirstPaintLayout();
    // The zoom window that the chart's "Увеличение" opens (not owned).
    void SetZoomWindow(TDiagramIncrease *window);

    // "Измерение".
    void BitBtn1Click();

    // Times of the last measurement in milliseconds, n = 0 … 5 and n = 5
    // again at index 6; they stay valid as long as the page.
    const double *DftTimes() const { return measurement.DftTimes(); }
    const double *FftTimes() const { return measurement.FftTimes(); }
    bool IsMeasuring() const { return measuring; }

    TDiagramFrame *DFTime() const { return dfTime; }
    QGroupBox *GroupBox2() const { return groupBox2; }
    QComboBox *ComboBox1() const { return comboBox1; }
    QPushButton *BitBtn1() const { return bitBtn1; }
    QLabel *Image5() const { return image5; }
    QLabel *Image6() const { return image6; }
    QFrame *Shape1() const { return shape1; }
    QFrame *Shape2() const { return shape2; }
    QProgressBar *MeasureProgress() const { return measureProgress; }
    QLabel *MeasureLabel() const { return measureLabel; }

signals:
    // A measurement begins: the owner disables its analysis commands.
    void measurementStarted();
    // A measurement has run: the engine's arrays no longer hold the
    // analysis spectra, which the owner recomputes when the page is left.
    void measured();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildGroupBox();
    void CreateSeries();
    void ShowMeasureProgress(int done);
    void LoadCurves();

    TSpAnEngine &engine;
    TTimingMeasurement measurement;
    bool measuring = false;
    // Brush colours of the legend squares, which the curves share.
    static constexpr TColor kShape2Color = clNavy; // "ДПФ"
    static constexpr TColor kShape1Color = clRed;  // "БПФ"

    TDiagramFrame *dfTime;
    QGroupBox *groupBox2;
    QLabel *label28;
    QComboBox *comboBox1;
    QPushButton *bitBtn1;
    QLabel *label29;
    QLabel *image5;
    QLabel *label30;
    QLabel *image6;
    QFrame *shape2;
    QLabel *label31;
    QFrame *shape1;
    QLabel *label32;
    QLabel *measureLabel;
    QProgressBar *measureProgress;
};

} // namespace orvane
