// Renders the engine's windows to PNG files for a person to judge: the
// timing page after a measurement at 2048 samples, the settings dialog and
// the progress window during a transform. render_engine_windows [folder].
#include "app/TTimingPage.h"
#include "spectral/TSpAnForm.h"
#include "spectral/TSpAnTurnForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QProgressBar>

#include <cstdio>
#include <vector>

using namespace orvane;

namespace {

// Reports the written path on stdout or the failure on stderr; a failed save does not change the
// exit code.
void savePixmap(const QPixmap &pixmap, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString(name) + ".png");
    if (!pixmap.save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The engine's window, photographed half way through its transform.
class SnapshotForm : public TSpAnForm
{
public:
    // The base step runs first so the bar value is current when it is tested; with a maximum of
    // 1000 the picture is taken at value 500, and taken keeps it to one picture.
    void ProgressStep() override
    {
        TSpAnForm::ProgressStep();
        if (!taken && ProgressBar1()->value() * 2 >= ProgressBar1()->maximum()) {
            taken = true;
            picture = grab();
        }
    }
    bool taken = false;
    QPixmap picture;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? argv[1] : "out/pictures");
    QDir().mkpath(dir.path());

    SnapshotForm form;

    // The page measures with the same engine that the form owns and that is reused for the
    // transform below.
    TTimingPage page(form.Engine());
    page.resize(1100, 620);
    page.show();
    QApplication::processEvents();
    page.FirstPaintLayout();
    page.ComboBox1()->setCurrentIndex(3); // "2048"
    // Called directly, not through a click; the DFT and FFT times printed below are read after it
    // returns.
    page.BitBtn1Click();
    QApplication::processEvents();
    savePixmap(page.grab(), dir, "timing_page_2048");
    std::printf("n   DFT, ms     FFT, ms\n");
    // Prints six rows, n = 0 to 5, from each timing array.
    for (int n = 0; n < 6; ++n)
        std::printf("%d  %10.4f  %10.4f\n", n, page.DftTimes()[n], page.FftTimes()[n]);

    TSpAnEngine &engine = form.Engine();
    {
        // Scoped so the dialog is destroyed before the transform starts.
        TSpAnTurnForm dialog(engine);
        dialog.show();
        QApplication::processEvents();
        savePixmap(dialog.grab(), dir, "settings_dialog");
    }

    std::vector<double> signal(1000, 1.0);
    engine.SetFFT(false);
    engine.SetMaxLength(false);
    engine.SetZeroPower(2);
    engine.SetIndication(true);
    engine.Calculate(signal.data(), static_cast<unsigned>(signal.size()));
    // If no progress step reached half the maximum during Calculate, taken is still false and only
    // the error is printed.
    if (form.taken)
        savePixmap(form.picture, dir, "progress_window_dft");
    else
        std::fprintf(stderr, "the progress window was not shown\n");
    return 0;
}
