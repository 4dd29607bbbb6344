// Drawing, crosshair and export of the chart widget.
#include "charting/TDiagram.h"

#include "charting/AxisScale.h"
#include "common/Fonts.h"
#include "common/PictureFunctions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// A chart draws at most this many keepers of a list, and walks at most this
// many samples of one discrete series per pass: far more than a picture can
// show, and a bound for lists, or steps tiny against the range, that would
// otherwise keep a redraw from ending.
constexpr int kMaxSeries = 4096;
constexpr int kMaxSamplesPerPass = 2000000;

QColor toQColor(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A pen that draws like the classic device pens: square ends that stop
// short of the end point, a dot pattern of single pixels.
QPen makePen(const QColor &color, TPenStyle style, int width)
{
    QPen pen(color);
    pen.setWidth(std::max(width, 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case psDash: pen.setStyle(Qt::DashLine); break;
    case psDot: pen.setDashPattern({1, 1}); break;
    case psDashDot: pen.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    case psClear: pen.setStyle(Qt::NoPen); break;
    case psSolid: break;
    }
    return pen;
}

// A line of the given width as `width` one-pixel lines side by side,
// shifted across the line's main direction. One-pixel lines take the
// rasteriser's fast path; the result matches a wide device pen.
void drawWideLine(QPainter &p, QPoint a, QPoint b, int width)
{
    // Stems, bars and zero lines are upright or level: a rectangle fill
    // covers what the lines would, the far end excluded.
    if (a.x() == b.x() || a.y() == b.y()) {
        const QRect span = a.x() == b.x()
                               ? QRect(a.x(), std::min(a.y(), b.y()), width, std::abs(b.y() - a.y()))
                               : QRect(std::min(a.x(), b.x()), a.y(), std::abs(b.x() - a.x()), width);
        if (!span.isEmpty())
            p.fillRect(span, p.pen().color());
        return;
    }
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    const QPoint shift = steep ? QPoint(1, 0) : QPoint(0, 1);
    for (int i = 0; i < width; ++i)
        p.drawLine(a + i * shift, b + i * shift);
}

// Row halfway between two neighbouring points of a curve, rounded down:
// both columns reach it, so their spans touch side by side.
int meetingRow(int a, int b)
{
    return static_cast<int>(std::floor((a + b) / 2.0));
}

// A curve with one point per pixel column (x rising by one from point to
// point) drawn `width` pixels thick as vertical spans: each column runs from
// its own row to the rows halfway to its neighbours, widened to `width`
// columns and rows but not beyond column `lastColumn`. Neighbouring spans
// share a row, so the curve is one connected line at every slope, and a
// span fill is far cheaper than a wide stroked line.
void drawColumnCurve(QPainter &p, const QPolygon &line, int width, int lastColumn)
{
    const QColor color = p.pen().color();
    for (int i = 0; i < line.size(); ++i) {
        const int x = line[i].x();
        int top = line[i].y(), bottom = top;
        if (i > 0) {
            const int m = meetingRow(line[i - 1].y(), line[i].y());
            top = std::min(top, m);
            bottom = std::max(bottom, m);
        }
        if (i + 1 < line.size()) {
            const int m = meetingRow(line[i].y(), line[i + 1].y());
            top = std::min(top, m);
            bottom = std::max(bottom, m);
        }
        const int columns = std::min(width, lastColumn - x + 1);
        if (columns > 0)
            p.fillRect(x, top, columns, bottom - top + width, color);
    }
}

void drawWidePolyline(QPainter &p, const QPolygon &line, int width, int lastColumn)
{
    if (width <= 1) {
        p.drawPolyline(line);
        return;
    }
    drawColumnCurve(p, line, width, lastColumn);
}

} // namespace

// Text metrics from the widget's four fonts.
class TDiagram::Measure : public TTextMeasure
{
public:
    explicit Measure(const FontSpec *fonts) : fonts(fonts) {}
    int TextWidth(TDiagramFont font, const std::string &text) const override
    {
        return QFontMetrics(fonts[int(font)].font).horizontalAdvance(QString::fromStdString(text));
    }
    int TextHeight(TDiagramFont font, const std::string &) const override
    {
        return QFontMetrics(fonts[int(font)].font).height();
    }
    int FontSize(TDiagramFont font) const override
    {
        const QFont &f = fonts[int(font)].font;
        return f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(f.pointSizeF() * 96 / 72);
    }

private:
    const FontSpec *fonts;
};

TDiagram::TDiagram(QWidget *parent) : QWidget(parent)
{
    for (FontSpec &face : fonts) {
        face.font = SansFont(8);
        // Crisp text: a picture in print colours holds only black and white.
        face.font.setStyleStrategy(QFont::NoAntialias);
        face.color = Qt::black;
    }
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ShowDiagram();
}

TDiagram::~TDiagram() = default;

void TDiagram::FullSize()
{
    picture = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
}

void TDiagram::ShowDiagram()
{
    feelerShown = false;
    // The background fill below covers every pixel: the picture needs new
    // memory only when the widget's size changed.
    if (picture.size() != QSize(std::max(width(), 1), std::max(height(), 1)))
        FullSize();
    const Measure measure(fonts);
    TAxisTicks xTicks, yTicks;
    PrepareAxes(width(), height(), measure, xTicks, yTicks);

    QPainter p(&picture);
    DrawBackground(p);
    DrawXAxis(p, xTicks);
    DrawYAxis(p, yTicks);
    DrawNames(p);
    if (IsLineEnabled())
        DrawSeries(p);
    ShowBitmap(p);
    p.end();
    update();
}

QColor TDiagram::BackgroundColor() const
{
    return printMode ? QColor(Qt::white) : toQColor(GetColorBackDiagram());
}

QColor TDiagram::NetBackgroundColor() const
{
    return printMode ? QColor(Qt::white) : toQColor(GetColorBackNet());
}

QColor TDiagram::LineColor() const
{
    return printMode ? QColor(Qt::black) : toQColor(GetColorNetLine());
}

QColor TDiagram::SeriesColor(const TKeeper &keeper) const
{
    return printMode ? QColor(Qt::black) : toQColor(keeper.GetColor());
}

// Labels are drawn on the diagram background; without labels the names
// stand on the net background left by the net fill.
QColor TDiagram::TextBackground() const
{
    return LabelsShown() ? BackgroundColor() : NetBackgroundColor();
}

void TDiagram::DrawBackground(QPainter &p)
{
    p.fillRect(0, 0, width(), height(), BackgroundColor());
    p.fillRect(Get_xb_net(), Get_yb_net(), Get_w_net(), Get_h_net(), NetBackgroundColor());
    p.setPen(makePen(LineColor(), psSolid, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Get_xb_net(), Get_yb_net(), Get_w_net() - 1, Get_h_net() - 1);
}

void TDiagram::DrawText(QPainter &p, TDiagramFont font, int x, int y, const QString &text, const QColor &background)
{
    const FontSpec &face = fonts[int(font)];
    const QFontMetrics metrics(face.font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    p.fillRect(box, background);
    p.setFont(face.font);
    p.setPen(face.color);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void TDiagram::DrawXAxis(QPainter &p, const TAxisTicks &ticks)
{
    const QFontMetrics metrics(fonts[int(TDiagramFont::Net)].font);
    const int yb = Get_yb_net(), ye = Get_ye_net();
    for (double v : ticks.major) {
        const int px = MathToPhisX(v);
        p.setPen(makePen(LineColor(), std::fabs(v) > ticks.eps ? GetPenStyleNetLine() : psSolid, 1));
        p.drawLine(px, yb, px, ye);
        if (!LabelsShown())
            continue;
        p.setPen(makePen(LineColor(), psSolid, 1));
        p.drawLine(px, ye, px, ye + 4);
        const QString label = QString::fromStdString(AxisScale::LabelText(v, ticks.eps, GetPrecisionX()));
        const int tw = metrics.horizontalAdvance(label);
        DrawText(p, TDiagramFont::Net, static_cast<int>(std::trunc(px - tw / 2.0)), ye + 5, label, BackgroundColor());
    }
    p.setPen(makePen(LineColor(), psSolid, 1));
    for (double v : ticks.minor) {
        const int px = MathToPhisX(v);
        p.drawLine(px, ye, px, ye + 2);
    }
}

void TDiagram::DrawYAxis(QPainter &p, const TAxisTicks &ticks)
{
    const QFontMetrics metrics(fonts[int(TDiagramFont::Net)].font);
    const int xb = Get_xb_net(), xe = Get_xe_net();
    for (double v : ticks.major) {
        const int py = MathToPhisY(v);
        p.setPen(makePen(LineColor(), std::fabs(v) >= ticks.eps ? GetPenStyleNetLine() : psSolid, 1));
        p.drawLine(xb, py, xe, py);
        if (!LabelsShown())
            continue;
        p.setPen(makePen(LineColor(), psSolid, 1));
        p.drawLine(xb - 4, py, xb, py);
        const QString label = QString::fromStdString(AxisScale::LabelText(v, ticks.eps, GetPrecisionY()));
        const int tw = metrics.horizontalAdvance(label);
        const int th = metrics.height();
        DrawText(p, TDiagramFont::Net, xb - tw - 5, static_cast<int>(std::trunc(py - th / 2.0)), label,
                 BackgroundColor());
    }
    p.setPen(makePen(LineColor(), psSolid, 1));
    for (double v : ticks.minor) {
        const int py = MathToPhisY(v);
        p.drawLine(xb - 2, py, xb, py);
    }
}

void TDiagram::DrawNames(QPainter &p)
{
    const QColor background = TextBackground();
    const QString title = QString::fromStdString(GetNameDiagram());
    const QFontMetrics titleMetrics(fonts[int(TDiagramFont::Name)].font);
    DrawText(p, TDiagramFont::Name, Get_w_out() / 2 + Get_x0_out() - titleMetrics.horizontalAdvance(title) / 2, 0,
             title, background);

    const QFontMetrics xMetrics(fonts[int(TDiagramFont::NameX)].font);
    DrawText(p, TDiagramFont::NameX, Get_xe_net() + xMetrics.horizontalAdvance('0'),
             Get_ye_net() - xMetrics.height() / 2, QString::fromStdString(GetNameX()), background);

    DrawText(p, TDiagramFont::NameY, Get_xb_net(), 0, QString::fromStdString(GetNameY()), background);
}

void TDiagram::DrawSeries(QPainter &p)
{
    int drawn = 0;
    for (TKeeper *k = GetKeeper(0); k && drawn < kMaxSeries; k = k->GetNext(), ++drawn) {
        if (!k->IsVisible())
            continue;
        SeriesPainter(p, *k);
        switch (k->GetForm()) {
        case 0:
        case 3: DrawAnalog(p, *k); break;
        case 1:
        case 4: DrawDiscret(p, *k); break;
        case 2:
        case 5: DrawRadio(p, *k); break;
        case 6: DrawHistogram(p, *k); break;
        default: break;
        }
    }
}

// The series' colour (black in print mode); wide lines are drawn as
// side-by-side one-pixel lines, marks are filled with the text background.
void TDiagram::SeriesPainter(QPainter &p, const TKeeper &keeper) const
{
    p.setPen(makePen(SeriesColor(keeper), psSolid, 1));
    p.setBrush(TextBackground());
}

void TDiagram::DrawOne(TKeeper &keeper, void (TDiagram::*draw)(QPainter &, TKeeper &))
{
    if (!keeper.IsVisible())
        return;
    QPainter p(&picture);
    SeriesPainter(p, keeper);
    (this->*draw)(p, keeper);
    p.end();
    update();
}

void TDiagram::ShowAnalog(TKeeper &keeper)
{
    DrawOne(keeper, &TDiagram::DrawAnalog);
}

void TDiagram::ShowDiscret(TKeeper &keeper)
{
    DrawOne(keeper, &TDiagram::DrawDiscret);
}

void TDiagram::ShowRadio(TKeeper &keeper)
{
    DrawOne(keeper, &TDiagram::DrawRadio);
}

void TDiagram::ShowHistogram(TKeeper &keeper)
{
    DrawOne(keeper, &TDiagram::DrawHistogram);
}

// One point per pixel column; a curve leaving the net runs along nothing
// and comes back with a line from the edge.
void TDiagram::DrawAnalog(QPainter &p, TKeeper &keeper)
{
    const int xb = Get_xb_net(), xe = Get_xe_net(), yb = Get_yb_net(), ye = Get_ye_net();
    QPolygon run;
    run << QPoint(xb, MathToPhisY(keeper.ValueAt(PhisToMathX(xb))));
    const int width = keeper.GetPenWidth();
    const auto flush = [&p, &run, width, xe](QPoint restart) {
        if (run.size() >= 2)
            drawWidePolyline(p, run, width, xe);
        run.clear();
        run << restart;
    };
    for (int i = xb + 1; i <= xe; ++i) {
        const int y = MathToPhisY(keeper.ValueAt(PhisToMathX(i)));
        if (y < yb + 1)
            flush(QPoint(i, yb + 1));
        else if (y > ye - 1)
            flush(QPoint(i, ye - 1));
        else
            run << QPoint(i, y);
    }
    flush(QPoint());
}

// Stems from the zero line: a forward pass from the first sample to the
// right edge, a backward pass to the left edge (sample 0 is drawn twice;
// negative indices show the symmetric or periodic continuation).
void TDiagram::DrawDiscret(QPainter &p, TKeeper &keeper)
{
    const double xL = PhisToMathX(Get_xb_net());
    const double xR = PhisToMathX(Get_xe_net());
    const int y0 = ZeroLine(p, keeper);
    const QImage mark = MarkSprite(p, keeper.GetPenWidth());
    const double step = keeper.GetStep();
    double v = keeper.GetXmin();
    for (int i = 0; v <= xR && i < kMaxSamplesPerPass; ++i, v += step)
        if (v >= xL)
            DrawSample(p, keeper, i, v, y0, mark);
    v = keeper.GetXmin();
    for (int i = 0; v >= xL && i > -kMaxSamplesPerPass; --i, v -= step)
        if (v <= xR)
            DrawSample(p, keeper, i, v, y0, mark);
}

// The series' zero line where it lies inside the net; returns its row
// clamped to the net, where stems and bars start.
int TDiagram::ZeroLine(QPainter &p, const TKeeper &keeper)
{
    const int yb = Get_yb_net(), ye = Get_ye_net();
    const int y0 = MathToPhisY(0);
    if (yb < y0 && y0 < ye)
        drawWideLine(p, QPoint(Get_xb_net(), y0), QPoint(Get_xe_net(), y0), keeper.GetPenWidth());
    return std::clamp(y0, yb + 1, ye - 2);
}

// The circle of a sample mark in the current pen and brush, drawn once and
// then copied to every sample: a 6-pixel circle centred on the sample.
QImage TDiagram::MarkSprite(const QPainter &p, int penWidth) const
{
    const int margin = penWidth + 1;
    QImage sprite(6 + 2 * margin, 6 + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter s(&sprite);
    QPen pen = p.pen();
    pen.setWidth(penWidth);
    s.setPen(pen);
    s.setBrush(p.brush());
    s.drawEllipse(QRect(QPoint(margin, margin), QPoint(margin + 5, margin + 5)));
    return sprite;
}

void TDiagram::DrawSample(QPainter &p, TKeeper &keeper, int i, double v, int y0, const QImage &mark)
{
    const int yb = Get_yb_net(), ye = Get_ye_net();
    const int raw = MathToPhisY(keeper.SampleAt(i));
    const int py = std::clamp(raw, yb + 1, ye - 2);
    const int px = MathToPhisX(v);
    drawWideLine(p, QPoint(px, y0), QPoint(px, py), keeper.GetPenWidth());
    if (keeper.MarkVisible() && raw > yb + 1 && raw < ye - 2) {
        const int offset = keeper.GetPenWidth() + 4;
        p.drawImage(px - offset, py - offset, mark);
    }
}

// An envelope symmetric about zero, one column at a time.
void TDiagram::DrawRadio(QPainter &p, TKeeper &keeper)
{
    const int yb = Get_yb_net(), ye = Get_ye_net();
    for (int i = Get_xb_net() + 1; i <= Get_xe_net(); ++i) {
        const double v = keeper.ValueAt(PhisToMathX(i));
        const int top = std::clamp(MathToPhisY(v), yb + 1, ye - 2);
        const int bottom = std::clamp(MathToPhisY(-v), yb + 1, ye - 2);
        drawWideLine(p, QPoint(i, top), QPoint(i, bottom), keeper.GetPenWidth());
    }
}

// Bars [v − step/2, v + step/2] standing on the zero line.
void TDiagram::DrawHistogram(QPainter &p, TKeeper &keeper)
{
    const double xL = PhisToMathX(Get_xb_net());
    const double xR = PhisToMathX(Get_xe_net());
    const int y0 = ZeroLine(p, keeper);
    const double step = keeper.GetStep();
    const double half = step / 2;
    double v = keeper.GetXmin();
    for (int i = 0; v - half <= xR && i < kMaxSamplesPerPass; ++i, v += step)
        if (v + half >= xL)
            DrawHistogramBar(p, keeper, i, v, y0);
    v = keeper.GetXmin();
    for (int i = 0; v + half >= xL && i > -kMaxSamplesPerPass; --i, v -= step)
        if (v - half <= xR)
            DrawHistogramBar(p, keeper, i, v, y0);
}

void TDiagram::DrawHistogramBar(QPainter &p, TKeeper &keeper, int i, double v, int y0)
{
    const int xb = Get_xb_net(), xe = Get_xe_net(), yb = Get_yb_net(), ye = Get_ye_net();
    const double half = keeper.GetStep() / 2;
    const int raw = MathToPhisY(keeper.SampleAt(i));
    const int py = std::clamp(raw, yb + 1, ye - 2);
    const bool clamped = py != raw;
    const int pl = MathToPhisX(v - half);
    const int pr = MathToPhisX(v + half);
    const bool cutLeft = pl < xb;
    const bool cutRight = pr > xe;
    const int width = keeper.GetPenWidth();
    if (!cutLeft)
        drawWideLine(p, QPoint(pl, y0), QPoint(pl, py), width);
    if (!clamped)
        drawWideLine(p, QPoint(cutLeft ? xb : pl, py), QPoint(cutRight ? xe : pr, py), width);
    if (!cutRight)
        drawWideLine(p, QPoint(pr, py), QPoint(pr, y0), width);
}

void TDiagram::ShowBitmap(QPainter &p)
{
    if (!bitmapY.isNull())
        p.drawImage(Get_xb_net() + 3, Get_yb_net() + 3, bitmapY);
    if (!bitmapX.isNull())
        p.drawImage(Get_xe_net() - bitmapX.width() - 3, Get_ye_net() - bitmapX.height() - 3, bitmapX);
}

void TDiagram::ShowPoint(double x, double y, TColor color)
{
    if (!(x >= GetXmin() && x <= GetXmax() && y >= GetYmin() && y <= GetYmax()))
        return;
    const int px = MathToPhisX(x);
    const int py = MathToPhisY(y);
    if (px >= 0 && py >= 0 && px < picture.width() && py < picture.height()) {
        picture.setPixel(px, py, toQColor(color).rgb());
        update(px, py, 1, 1);
    }
}

void TDiagram::Refresh()
{
    repaint();
}

void TDiagram::SetFontSpec(TDiagramFont which, const QFont &font, const QColor &color)
{
    FontSpec &face = fonts[int(which)];
    face.font = font;
    face.font.setStyleStrategy(QFont::NoAntialias);
    face.color = color;
    ShowDiagram();
}

void TDiagram::SetFontNameX(const QFont &font, const QColor &color)
{
    SetFontSpec(TDiagramFont::NameX, font, color);
}

void TDiagram::SetFontNameY(const QFont &font, const QColor &color)
{
    SetFontSpec(TDiagramFont::NameY, font, color);
}

void TDiagram::SetFontName(const QFont &font, const QColor &color)
{
    SetFontSpec(TDiagramFont::Name, font, color);
}

void TDiagram::SetFontNet(const QFont &font, const QColor &color)
{
    SetFontSpec(TDiagramFont::Net, font, color);
}

void TDiagram::SetBitmapX(const QImage *image)
{
    bitmapX = image ? *image : QImage();
    ShowDiagram();
}

void TDiagram::SetBitmapY(const QImage *image)
{
    bitmapY = image ? *image : QImage();
    ShowDiagram();
}

void TDiagram::SetLeftTopX(int)
{
    ShowDiagram();
}

// Two lines beside the mouse position (leaving the cursor itself free),
// drawn with an inverting pen: drawing them again erases them.
void TDiagram::DrawFeeler(int x, int y)
{
    QPainter p(&picture);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(makePen(toQColor(colorFeeler), penStyleFeeler, penWidthFeeler));
    p.drawLine(x, y + 11, x, Get_ye_net());
    p.drawLine(x - 11, y, Get_xb_net(), y);
    p.end();
    // Only the two lines are repainted: a whole chart per mouse step would
    // cost a millisecond on a large window.
    const int margin = std::max(1, penWidthFeeler) + 1;
    update(QRect(QPoint(x, y + 11), QPoint(x, Get_ye_net())).normalized().adjusted(-margin, -margin, margin, margin));
    update(QRect(QPoint(x - 11, y), QPoint(Get_xb_net(), y)).normalized().adjusted(-margin, -margin, margin, margin));
}

void TDiagram::EraseFeeler()
{
    if (!feelerShown)
        return;
    DrawFeeler(feelerX, feelerY);
    feelerShown = false;
}

void TDiagram::SetShowFeeler(bool on)
{
    if (on == showFeeler)
        return;
    showFeeler = on;
    if (!on)
        EraseFeeler();
}

void TDiagram::mouseMoveEvent(QMouseEvent *event)
{
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    if (!cursorSaved) {
        savedCursor = cursor();
        cursorSaved = true;
    }
    const bool inside = Get_xb_net() < x && x < Get_xe_net() && Get_yb_net() < y && y < Get_ye_net();
    if (inside) {
        const Qt::CursorShape wanted = showFeeler ? Qt::CrossCursor : netCursor;
        if (cursor().shape() != wanted)
            setCursor(wanted);
    } else if (cursor().shape() != savedCursor.shape()) {
        setCursor(savedCursor);
    }
    if (showFeeler) {
        EraseFeeler();
        if (inside) {
            DrawFeeler(x, y);
            feelerX = x;
            feelerY = y;
            feelerShown = true;
        }
    }
    emit OnMouseMove(this, event->modifiers(), x, y);
    QWidget::mouseMoveEvent(event);
}

// A fast move out of the widget brings no move outside the net; the
// crosshair must not stay behind.
void TDiagram::leaveEvent(QEvent *event)
{
    EraseFeeler();
    if (cursorSaved)
        setCursor(savedCursor);
    QWidget::leaveEvent(event);
}

void TDiagram::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), picture, event->rect());
}

void TDiagram::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShowDiagram();
}

void TDiagram::SetPrintMode()
{
    printMode = true;
    ShowDiagram();
}

void TDiagram::ResetPrintMode()
{
    printMode = false;
    ShowDiagram();
}

void TDiagram::CopyToClipboard()
{
    SetPrintMode();
    QGuiApplication::clipboard()->setImage(picture);
    ResetPrintMode();
}

void TDiagram::SaveBmpFile()
{
    const QString name = AskBmpFileName(this, "Диаграмма.bmp");
    if (!name.isEmpty())
        SaveBmpFile(name);
}

bool TDiagram::SaveBmpFile(const QString &name)
{
    const QString corrected = CorrectBmpName(name);
    SetPrintMode();
    const bool written = WriteBmpFile(picture, corrected);
    ResetPrintMode();
    return written;
}

} // namespace orvane
