// Renders the graphical signal editor with a drawn signal, the rubber band
// to the mouse and the coordinate read-out: render_editor [output folder].
#include "charting/TDiagram.h"
#include "editors/TDiagramEditor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace orvane;

namespace {

// Spins the event loop for 300 ms of wall time instead of a fixed number of passes, so that queued
// repaints and timers have run before a picture is taken; it busy-waits for the whole period.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QApplication::processEvents();
}

// Builds a mouse event at widget-local p, with its global position mapped from the diagram, and
// delivers it synchronously, so the diagram has handled it before this returns; button is the
// button that changed and held is the set still down afterwards, which is why a release passes
// NoButton.
void send(TDiagram *d, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(p), d->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(d, &event);
}

void saveImage(const QImage &image, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString(name) + ".png");
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    // The maximized editor on a screen of 1280 × 720.
    QTemporaryDir config;
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that; config is declared first so the file outlives the application, and if the folder or
    // file fails the default platform is used.
    if (config.isValid()) {
        QFile file(config.filePath("screen.json"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "render", "x": 0, "y": 0, "width": 1280, "height": 720,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            // The offscreen platform with this config gives one 1280 × 720 screen at device pixel
            // ratio 1, so grabs have the same size on any host.
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? argv[1] : "out/pictures");
    QDir().mkpath(dir.path());

    auto editor = std::make_unique<TDiagramEditor>();
    editor->setWindowTitle("Orvane: Графическое задание сигнала");
    editor->SetDrawColor(clRed);
    editor->show();
    settle();

    // A damped oscillation drawn point by point over the first 6 units.
    TDiagram *d = editor->Diagram();
    // Each sample is sent as a click, a press then a release on the same pixel; for k = 10, t =
    // 1.0 and v = 0.8·e^-0.4·sin 2.2 ≈ 0.8·0.670·0.808 ≈ 0.43.
    for (int k = 1; k <= 60; ++k) {
        const double t = 0.1 * k;
        const double v = 0.8 * std::exp(-t / 2.5) * std::sin(2.2 * t);
        const QPoint p(d->MathToPhisX(t), d->MathToPhisY(v));
        send(d, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        send(d, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // The mouse further right, the band stretched to it.
    const QPoint mouse(d->MathToPhisX(7.6), d->MathToPhisY(0.45));
    // A first move 4 px left and 3 px below the target, so the second event arrives as a real
    // movement ending on the target point.
    send(d, QEvent::MouseMove, mouse + QPoint(-4, 3), Qt::NoButton, Qt::NoButton);
    send(d, QEvent::MouseMove, mouse, Qt::NoButton, Qt::NoButton);
    settle();
    saveImage(editor->grab().toImage(), dir, "editor_drawing");

    // Triggered only after the grab, so the saved image shows the editor before this action.
    editor->SpeedButtonInput()->trigger();
    // Returns without running app.exec(); the editor is destroyed by its unique_ptr before app
    // because it was declared later.
    return 0;
}
