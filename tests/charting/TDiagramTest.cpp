// The chart widget read back from its pixels: grid, series forms, print
// colours, the crosshair, and export to a bitmap file and the clipboard.
#include "charting/TDiagram.h"

#include "support/QtMessageCapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace orvane;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Counts pixels of exactly the given colour at column x from y1 to y2, both ends included, so a
// fully coloured span of rows 10..14 returns 5.
int countInColumn(const QImage &img, int x, int y1, int y2, QRgb color)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        n += img.pixel(x, y) == color;
    return n;
}

// Row counterpart of countInColumn: counts exact colour matches from x1 to x2 inclusive on row y.
int countInRow(const QImage &img, int y, int x1, int x2, QRgb color)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        n += img.pixel(x, y) == color;
    return n;
}

// Separate pieces of one colour: 4-connected regions, by flood fill.
int countPieces(const QImage &img, QRgb color)
{
    // One bit per pixel marks what has been visited, so each pixel is pushed at most once and a
    // piece is counted only from its first unvisited pixel in scan order.
    QImage seen(img.size(), QImage::Format_Mono);
    seen.fill(0);
    int pieces = 0;
    // An explicit stack instead of recursion keeps long curves from exhausting the call stack.
    QList<QPoint> stack;
    for (int y0 = 0; y0 < img.height(); ++y0) {
        for (int x0 = 0; x0 < img.width(); ++x0) {
            if (img.pixel(x0, y0) != color || seen.pixelIndex(x0, y0))
                continue;
            ++pieces;
            stack.append(QPoint(x0, y0));
            seen.setPixel(x0, y0, 1);
            while (!stack.isEmpty()) {
                const QPoint q = stack.takeLast();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    // Only the four edge neighbours count, so two pixels touching only at a corner
                    // make two pieces; the rect check keeps pixel() inside the image.
                    if (img.rect().contains(n) && !seen.pixelIndex(n) && img.pixel(n) == color) {
                        seen.setPixel(n, 1);
                        stack.append(n);
                    }
                }
            }
        }
    }
    return pieces;
}

// Collects the regions of the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Union of every painted region since it was last cleared.
    QRegion regions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions += static_cast<QPaintEvent *>(event)->region();
        // Returns the base result, which lets the paint event reach the widget as usual.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TDiagramTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a 400×300 chart whose series 0 is hidden, so the first picture holds
    // only the background, net and grid.
    void init()
    {
        diagram = std::make_unique<TDiagram>();
        diagram->resize(400, 300);
        diagram->GetKeeper(0)->Hide();
        diagram->ShowDiagram();
    }
    // Destroys the widget after each test so that no state, shown window or cursor carries into
    // the next one.
    void cleanup() { diagram.reset(); }

    void zeroLinesAreSolidAndGridLinesDotted()
    {
        const QImage &img = diagram->Picture();
        // One pixel inside the net's top edge down to two short of its bottom edge, so the check
        // stays clear of the frame.
        const int top = diagram->Get_yb_net() + 1, bottom = diagram->Get_ye_net() - 2;
        const int zeroX = diagram->MathToPhisX(0);
        QCOMPARE(countInColumn(img, zeroX, top, bottom, kBlack), bottom - top + 1);
        // Between two horizontal grid lines a dotted line sets every other pixel.
        const int gridX = diagram->MathToPhisX(0.4);
        const int from = diagram->MathToPhisY(0.4) + 1, to = diagram->MathToPhisY(0.2) - 1;
        const int dots = countInColumn(img, gridX, from, to, kBlack);
        // A line of n pixels with every other one set holds n/2 dots, give or take one for odd n
        // or the starting phase; for 37 rows, 17 to 19 dots pass.
        QVERIFY2(std::abs(dots - (to - from + 1) / 2) <= 1, qPrintable(QString::number(dots)));
        // Strict alternation: no two neighbouring pixels in the span share a colour.
        for (int y = from; y < to; ++y)
            QVERIFY(img.pixel(gridX, y) != img.pixel(gridX, y + 1));

        const int zeroY = diagram->MathToPhisY(0);
        const int left = diagram->Get_xb_net() + 1, right = diagram->Get_xe_net() - 2;
        // The horizontal zero line must likewise be solid across the net's inner width.
        QCOMPARE(countInRow(img, zeroY, left, right, kBlack), right - left + 1);
    }

    void continuousSeriesLeavesAndReentersTheNet()
    {
        TKeeper *k = diagram->GetKeeper(0);
        // 101 samples over [-1, 1] give a step of 0.02; 3x reaches ±1 at x = ±1/3.
        k->SetFunction([](double x) { return 3 * x; }, 101, -1, 1);
        k->SetColor(clRed);
        k->Show();
        diagram->ShowDiagram();
        const QImage &img = diagram->Picture();
        const int top = diagram->Get_yb_net(), bottom = diagram->Get_ye_net();
        // Where 3x lies beyond ±1 nothing is drawn in the column.
        for (double x : {-0.9, -0.5, 0.5, 0.9})
            QCOMPARE(countInColumn(img, diagram->MathToPhisX(x), top, bottom, kRed), 0);
        // Inside, the curve passes its own value.
        for (double x : {-0.2, 0.1, 0.25}) {
            const int px = diagram->MathToPhisX(x), py = diagram->MathToPhisY(3 * x);
            // A five-pixel window around the expected point allows for rounding of the curve's
            // pixels.
            QVERIFY2(countInColumn(img, px, py - 2, py + 2, kRed) > 0, qPrintable(QString::number(x)));
        }
    }

    void continuousSeriesIsZeroOutsideItsData()
    {
        TKeeper *k = diagram->GetKeeper(0);
        // Data cover only [0, 0.5]; the keeper reads 0 elsewhere, which the chart draws on the
        // zero line.
        k->SetFunction([](double) { return 0.5; }, 11, 0, 0.5);
        k->SetColor(clRed);
        k->Show();
        diagram->ShowDiagram();
        const QImage &img = diagram->Picture();
        // x = -0.6 lies before the data, so red must sit on the zero line there.
        QVERIFY(countInColumn(img, diagram->MathToPhisX(-0.6), diagram->MathToPhisY(0) - 1,
                              diagram->MathToPhisY(0) + 1, kRed)
                > 0);
        // Inside the data the constant 0.5 is drawn at its own height.
        QVERIFY(countInColumn(img, diagram->MathToPhisX(0.25), diagram->MathToPhisY(0.5) - 1,
                              diagram->MathToPhisY(0.5) + 1, kRed)
                > 0);
    }

    void discreteStemsMarksAndHiddenOuterMarks()
    {
        static const double values[6] = {0.5, 0.5, 0.5, 0.5, 0.5, 2.0};
        TKeeper *k = diagram->GetKeeper(0);
        // Six samples over [0, 0.5] give a step of 0.1, so sample i sits at x = 0.1·i; the last
        // one, 2.0, lies above the net.
        k->SetArray(values, 6, 0, 0.5);
        k->SetDiscrete();
        k->SetColor(clBlue);
        k->SetMarks(true);
        k->SetHideOuterMarks(true);
        k->Show();
        diagram->ShowDiagram();
        const QImage &img = diagram->Picture();
        const int y0 = diagram->MathToPhisY(0);
        const int yHalf = diagram->MathToPhisY(0.5);

        // Stem of sample 2 (x = 0.2) from the zero line up to 0.5, with a circle.
        const int px = diagram->MathToPhisX(0.2);
        // The stem runs from just above the zero line to four pixels below the circle's centre;
        // one pixel short of full length is allowed.
        QVERIFY(countInColumn(img, px, yHalf + 4, y0 - 1, kBlue) >= y0 - 1 - (yHalf + 4));
        // Two or three pixels left of the stem on the centre row lies the circle's outline.
        QVERIFY(countInRow(img, yHalf, px - 3, px - 2, kBlue) > 0);
        // Sample 8 (x = 0.8) lies beyond the data: no circle on the zero line.
        const int outer = diagram->MathToPhisX(0.8);
        QCOMPARE(countInColumn(img, outer, y0 - 4, y0 - 2, kBlue), 0);
        // Sample 5 (value 2) leaves the range: a stem to the net's edge, no circle.
        const int high = diagram->MathToPhisX(0.5);
        const int edge = diagram->Get_yb_net() + 1;
        QCOMPARE(img.pixel(high, edge + 1), kBlue);
        // Just under the net's top edge, beside the clamped stem, no circle outline may appear.
        QCOMPARE(countInRow(img, edge + 2, high - 3, high - 2, kBlue), 0);

        // With outer marks shown, the outer sample gets its circle.
        k->SetHideOuterMarks(false);
        diagram->ShowDiagram();
        // The same column, rebuilt with outer marks shown, now holds the circle above the zero
        // line.
        QVERIFY(countInColumn(diagram->Picture(), outer, y0 - 4, y0 - 2, kBlue) > 0);
    }

    void periodicSeriesRepeats()
    {
        static const double tri[3] = {0, 0.8, 0};
        TKeeper *k = diagram->GetKeeper(0);
        // Samples 0, 0.8, 0 over [0, 0.5] put the peak at 0.25; a period of 0.5 repeats it at x =
        // 0.25 + 0.5·k, which is what the loop below probes.
        k->SetArray(tri, 3, 0, 0.5);
        k->SetPeriodic(0.5);
        k->SetColor(clRed);
        k->Show();
        diagram->ShowDiagram();
        const QImage &img = diagram->Picture();
        const int py = diagram->MathToPhisY(0.8);
        for (double x : {-0.75, -0.25, 0.25, 0.75})
            QVERIFY2(countInColumn(img, diagram->MathToPhisX(x), py - 2, py + 2, kRed) > 0,
                     qPrintable(QString::number(x)));
    }

    void printModeHasOnlyBlackAndWhite()
    {
        static const double v[4] = {0.1, 0.9, -0.5, 0.3};
        // The colour integer is read with red in its low byte: 0x00C0FF reads back below as red
        // FF, green C0, blue 00.
        diagram->SetColorBackDiagram(0x00C0FF);
        diagram->SetColorBackNet(0xE0FFE0);
        diagram->SetColorNetLine(clNavy);
        diagram->GetKeeper(0)->SetArray(v, 4, -1, 1);
        diagram->GetKeeper(0)->SetColor(clRed);
        diagram->GetKeeper(0)->Show();
        diagram->SetPrintMode();
        QSet<QRgb> colours;
        const QImage &img = diagram->Picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                colours.insert(img.pixel(x, y));
        // In print mode every pixel, whatever colours were set, is either black or white.
        QCOMPARE(colours, (QSet<QRgb>{kBlack, qRgb(255, 255, 255)}));
        diagram->ResetPrintMode();
        // Leaving print mode restores the set diagram background, checked at a corner pixel
        // outside the net.
        QCOMPARE(diagram->Picture().pixel(1, 1), qRgb(0xFF, 0xC0, 0x00));
    }

    void crosshairDrawnTwiceLeavesThePictureUnchanged()
    {
        diagram->show();
        QVERIFY(QTest::qWaitForWindowExposed(diagram.get()));
        // A deep copy, since the picture is changed in place while the crosshair is shown.
        const QImage before = diagram->Picture().copy();
        const QPoint inside(200, 150), outside(1, 1);
        QTest::mouseMove(diagram.get(), inside);
        QTRY_VERIFY(diagram->IsFeelerShown());
        QVERIFY(diagram->Picture() != before);
        QCOMPARE(diagram->cursor().shape(), Qt::CrossCursor);
        // The vertical line starts 11 pixels below the mouse.
        QVERIFY(diagram->Picture().pixel(200, 150 + 11) != before.pixel(200, 150 + 11));
        QCOMPARE(diagram->Picture().pixel(200, 150 + 5), before.pixel(200, 150 + 5));

        QTest::mouseMove(diagram.get(), outside);
        QTRY_VERIFY(!diagram->IsFeelerShown());
        // Moving off the net removes the crosshair and restores every pixel of the previous
        // picture.
        QCOMPARE(diagram->Picture(), before);
        QVERIFY(diagram->cursor().shape() != Qt::CrossCursor);

        QTest::mouseMove(diagram.get(), inside);
        QTRY_VERIFY(diagram->IsFeelerShown());
        diagram->SetShowFeeler(false);
        QVERIFY(!diagram->IsFeelerShown());
        // Switching the crosshair off removes it at once, without another mouse event.
        QCOMPARE(diagram->Picture(), before);
    }

    void mouseMoveIsReported()
    {
        diagram->show();
        QVERIFY(QTest::qWaitForWindowExposed(diagram.get()));
        QSignalSpy spy(diagram.get(), &TDiagram::OnMouseMove);
        QTest::mouseMove(diagram.get(), QPoint(120, 80));
        QTRY_COMPARE(spy.count(), 1);
        // The signal's third and fourth arguments carry the mouse's pixel x and y.
        QCOMPARE(spy.at(0).at(2).toInt(), 120);
        QCOMPARE(spy.at(0).at(3).toInt(), 80);
    }

    void bitmapFileRoundTrip()
    {
        QTemporaryDir dir;
        // Collects the messages the widget reports, so each save can be checked for silence or for
        // exactly one message.
        QtMessageCapture capture;
        diagram->GetKeeper(0)->Show();
        // A coloured net background makes the print picture differ from the normal one, so the
        // comparisons below can tell them apart.
        diagram->SetColorBackNet(0xE0FFE0);
        diagram->SetPrintMode();
        const QImage printed = diagram->Picture().copy();
        diagram->ResetPrintMode();
        const QImage normal = diagram->Picture().copy();

        const QString name = dir.filePath("chart.BMP");
        // An upper-case .BMP suffix is accepted with no message.
        QVERIFY(diagram->SaveBmpFile(name));
        QVERIFY(capture.messages.isEmpty());
        // The file holds the print picture; converting to RGB32 makes the comparison independent
        // of the format the reader returns.
        QCOMPARE(QImage(name, "BMP").convertToFormat(QImage::Format_RGB32), printed);
        // Saving switches to print mode only for the write; the on-screen picture is back to
        // normal afterwards.
        QCOMPARE(diagram->Picture(), normal);

        QVERIFY(diagram->SaveBmpFile(dir.filePath("graph.jpg")));
        // Any other suffix gives one message naming the path, and the file is written under the
        // same name with .bmp instead.
        QCOMPARE(capture.messages.size(), 1);
        QCOMPARE(capture.messages[0], dir.filePath("graph.jpg")
                                          + ":\nФормат файлов .jpg не поддерживается.Произведена коррекция.");
        QVERIFY(QFileInfo::exists(dir.filePath("graph.bmp")));
        QVERIFY(!QFileInfo::exists(dir.filePath("graph.jpg")));
    }

    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        QtMessageCapture capture;
        // A plain file named like a directory makes any path below it impossible to create, so the
        // save must fail.
        QFile blocker(dir.filePath("notafolder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("x");
        blocker.close();
        // SaveBmpFile returns false on failure and reports it once.
        QVERIFY(!diagram->SaveBmpFile(dir.filePath("notafolder/chart.bmp")));
        QCOMPARE(capture.messages.size(), 1);
        QVERIFY(capture.messages[0].startsWith("Не удаётся сохранить файл"));
        QFile kept(dir.filePath("notafolder"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The blocking file keeps its single byte: the failed save touched nothing.
        QCOMPARE(kept.readAll(), QByteArray("x"));
    }

    void clipboardGetsThePrintPicture()
    {
        diagram->SetColorBackDiagram(0x00C0FF);
        diagram->SetPrintMode();
        const QImage printed = diagram->Picture().copy();
        diagram->ResetPrintMode();
        diagram->CopyToClipboard();
        // The clipboard receives the print-mode picture, not the coloured screen picture.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), printed);
        // Copying leaves the widget in normal mode, so the set background is back.
        QCOMPARE(diagram->Picture().pixel(1, 1), qRgb(0xFF, 0xC0, 0x00));
    }

    void envelopeIsSymmetricAboutZero()
    {
        TKeeper &k = *diagram->GetKeeper(0);
        k.SetConstant(0.5, -1, 1);
        k.SetColor(clRed);
        k.Show();
        // With lines disabled no grid crosses the band, so every pixel between the bounds can be
        // required to be red.
        diagram->EnableLine(false);
        diagram->ShowDiagram();
        // The envelope fills from +value to -value; for 0.5 the column at x = 0.3 is red from
        // MathToPhisY(0.5) to one pixel above MathToPhisY(-0.5).
        diagram->ShowRadio(k);
        const QImage &img = diagram->Picture();
        const int x = diagram->MathToPhisX(0.3);
        const int top = diagram->MathToPhisY(0.5), bottom = diagram->MathToPhisY(-0.5);
        QCOMPARE(countInColumn(img, x, top, bottom - 1, kRed), bottom - top);
        // Just outside the band the net background shows.
        QCOMPARE(img.pixel(x, top - 2), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(x, bottom + 1), qRgb(255, 255, 255));
    }

    void barsStandOnTheZeroLineAndClampedBarsHaveNoTop()
    {
        static const double v[3] = {0.5, 5.0, 0.25};
        TKeeper &k = *diagram->GetKeeper(0);
        // Three samples over [0, 0.4] give a step of 0.2; each bar is one step wide and centred on
        // its sample.
        k.SetArray(v, 3, 0, 0.4); // bars 0.2 wide around 0, 0.2 and 0.4
        k.SetDiscrete();
        k.SetColor(clBlue);
        k.Show();
        diagram->EnableLine(false);
        diagram->ShowDiagram();
        diagram->ShowHistogram(k);
        const QImage &img = diagram->Picture();
        const int top = diagram->MathToPhisY(0.5);
        // Bar 0 spans [−0.1, 0.1]: a top at 0.5 between its sides.
        QVERIFY(countInRow(img, top, diagram->MathToPhisX(-0.08), diagram->MathToPhisX(0.08), kBlue) > 20);
        // The left side at x = -0.1 runs down to the zero line, with two pixels left clear at each
        // end.
        QVERIFY(countInColumn(img, diagram->MathToPhisX(-0.1), top + 2, diagram->MathToPhisY(0) - 2, kBlue) > 20);
        // Bar 1 (value 5) is clamped to the net: its sides reach the top
        // edge, but it has no top line.
        const int edge = diagram->Get_yb_net() + 1;
        // Bar 1 spans [0.1, 0.3]; a row at the net's edge, taken 0.03 inside each side, must hold
        // no red.
        QCOMPARE(countInRow(img, edge, diagram->MathToPhisX(0.13), diagram->MathToPhisX(0.27), kBlue), 0);
        // Its left side at x = 0.1 still reaches up to the edge.
        QVERIFY(countInColumn(img, diagram->MathToPhisX(0.1), edge, edge + 5, kBlue) > 0);
    }

    // y = a·x with a given in pixels per pixel: one connected red line at
    // every slope, rising or falling.
    void curveIsOneConnectedLine_data()
    {
        QTest::addColumn<double>("slope");
        for (double a : {0.3, 0.8, 1.0, 1.2, 1.5, 2.0, 3.0, 5.0, 8.0, -0.5, -1.0, -1.2, -1.5, -3.0, -8.0})
            QTest::newRow(qPrintable(QStringLiteral("slope %1").arg(a))) << a;
    }
    void curveIsOneConnectedLine()
    {
        QFETCH(double, slope);
        // A square widget with equal ranges makes the pixel scale nearly equal on both axes.
        diagram->resize(400, 400);
        diagram->SetRangeX(-1, 1);
        diagram->SetRangeY(-1, 1);
        diagram->ShowDiagram();
        // Pixels per unit along each axis turn the pixel slope into the
        // curve's own.
        const double perX = (diagram->MathToPhisX(1) - diagram->MathToPhisX(0)) * 1.0;
        const double perY = (diagram->MathToPhisY(0) - diagram->MathToPhisY(1)) * 1.0;
        // Converts the pixel slope into data units: with 180 pixels per unit on both axes a pixel
        // slope of 2 gives a = 2, and with 180 across and 90 up it gives a = 4.
        const double a = slope * perX / perY;
        TKeeper *k = diagram->GetKeeper(0);
        // The data reach past the net on both sides: the curve has no end
        // inside it.
        k->SetFunction([a](double x) { return a * x; }, 401, -2, 2);
        k->SetColor(clRed);
        k->Show();
        diagram->ShowDiagram();
        // A gap anywhere in the drawn curve would split it into two or more pieces.
        QCOMPARE(countPieces(diagram->Picture(), kRed), 1);
    }

    void showPointSetsOnePixelInsideTheRanges()
    {
        diagram->ShowPoint(0.3, 0.3, clRed);
        // A point inside both ranges sets exactly the pixel under its coordinates.
        QCOMPARE(diagram->Picture().pixel(diagram->MathToPhisX(0.3), diagram->MathToPhisY(0.3)), kRed);
        const QImage before = diagram->Picture().copy();
        diagram->ShowPoint(5, 0, clRed);
        // A point at x = 5, outside the range, changes nothing in the picture.
        QCOMPARE(diagram->Picture(), before);
    }

    // The point reaches the screen by itself: ShowPoint asks for the paint.
    void showPointRepaintsItsPixel()
    {
        diagram->show();
        QVERIFY(QTest::qWaitForWindowExposed(diagram.get()));
        PaintCounter counter;
        diagram->installEventFilter(&counter);
        // Lets paints pending since showing finish, so that clearing the regions afterwards leaves
        // only paints caused by ShowPoint.
        QTest::qWait(50);
        counter.regions = QRegion();
        const QPoint at(diagram->MathToPhisX(0.3), diagram->MathToPhisY(0.3));
        diagram->ShowPoint(0.3, 0.3, clRed);
        // Passes once some later paint event covers the point's pixel.
        QTRY_VERIFY(counter.regions.contains(at));
    }

    void tinyDiagramHasNoLabels()
    {
        diagram->resize(60, 50);
        diagram->ShowDiagram();
        // At 60×50 no labels are drawn, the x precision falls to 1, and the picture still matches
        // the widget size.
        QVERIFY(!diagram->LabelsShown());
        QCOMPARE(diagram->GetPrecisionX(), 1);
        QCOMPARE(diagram->Picture().size(), QSize(60, 50));
    }

private:
    // Rebuilt in init and released in cleanup for every test.
    std::unique_ptr<TDiagram> diagram;
};

QTEST_MAIN(TDiagramTest)
#include "TDiagramTest.moc"
