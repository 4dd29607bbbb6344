// Tool-bar glyphs, drawn on a 20-unit grid in two colours: a dark ink for
// outlines and one blue accent.
#include "common/TIconSet.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane {
namespace {

// The three colours shared by the glyphs: kInk for outlines, kAccent for the highlighted part,
// kPaper to fill sheets and frames.
const QColor kInk(0x2b, 0x33, 0x3b);
const QColor kAccent(0x1f, 0x6f, 0xd0);
const QColor kPaper(0xfb, 0xfc, 0xfd);

void drawMeasure(QPainter &p)
{
    // The four flat-capped ticks end at 7 and 13, just where the accent ring of radius 3 about
    // (10, 10) begins.
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 2), QPointF(10, 7));
    p.drawLine(QPointF(10, 13), QPointF(10, 18));
    p.drawLine(QPointF(2, 10), QPointF(7, 10));
    p.drawLine(QPointF(13, 10), QPointF(18, 10));
    p.setPen(QPen(kAccent, 1.6));
    p.drawEllipse(QPointF(10, 10), 3, 3);
}

void drawArrowHead(QPainter &p, QPointF tip, QPointF direction)
{
    // direction must be a unit vector; side is it turned a quarter turn. Tip (10, 1) pointing (0,
    // −1) gives base corners (12.5, 4) and (7.5, 4): 3 units back, 5 wide.
    const QPointF side(-direction.y(), direction.x());
    QPolygonF head;
    head << tip << tip - 3 * direction + 2.5 * side << tip - 3 * direction - 2.5 * side;
    p.drawPolygon(head);
}

void drawLimits(QPainter &p)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5.5, 5.5, 9, 9));
    // No pen for the heads, so each is only the filled accent triangle; the tips at 1 and 19 sit
    // just inside the 20-unit grid.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    drawArrowHead(p, QPointF(10, 1), QPointF(0, -1));
    drawArrowHead(p, QPointF(10, 19), QPointF(0, 1));
    drawArrowHead(p, QPointF(1, 10), QPointF(-1, 0));
    drawArrowHead(p, QPointF(19, 10), QPointF(1, 0));
}

void drawHomeLimits(QPainter &p)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 8.5, 9, 9));
    QPainterPath arc;
    // The arc rises from the top edge of the square and ends at (16.5, 9), one unit above the base
    // of the downward arrow head at (16.5, 10).
    arc.moveTo(7, 8.5);
    arc.cubicTo(7, 3, 16, 2, 16.5, 9);
    p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    drawArrowHead(p, QPointF(16.5, 13), QPointF(0, 1));
}

void drawZoom(QPainter &p)
{
    p.setPen(QPen(kInk, 1.8));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    p.setPen(QPen(kAccent, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
}

void drawSaveBitmap(QPainter &p)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kPaper);
    QPolygonF body;
    // A five-cornered outline with the top-right corner cut at (15, 2.5)–(17.5, 5); the accent
    // band and white rectangle are drawn over it.
    body << QPointF(2.5, 2.5) << QPointF(15, 2.5) << QPointF(17.5, 5) << QPointF(17.5, 17.5) << QPointF(2.5, 17.5);
    p.drawPolygon(body);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 2.5, 8, 5));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 11, 10, 6.5));
}

void drawCopy(QPainter &p)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 2.5, 10, 12));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 5.5, 10, 12));
    p.setPen(QPen(kAccent, 1.4));
    for (double y : {9.0, 12.0, 15.0})
        p.drawLine(QPointF(10, y), QPointF(15, y));
}

void drawClose(QPainter &p)
{
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
}

void drawHideLines(QPainter &p)
{
    QPainterPath wave;
    wave.moveTo(2, 12);
    wave.cubicTo(6, 2, 10, 2, 12, 10);
    wave.cubicTo(14, 17, 17, 15, 18, 9);
    p.setPen(QPen(kAccent, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    // The wide ink stroke is drawn after the curve so it crosses it out.
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 17), QPointF(16.5, 3));
}

// ---- Glyphs of the main window's tool bar ----

void drawDrawSignal(QPainter &p)
{
    QPainterPath curve;
    curve.moveTo(2, 15);
    curve.cubicTo(5, 4, 8, 4, 10, 11);
    p.setPen(QPen(kAccent, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // A pencil finishing the curve.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    QPolygonF pencil;
    pencil << QPointF(10, 11) << QPointF(17, 3.5) << QPointF(19, 5.5) << QPointF(12, 13) << QPointF(9.5, 13.5);
    p.drawPolygon(pencil);
    p.drawLine(QPointF(15.5, 5), QPointF(17.5, 7));
}

void drawTableSignal(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 3.5, 15, 13));
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(3, 4, 14, 3.5));
    p.setPen(QPen(kInk, 1));
    for (double y : {7.5, 10.5, 13.5})
        p.drawLine(QPointF(2.5, y), QPointF(17.5, y));
    p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 16.5));
}

void drawLibrarySignal(QPainter &p)
{
    // Three books on a shelf, the middle one blue.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 4.5, 4, 12));
    p.setBrush(kAccent);
    p.drawRect(QRectF(7.5, 3.5, 4, 13));
    p.setBrush(kPaper);
    // save and restore confine the tilt to the third book, so the shelf line below is drawn
    // straight; the book turns −15° about its bottom-left corner at (14, 16.5).
    p.save();
    p.translate(14, 16.5);
    p.rotate(-15);
    p.drawRect(QRectF(0, -12, 4, 12));
    p.restore();
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(QPointF(1, 17.5), QPointF(19, 17.5));
}

// A spectrum's envelope |sin x / x| about the frequency origin.
QPainterPath spectrumEnvelope()
{
    QPainterPath path;
    // The curve is symmetric about x 10, runs from x 1.5 to 18.5 and peaks near (10, 4.75), the
    // midpoint of the middle cubic: (13 + 3·2 + 3·2 + 13) / 8.
    path.moveTo(1.5, 17);
    path.cubicTo(4, 17, 4.5, 14, 6, 13);
    path.cubicTo(8, 2, 12, 2, 14, 13);
    path.cubicTo(15.5, 14, 16, 17, 18.5, 17);
    return path;
}

void drawAxisLine(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(1, 17.5), QPointF(19, 17.5));
}

void drawAnalogSpectrum(QPainter &p)
{
    drawAxisLine(p);
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(spectrumEnvelope());
}

void drawDiscreteSpectrum(QPainter &p)
{
    drawAxisLine(p);
    // Two periods of the sampled signal's spectrum.
    p.setPen(QPen(kAccent, 1.6));
    p.setBrush(Qt::NoBrush);
    p.save();
    // Halving x squeezes the envelope into x 0.75 to 9.25; translate(20, 0) is in the scaled
    // units, so the second copy sits 10 units on, at 10.75 to 19.25.
    p.scale(0.5, 1);
    p.drawPath(spectrumEnvelope());
    p.translate(20, 0);
    p.drawPath(spectrumEnvelope());
    p.restore();
}

void drawDftResult(QPainter &p)
{
    drawAxisLine(p);
    const QColor green(0x1a, 0x8f, 0x3a);
    p.setPen(QPen(green, 1.4));
    p.setBrush(green);
    const double heights[] = {4, 6, 11, 14, 11, 6};
    // Six stems 2.8 apart run from x 3 to 17; each stem ends at 17 − height + 1.5, where its dot
    // of radius 1.2 sits.
    for (int i = 0; i < 6; ++i) {
        const double x = 3 + 2.8 * i, y = 17 - heights[i];
        p.drawLine(QPointF(x, 17.5), QPointF(x, y + 1.5));
        p.drawEllipse(QPointF(x, y + 1.5), 1.2, 1.2);
    }
}

// Periods of the spectrum between two frequency marks: `periods` bumps
// squeezed into the marked span, or (0) the main part alone, stretched.
void drawPeriods(QPainter &p, int periods)
{
    drawAxisLine(p);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(2, 2), QPointF(2, 18));
    p.drawLine(QPointF(18, 2), QPointF(18, 18));
    p.setPen(QPen(kAccent, 1.5));
    p.setBrush(Qt::NoBrush);
    p.save();
    // Stretching by 1.4 about x 10 widens the envelope to x −1.9 … 21.9, so its ends run past both
    // marks and off the pixmap.
    if (periods == 0) {
        p.translate(10, 0);
        p.scale(1.4, 1);
        p.translate(-10, 0);
        p.drawPath(spectrumEnvelope());
    } else {
        p.translate(2, 0);
        // Copies 17 local units apart, scaled by 16 / (17·periods), share the 16 units from the
        // mark at x 2; with 2 periods the second starts near x 10.7.
        p.scale(16.0 / (17.0 * periods), 1);
        for (int k = 0; k < periods; ++k) {
            p.drawPath(spectrumEnvelope());
            p.translate(17, 0);
        }
    }
    p.restore();
}

void drawExit(QPainter &p)
{
    // An open door with an arrow leaving it.
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 2.5, 8, 15));
    p.setBrush(kPaper);
    QPolygonF door;
    door << QPointF(3.5, 2.5) << QPointF(8.5, 4.5) << QPointF(8.5, 19) << QPointF(3.5, 17.5);
    p.drawPolygon(door);
    p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::FlatCap));
    // The shaft ends at x 16, the base of the arrow head whose tip is at 19.
    p.drawLine(QPointF(10, 10), QPointF(16, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    drawArrowHead(p, QPointF(19, 10), QPointF(1, 0));
}

} // namespace

QPixmap TIconSet::Picture(Glyph glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 20-unit grid onto the pixmap: size 16 gives a factor of 0.8, so every glyph scales
    // with its pixmap.
    p.scale(size / 20.0, size / 20.0);
    // A glyph with no case here leaves the pixmap transparent.
    switch (glyph) {
    case Measure: drawMeasure(p); break;
    case Limits: drawLimits(p); break;
    case HomeLimits: drawHomeLimits(p); break;
    case Zoom: drawZoom(p); break;
    case SaveBitmap: drawSaveBitmap(p); break;
    case Copy: drawCopy(p); break;
    case Close: drawClose(p); break;
    case HideLines: drawHideLines(p); break;
    case DrawSignal: drawDrawSignal(p); break;
    case TableSignal: drawTableSignal(p); break;
    case LibrarySignal: drawLibrarySignal(p); break;
    case AnalogSpectrum: drawAnalogSpectrum(p); break;
    case DiscreteSpectrum: drawDiscreteSpectrum(p); break;
    case DftResult: drawDftResult(p); break;
    case MainPart: drawPeriods(p, 0); break;
    case OnePeriod: drawPeriods(p, 1); break;
    case TwoPeriods: drawPeriods(p, 2); break;
    case FourPeriods: drawPeriods(p, 4); break;
    case Exit: drawExit(p); break;
    }
    return pixmap;
}

QIcon TIconSet::Icon(Glyph glyph)
{
    QIcon icon;
    // Two drawn sizes let QIcon pick the nearer one instead of scaling a single pixmap.
    icon.addPixmap(Picture(glyph, 16));
    icon.addPixmap(Picture(glyph, 32));
    return icon;
}

} // namespace orvane
