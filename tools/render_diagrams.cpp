// Renders representative charts to PNG files for a person to judge:
// render_diagrams [output folder].
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "editors/TDiagramIncrease.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace orvane;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes the chart's Picture() as name.png in dir. The path goes to stdout on success and to
// stderr on failure, and the program goes on in either case.
void save(TDiagram &d, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString(name) + ".png");
    if (!d.Picture().save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Same as save, for an image already grabbed from a window rather than taken from a chart.
void saveImage(const QImage &image, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString(name) + ".png");
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Sends a button-less mouse move at local (x, y), with the matching global position, synchronously
// through sendEvent. The widget has therefore handled it before the next save or grab.
void hover(QWidget &d, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), d.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&d, &move);
}

// A pulse (red, 1024 points on [0, 6]) with its 16 samples (blue stems
// with marks), shown on [−1, 7] × [−0.4, 1].
void loadSignal(TDiagram &d, const std::vector<double> &curve, const std::vector<double> &samples)
{
    d.EnableLine(false);
    d.SetNameDiagram("Сигнал");
    d.SetNameX("t,c");
    d.SetNameY("s(t), В");
    // Two series: index 0 holds the curve and index 1 the samples.
    d.NewKeeperList(2);
    d.GetKeeper(0)->SetArray(curve.data(), 1024, 0, 6);
    d.GetKeeper(0)->SetColor(clRed);
    d.GetKeeper(1)->SetArray(samples.data(), 16, 0, 6);
    d.GetKeeper(1)->SetDiscrete();
    d.GetKeeper(1)->SetColor(clBlue);
    d.GetKeeper(1)->SetMarks(true);
    d.SetRangeX(-1, 7);
    d.SetRangeY(-0.4, 1.0);
    d.EnableLine(true);
    d.ShowDiagram();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The first argument, when given, names the output folder; mkpath creates any missing parent
    // folders.
    const QDir dir(argc > 1 ? argv[1] : "out/pictures");
    QDir().mkpath(dir.path());

    // A continuous pulse with its samples.
    std::vector<double> curve(1024), samples(16);
    for (int i = 0; i < 1024; ++i) {
        // Divides by 1023, so t runs from 0 to exactly 6, matching the range passed to SetArray.
        const double t = 6.0 * i / 1023;
        curve[i] = std::exp(-t / 1.5) * std::sin(2 * kPi * t / 3) + 0.3;
    }
    for (int n = 0; n < 16; ++n) {
        // The samples are 0.4 apart, so sample 15 falls at t = 6 and all 16 cover the same [0, 6]
        // as the curve.
        const double t = 0.4 * n;
        samples[n] = std::exp(-t / 1.5) * std::sin(2 * kPi * t / 3) + 0.3;
    }
    TDiagram signal;
    signal.resize(640, 320);
    loadSignal(signal, curve, samples);
    save(signal, dir, "signal_continuous_and_discrete");

    // An even amplitude spectrum over negative and positive frequencies.
    std::vector<double> amplitude(1024);
    for (int k = 0; k < 1024; ++k) {
        const double w = 40.0 * k / 1023;
        // At w = 0 the formula would divide zero by zero, so it uses its limit, 2.
        amplitude[k] = w == 0 ? 2.0 : std::fabs(2 * std::sin(w) / w);
    }
    TDiagram spectrum;
    spectrum.resize(640, 320);
    spectrum.SetNameDiagram("Амплитудный спектр");
    spectrum.SetNameX("ω, рад/c");
    spectrum.SetNameY("|S(ω)|");
    spectrum.GetKeeper(0)->SetArray(amplitude.data(), 1024, 0, 40);
    // Even symmetry mirrors the data stored for [0, 40] onto negative frequencies, which is why
    // the x range runs from −40 to 40.
    spectrum.GetKeeper(0)->SetSymmetry(TKeeper::SymmetryEven);
    spectrum.GetKeeper(0)->SetColor(clRed);
    spectrum.SetRangeX(-40, 40);
    spectrum.SetRangeY(0, 2.2);
    save(spectrum, dir, "spectrum_even");

    // The periodic spectrum of a sampled signal over two periods.
    std::vector<double> period(513);
    for (int k = 0; k <= 512; ++k) {
        const double w = 2 * kPi * k / 512;
        // The tiny offset keeps sin(w/2) from being exactly zero at k = 0. Both ends are then set
        // to 8, the limit of |sin 4w / sin(w/2)| as w → 0; at k = 512 the quotient would otherwise
        // be dominated by rounding.
        period[k] = std::fabs(std::sin(4 * w) / std::sin(w / 2 + 1e-300));
        if (k == 0 || k == 512)
            period[k] = 8;
    }
    TDiagram periodic;
    periodic.resize(640, 320);
    periodic.SetNameDiagram("Спектр дискретного сигнала");
    periodic.SetNameX("f, Гц");
    periodic.SetNameY("|S(f)|");
    periodic.GetKeeper(0)->SetArray(period.data(), 513, 0, 100);
    // A period of 100 matches the stored range [0, 100], so the x range [−100, 100] shows two
    // periods.
    periodic.GetKeeper(0)->SetPeriodic(100);
    periodic.GetKeeper(0)->SetColor(clBlue);
    periodic.SetRangeX(-100, 100);
    periodic.SetRangeY(0, 9);
    save(periodic, dir, "spectrum_periodic");

    // Negative ranges on both axes.
    TDiagram negative;
    negative.resize(480, 300);
    negative.SetNameDiagram("Отрицательные пределы");
    // 200 points of −3 + sin x on [−10, −2]; the values stay in [−4, −2], inside the y range.
    negative.GetKeeper(0)->SetFunction([](double x) { return -3 + std::sin(x); }, 200, -10, -2);
    negative.GetKeeper(0)->SetColor(clGreen);
    negative.SetRangeX(-10, -2);
    negative.SetRangeY(-5, -1);
    save(negative, dir, "negative_ranges");

    // Print colours and a crosshair.
    signal.SetPrintMode();
    // Print mode is reset before the chart is shown, so the crosshair picture uses the normal
    // colours.
    save(signal, dir, "print_mode");
    signal.ResetPrintMode();
    signal.show();
    // The chart is shown before the move, and the move is sent before the save, so the saved
    // picture includes the widget's response to it.
    hover(signal, 300, 150);
    save(signal, dir, "crosshair");

    // Too small for labels.
    TDiagram small;
    // The size is far below the 640 × 320 of the other charts.
    small.resize(72, 56);
    small.GetKeeper(0)->SetArray(curve.data(), 1024, 0, 6);
    small.GetKeeper(0)->SetColor(clRed);
    small.SetRangeX(0, 6);
    save(small, dir, "small_without_labels");

    // A frame with its tools and spinners shown.
    TDiagramFrame frame;
    frame.resize(640, 320);
    TDiagram &framed = *frame.Diagram();
    loadSignal(framed, curve, samples);
    // The home limits are saved after the data and ranges are loaded, so they match the chart as
    // shown.
    frame.SaveHomeLimits();
    frame.show();
    hover(framed, 300, 150);
    frame.SpeedButtonLim()->click();
    // Pending events are processed so that the tool click and the hover are painted before grab().
    QApplication::processEvents();
    saveImage(frame.grab().toImage(), dir, "frame_with_tools");

    // The zoom window on that chart.
    TDiagramIncrease zoom;
    zoom.resize(1024, 640);
    // The capture is scheduled before ShowEnlarged and can run only once an event loop processes
    // timers; main itself never calls app.exec(). zoom.close() ends the window once the image is
    // written.
    QTimer::singleShot(50, &zoom, [&zoom, &dir] {
        zoom.SpeedButtonLimit()->trigger();
        hover(*zoom.Diagram1(), 420, 260);
        QApplication::processEvents();
        saveImage(zoom.grab().toImage(), dir, "zoom_window");
        zoom.close();
    });
    zoom.ShowEnlarged(&framed);
    // Returns 0 even when an image could not be written; failures appear only on stderr.
    return 0;
}
