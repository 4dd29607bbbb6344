// Cost of one mouse move over the graphical editor's net with the rubber
// band shown (erase, draw, read-out), the window at 1600 × 900: the move
// handler alone, and the whole event with the repaint it causes.
#include "charting/TDiagram.h"
#include "editors/TDiagramEditor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvane;

TDiagramEditor *editor = nullptr;

// Two points right of the pen, inside the net, visited in turn.
QPoint movePoint(int i)
{
    TDiagram *d = editor->Diagram();
    const int x = (d->Get_xb_net() + d->Get_xe_net()) / 2 + (i % 2) * 200;
    const int y = (d->Get_yb_net() + d->Get_ye_net()) / 2 + (i % 2 ? -150 : 120);
    return QPoint(x, y);
}

void setCounters(benchmark::State &state)
{
    state.counters["window_w"] = editor->width();
    state.counters["window_h"] = editor->height();
    state.counters["band"] = editor->BandShown() ? 1 : 0;
}

void BM_EditorMouseMoveHandler(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QPoint p = movePoint(i++);
        editor->Diagram1MouseMove(p.x(), p.y(), false);
    }
    setCounters(state);
}
BENCHMARK(BM_EditorMouseMoveHandler)->Unit(benchmark::kMicrosecond);

void BM_EditorMouseMoveEventAndPaint(benchmark::State &state)
{
    TDiagram *d = editor->Diagram();
    int i = 0;
    for (auto _ : state) {
        const QPoint p = movePoint(i++);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), d->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(d, &move);
        // The pending update requests paint the dirty parts only: the band's
        // and the crosshair's boxes and the read-out.
        QApplication::processEvents();
    }
    setCounters(state);
}
BENCHMARK(BM_EditorMouseMoveEventAndPaint)->Unit(benchmark::kMicrosecond);


// The same with "Измерения" off: no crosshair, the band and read-out alone.
void BM_EditorMouseMoveEventAndPaintNoCrosshair(benchmark::State &state)
{
    editor->SpeedButtonMeasure()->trigger();
    BM_EditorMouseMoveEventAndPaint(state);
    editor->SpeedButtonMeasure()->trigger();
}
BENCHMARK(BM_EditorMouseMoveEventAndPaintNoCrosshair)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // A screen of 1600 × 900 for the maximized window.
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && dir.isValid()) {
        const QString config = dir.filePath("screen.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1600, "height": 900,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    auto window = std::make_unique<TDiagramEditor>();
    editor = window.get();
    editor->show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500)
        QApplication::processEvents();
    // A drawn signal on the chart, the pen a third of the way in.
    TDiagram *d = editor->Diagram();
    const int y0 = d->MathToPhisY(0);
    for (int k = 1; k <= 20; ++k) {
        const QPoint p(d->Get_xb_net() + 20 * k, y0 - ((k % 4) - 1) * 60);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), d->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), d->mapToGlobal(QPointF(p)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d, &release);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    editor->SpeedButtonInput()->trigger();
    return 0;
}
