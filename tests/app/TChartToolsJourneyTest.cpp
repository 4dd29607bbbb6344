// A journey through every tool of the main window's signal chart, driven
// with the mouse: the crosshair and the zoom window's read-out, the limit
// spinners, "Исходные пределы", the program's zoom window with the range it
// hands back, a bitmap saved and read back, and a copy to the clipboard.
// The chart shows what the analysis computed for a Gaussian pulse of the
// library, and is checked against the pulse's closed form.
#include "MainWindowFixture.h"
#include "app/TAnalysis.h"
#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "editors/TDiagramIncrease.h"

#include "support/ModalDialogDriver.h"
#include "support/SignalSources.h"
#include "support/QtMessageCapture.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace orvane;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// The Gaussian family with k = 0 and τ = 1 s: s(t) = e^(−(b·t)²), b = 4.292.
double gauss(double t)
{
    const double b = 4.292;
    return std::exp(-(b * t) * (b * t));
}

// The mapping from values to pixels, written out from the chart's layout.
int pixelX(const TDiagram &d, double x)
{
    return static_cast<int>(d.Get_w_out() * (x - d.GetXmin()) / (d.GetXmax() - d.GetXmin()) + d.Get_x0_out());
}
int pixelY(const TDiagram &d, double y)
{
    return static_cast<int>(d.Get_h_out() * (y - d.GetYmax()) / (d.GetYmin() - d.GetYmax()) + d.Get_y0_out());
}

// Whether a pixel of the colour lies within one pixel of (x, y).
bool colourNear(const QImage &image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour)
                return true;
    return false;
}

int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The step of a limit spinner for a range of width w shown with p decimals.
double spinnerStep(double w, int p)
{
    if (w > 100 && w < 1000)
        return 10;
    if (w > 1000 && w < 10000)
        return 100;
    return std::pow(10.0, -p);
}

// The read-out text of a point, "(x; y)" with a decimal comma.
QString readOutText(double x, double y, int decimalsX, int decimalsY)
{
    QString text = "(" + QString::number(x, 'f', decimalsX) + "; " + QString::number(y, 'f', decimalsY) + ")";
    return text.replace('.', ',');
}

// A move that the widget sees even when the cursor already stands there.
// It is sent to the widget's own window, which need not be the top one
// at that point of the screen on every platform.
void hover(QWidget *widget, QPoint p)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(widget->mapToGlobal(p));
    QTest::mouseMove(window, at + QPoint(3, 2));
    QTest::mouseMove(window, at);
}

QToolButton *toolButtonOf(QWidget *window, QAction *action)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            return button;
    return nullptr;
}

} // namespace

class TChartToolsJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        windows = test::StartWindows();
        QVERIFY(windows);
        TOrvaneForm *form = &windows->OrvaneForm();
        TPulseParameters gaussian;
        gaussian.family = 7;
        test::PulseSource source(gaussian);
        QVERIFY(form->AcceptLibrarySignal(source));
        DFs = form->DFs();
        zoom = &windows->DiagramIncrease();
        chart = DFs->Diagram();
        home = {chart->GetXmin(), chart->GetXmax(), chart->GetYmin(), chart->GetYmax()};
    }
    void cleanup()
    {
        windows.reset();
        DFs = nullptr;
        zoom = nullptr;
        chart = nullptr;
    }

    // The chart shows the pulse where its closed form puts it.
    void chartShowsTheAnalysedPulse()
    {
        QVERIFY(home.xmin <= -0.5 && home.xmax >= 0.5);
        for (const double t : {-0.3, -0.16, 0.05, 0.17, 0.38})
            QVERIFY2(colourNear(chart->Picture(), pixelX(*chart, t), pixelY(*chart, gauss(t)), kRed),
                     qPrintable(QString("no red curve at t = %1").arg(t)));
    }

    void crosshairFollowsTheMouseAndLeavesNoTrace()
    {
        const QPoint p(pixelX(*chart, 0.25), pixelY(*chart, 0.5));
        hover(chart, p + QPoint(10, 10));
        QTRY_VERIFY(DFs->Panel()->isVisible());
        QVERIFY(!chart->GetShowFeeler());
        const QImage clean = chart->Picture().copy();

        QTest::mouseClick(DFs->SpeedButtonMeasure(), Qt::LeftButton);
        QVERIFY(chart->GetShowFeeler());
        QVERIFY(DFs->SpeedButtonMeasure()->isChecked());
        hover(chart, p);
        QTRY_VERIFY(chart->IsFeelerShown());
        // Black lines inverted on the white net: one down from 11 pixels
        // below the cursor, one left from 11 pixels left of it.
        QTRY_COMPARE(chart->Picture().pixel(p.x(), p.y() + 15) != clean.pixel(p.x(), p.y() + 15), true);
        const QImage crossed = chart->Picture();
        int changed = 0;
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x)
                if (crossed.pixel(x, y) != clean.pixel(x, y)) {
                    ++changed;
                    QVERIFY2((x == p.x() && y > p.y() + 10) || (y == p.y() && x < p.x() - 10),
                             qPrintable(QString("changed pixel (%1, %2) off the crosshair").arg(x).arg(y)));
                }
        QVERIFY(changed > 50);

        // A click on the chart switches it off again and erases it.
        QTest::mouseClick(chart, Qt::LeftButton, {}, p);
        QVERIFY(!chart->GetShowFeeler());
        QVERIFY(!DFs->SpeedButtonMeasure()->isChecked());
        QCOMPARE(chart->Picture(), clean);
    }

    void spinnersAndHomeLimits()
    {
        hover(chart, QPoint(pixelX(*chart, 0.25), pixelY(*chart, 0.5)));
        QTRY_VERIFY(DFs->Panel()->isVisible());
        QTest::mouseClick(DFs->SpeedButtonLim(), Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(DFs->UpDown(i)->isVisible());

        // Xmax down twice, Ymax up once, each by the step of its axis.
        double xmax = home.xmax;
        for (int i = 0; i < 2; ++i) {
            xmax -= spinnerStep(xmax - chart->GetXmin(), chart->GetPrecisionX());
            QTest::mouseClick(DFs->UpDown(4)->Button(TUpDown::btPrev), Qt::LeftButton);
            QVERIFY(std::fabs(chart->GetXmax() - xmax) < 1e-12);
        }
        const double ymax = home.ymax + spinnerStep(home.ymax - home.ymin, chart->GetPrecisionY());
        QTest::mouseClick(DFs->UpDown(1)->Button(TUpDown::btNext), Qt::LeftButton);
        QVERIFY(std::fabs(chart->GetYmax() - ymax) < 1e-12);
        QCOMPARE(chart->GetXmin(), home.xmin);
        QCOMPARE(chart->GetYmin(), home.ymin);
        // The curve is redrawn in the new range.
        for (const double t : {-0.17, 0.05, 0.15})
            QVERIFY(colourNear(chart->Picture(), pixelX(*chart, t), pixelY(*chart, gauss(t)), kRed));
        // The spinners stay at the net's corners.
        QCOMPARE(DFs->UpDown(3)->pos(), QPoint(chart->Get_xb_net(), chart->Get_ye_net()));

        QTest::mouseClick(DFs->SpeedButtonRetLim(), Qt::LeftButton);
        QCOMPARE(chart->GetXmin(), home.xmin);
        QCOMPARE(chart->GetXmax(), home.xmax);
        QCOMPARE(chart->GetYmin(), home.ymin);
        QCOMPARE(chart->GetYmax(), home.ymax);
        QVERIFY(colourNear(chart->Picture(), pixelX(*chart, 0.1), pixelY(*chart, gauss(0.1)), kRed));
    }

    void zoomWindowReadsOutAndHandsTheRangeBack()
    {
        hover(chart, QPoint(pixelX(*chart, 0.25), pixelY(*chart, 0.5)));
        QTRY_VERIFY(DFs->Panel()->isVisible());

        bool maximised = false, curveShown = false, readOutRight = false, clearedOutside = false;
        QString readOut, expected;
        double xmin = 0, ymax = 0;
        ModalDialogDriver<TDiagramIncrease> inside([&](TDiagramIncrease *z) {
            TDiagram *d = z->Diagram1();
            maximised = QTest::qWaitForWindowExposed(z) && QTest::qWaitFor([z] { return z->isMaximized(); }, 3000);
            curveShown = colourNear(d->Picture(), pixelX(*d, 0.05), pixelY(*d, gauss(0.05)), kRed)
                         && colourNear(d->Picture(), pixelX(*d, 0.17), pixelY(*d, gauss(0.17)), kRed);
            // The read-out of a point inside the net, in the chart's values.
            const QPoint p(d->Get_xb_net() + d->Get_w_net() / 3, d->Get_yb_net() + d->Get_h_net() / 4);
            const double x = d->GetXmin() + (d->GetXmax() - d->GetXmin()) * (p.x() - d->Get_x0_out()) / d->Get_w_out();
            const double y = d->GetYmax() + (d->GetYmin() - d->GetYmax()) * (p.y() - d->Get_y0_out()) / d->Get_h_out();
            expected = readOutText(x, y, d->GetPrecisionX() + 2, d->GetPrecisionY() + 2);
            hover(d, p);
            readOutRight = QTest::qWaitFor([&] { return z->ReadOut() == expected; }, 3000);
            readOut = z->ReadOut();
            hover(d, QPoint(2, 2));
            clearedOutside = QTest::qWaitFor([z] { return z->ReadOut().isEmpty(); }, 3000);

            // Zoom in with the window's own spinners, then close it.
            QTest::mouseClick(toolButtonOf(z, z->SpeedButtonLimit()), Qt::LeftButton);
            QTest::mouseClick(z->UpDown(3)->Button(TUpDown::btNext), Qt::LeftButton);
            QTest::mouseClick(z->UpDown(1)->Button(TUpDown::btPrev), Qt::LeftButton);
            xmin = d->GetXmin();
            ymax = d->GetYmax();
            QTest::mouseClick(toolButtonOf(z, z->SpeedButtonClose()), Qt::LeftButton);
        }, 5000, 15000);
        // Pressed with the keyboard: a QTest mouse click would still hold the
        // left button inside the modal window it opens, making every move
        // there a drag.
        QVERIFY(DFs->SpeedButtonIncrease()->isVisible());
        DFs->SpeedButtonIncrease()->setFocus();
        QTest::keyClick(DFs->SpeedButtonIncrease(), Qt::Key_Space);
        QVERIFY2(inside.Seen(), "the zoom window did not open");
        QVERIFY(!inside.Stuck());
        QVERIFY(!zoom->isVisible());
        QVERIFY(maximised);
        QVERIFY(curveShown);
        QCOMPARE(readOut, expected);
        QVERIFY(readOutRight);
        QVERIFY(clearedOutside);

        // The zoomed range came back to the chart, which draws in it.
        QVERIFY(xmin > home.xmin);
        QVERIFY(ymax < home.ymax);
        QCOMPARE(chart->GetXmin(), xmin);
        QCOMPARE(chart->GetYmax(), ymax);
        QCOMPARE(chart->GetXmax(), home.xmax);
        QVERIFY(colourNear(chart->Picture(), pixelX(*chart, 0.17), pixelY(*chart, gauss(0.17)), kRed));
        QCOMPARE(zoom->Diagram1()->GetKeeperListLength(), 1);

        hover(chart, QPoint(pixelX(*chart, 0.25), pixelY(*chart, 0.5)));
        QTRY_VERIFY(DFs->Panel()->isVisible());
        QTest::mouseClick(DFs->SpeedButtonRetLim(), Qt::LeftButton);
        QCOMPARE(chart->GetXmin(), home.xmin);
        QCOMPARE(chart->GetYmax(), home.ymax);
    }

    void bitmapSavedAndCopiedInPrintColours()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QtMessageCapture messages;
        hover(chart, QPoint(pixelX(*chart, 0.25), pixelY(*chart, 0.5)));
        QTRY_VERIFY(DFs->Panel()->isVisible());
        const QImage onScreen = chart->Picture().copy();

        const QString typed = dir.filePath("signal.bmp");
        ModalDialogDriver<QFileDialog> save([typed](QFileDialog *d) {
            if (auto *edit = d->findChild<QLineEdit *>("fileNameEdit"))
                edit->setText(typed);
            else
                d->selectFile(typed);
            QMetaObject::invokeMethod(d, "accept");
        });
        QTest::mouseClick(DFs->SpeedButtonSave(), Qt::LeftButton);
        QDir::setCurrent(previousFolder);
        QVERIFY2(save.Seen(), "no file dialog appeared");
        QVERIFY(!save.Stuck());
        QVERIFY(messages.messages.isEmpty());

        QImage saved;
        QVERIFY(saved.load(typed, "BMP"));
        saved = saved.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), chart->size());
        // Print colours: the red curve is black, nothing red is left, and
        // the window's own colours are back on screen.
        QCOMPARE(countColour(saved, kRed), 0);
        for (const double t : {-0.17, 0.05, 0.3})
            QVERIFY(colourNear(saved, pixelX(*chart, t), pixelY(*chart, gauss(t)), kBlack));
        QCOMPARE(saved.pixel(chart->Get_xb_net() + 3, chart->Get_ye_net() - 3), kWhite);
        QCOMPARE(saved.pixel(1, 1), kWhite);
        QCOMPARE(chart->Picture(), onScreen);

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(DFs->SpeedButtonCopy(), Qt::LeftButton);
        QImage copied;
        QTRY_VERIFY((copied = QGuiApplication::clipboard()->image()).size() == chart->size());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), saved);
        QCOMPARE(chart->Picture(), onScreen);
    }

private:
    struct Range
    {
        double xmin, xmax, ymin, ymax;
    };

    std::unique_ptr<TApplicationWindows> windows;
    TDiagramFrame *DFs = nullptr;
    TDiagramIncrease *zoom = nullptr;
    TDiagram *chart = nullptr;
    Range home{};
};

QTEST_MAIN(TChartToolsJourneyTest)
#include "TChartToolsJourneyTest.moc"
