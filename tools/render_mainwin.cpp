// Renders the main window and the splash to PNG files for a person to
// judge: render_mainwin [output folder]. The window is shown with a
// library pulse, a drawn signal and a table of samples, on its first two
// pages each, and once without a signal.
#include "app/TApplicationWindows.h"
#include "app/THelloForm.h"
#include "app/TOrvaneForm.h"
#include "app/TTitlePicture.h"
#include "library/TPulse.h"
#include "tests/support/SignalSources.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace orvane;

namespace {

using test::PulseSource;

// A hand-drawn-like curve on [0, 1.8] s: a rounded hump and a small dip
// on [0.2, 1.6] s.
class DrawnSource : public TDrawnSignalSource
{
public:
    // 901 samples at 0.002 s span 0 to 1.8 s (900·0.002 = 1.8); the hump is half a sine over [0.2,
    // 1.2] peaking at 1.5 at t = 0.7, the dip bottoms at −0.4 at t = 1.4, and all other samples
    // stay 0.
    DrawnSource() : y(901)
    {
        for (int i = 0; i < 901; ++i) {
            const double t = i * 0.002;
            double v = 0;
            if (t > 0.2 && t < 1.2)
                v = std::sin((t - 0.2) * 3.14159265358979 / 1.0) * 1.5;
            else if (t >= 1.2 && t < 1.6)
                v = -0.4 * std::sin((t - 1.2) * 3.14159265358979 / 0.4);
            y[i] = v;
        }
        // The keeper is given a pointer into y, so y must not be resized or destroyed while the
        // keeper is in use.
        keeper.SetArray(y.data(), 901, 0.0, 1.8);
    }
    const TKeeper &GetSignalKeeper() const override { return keeper; }
    // Hands back the count through the reference and a pointer into the source's own storage.
    const double *GetSamples(int &count) const override
    {
        count = static_cast<int>(y.size());
        return y.data();
    }

private:
    std::vector<double> y;
    TKeeper keeper;
};

class TableSource : public TTableSignalSource
{
public:
    const double *GetValues(int &count) const override
    {
        // The element count comes from the array size, here 12, so editing the initializer adjusts
        // it automatically.
        count = static_cast<int>(sizeof values / sizeof values[0]);
        return values;
    }

private:
    double values[12] = {0.0, 0.8, 1.5, 1.9, 2.0, 1.7, 1.1, 0.4, -0.2, -0.5, -0.4, -0.1};
};

// Returns false on a failed write so main can fold every result into its exit code.
bool save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + ".png");
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Five fixed passes of the event loop, not a timed wait.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Grabs page 0 as the signal picture and page 1 as the spectra picture; && ok is written after the
// save so a second save still runs when the first one failed.
bool renderPages(TOrvaneForm &form, const QDir &dir, const QString &name)
{
    bool ok = true;
    form.PageControl1()->setCurrentIndex(0);
    settle();
    ok = save(form.grab().toImage(), dir, "mainwin_" + name + "_signal") && ok;
    form.PageControl1()->setCurrentIndex(1);
    settle();
    ok = save(form.grab().toImage(), dir, "mainwin_" + name + "_spectra") && ok;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? argv[1] : "out/pictures");
    // Exits with 1 before any rendering if the output folder cannot be created.
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "could not create %s\n", qPrintable(dir.path()));
        return 1;
    }
    bool ok = save(TTitlePicture::Draw(), dir, "splash");
    {
        // A 640 × 480 splash in its own scope, destroyed before the main window is shown.
        THelloForm small(nullptr, QSize(640, 480));
        ok = save(small.grab().toImage(), dir, "splash_640x480") && ok;
    }

    TApplicationWindows windows(false);
    TOrvaneForm &form = windows.OrvaneForm();
    // Clears any maximized state so the 1280 × 800 size applies.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1280, 800);
    form.show();
    settle();
    ok = save(form.grab().toImage(), dir, "mainwin_empty") && ok;

    PulseSource pulse(TPulseParameters{3, 1, 1, 2, 1.0, 1.0});
    form.AcceptLibrarySignal(pulse);
    ok = renderPages(form, dir, "library") && ok;
    // The page at index 2 is grabbed once, while the library pulse is loaded.
    form.PageControl1()->setCurrentIndex(2);
    settle();
    ok = save(form.grab().toImage(), dir, "mainwin_timing_page") && ok;
    DrawnSource drawn;
    form.AcceptDrawnSignal(drawn);
    ok = renderPages(form, dir, "drawn") && ok;
    TableSource table;
    form.AcceptTableSignal(table);
    ok = renderPages(form, dir, "table") && ok;
    // Returns 1 if any picture failed to save, 0 only when every save succeeded.
    return ok ? 0 : 1;
}
