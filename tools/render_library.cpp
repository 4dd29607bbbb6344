// Renders the library window for a few families and each formula picture on
// its own to PNG files: render_library [output folder].
#include "library/TFormulaPicture.h"
#include "library/TLibForm.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace orvane;

namespace {

void save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + ".png");
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Pairs an output file name with the parameters shown in the library window for that picture.
struct Shot
{
    const char *name;
    TPulseParameters parameters;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // fromLocal8Bit keeps non-ASCII paths from the command line intact; mkpath(".") creates the
    // folder itself.
    QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("out/pictures"));
    dir.mkpath(".");

    TLibForm form;
    // Clears any maximized or other window state so the 1600 × 900 resize takes effect.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 900);
    form.show();
    QApplication::processEvents();
    const Shot shots[] = {
        {"library_power_k2_l1_m2", {1, 2, 1, 2, 1.0, 1.0}},
        {"library_power_odd_k1_l2_m1", {3, 1, 2, 1, 2.0, 1.0}},
        {"library_exponential_k1_m1", {4, 1, 1, 1, 1.0, 1.0}},
        {"library_gaussian_k0", {7, 0, 1, 0, 1.0, 1.0}},
        {"library_gaussian_odd_k3", {7, 3, 1, 0, 2.0, 5.0}},
    };
    // Events are processed after each ShowParameters so the window has laid out and painted the
    // new family before it is grabbed.
    for (const Shot &shot : shots) {
        form.ShowParameters(shot.parameters);
        QApplication::processEvents();
        save(form.grab().toImage(), dir, shot.name);
    }
    // Families 1 to 7 inclusive, saved as formula_family_1 to formula_family_7.
    for (int family = 1; family <= 7; ++family)
        save(TFormulaPicture::Family(family), dir, QString("formula_family_%1").arg(family));
    save(TFormulaPicture::Tau(), dir, "formula_tau");
    save(TFormulaPicture::Tau001(), dir, "formula_tau_001");
    save(TFormulaPicture::V0(), dir, "formula_v0");
    return 0;
}
