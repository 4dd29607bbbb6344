// Title picture: a dark blue card with the program's name above two small
// charts, a rectangular pulse with its samples and its |sin x / x| spectrum.
#include "app/TTitlePicture.h"

#include "common/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Colours shared by both charts: kCurve for the continuous curves, kSamples for the sample stems
// and the spectrum's shifted copies, kAxes for axes and captions, kPanel for the panel fill.
const QColor kCurve(0xff, 0x5a, 0x4e);
const QColor kSamples(0x6c, 0xb4, 0xff);
const QColor kAxes(0xc8, 0xd3, 0xe0);
const QColor kPanel(0x17, 0x2b, 0x45);

// The smoothed pulse: 1 on [−1, 1], with soft edges so the curve reads as
// an analog signal.
double pulse(double t)
{
    // The difference of two tanh steps at t = −1 and t = 1. At t = 0 it is almost exactly 1, at t
    // = ±1 about 0.5, and by |t| = 1.5 it is below 0.001.
    return 0.5 * (std::tanh(8 * (t + 1)) - std::tanh(8 * (t - 1)));
}

void drawPanel(QPainter &p, const QRectF &r, const QString &caption)
{
    // save and restore keep the panel's pen, brush and font from leaking into the later drawing.
    p.save();
    p.setPen(QPen(QColor(0x3a, 0x55, 0x78), 1));
    p.setBrush(kPanel);
    p.drawRoundedRect(r, 8, 8);
    QFont font = SansFont(11);
    p.setFont(font);
    p.setPen(kAxes);
    p.drawText(r.adjusted(14, 8, -14, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    p.restore();
}

void drawAxes(QPainter &p, const QRectF &plot, double y0)
{
    p.save();
    p.setPen(QPen(kAxes, 1.2));
    p.drawLine(QPointF(plot.left(), y0), QPointF(plot.right(), y0));
    // The vertical axis goes through the plot's centre, which is t = 0 and ω = 0 because both
    // mappings are symmetric about the middle.
    p.drawLine(QPointF(plot.center().x(), plot.top()), QPointF(plot.center().x(), plot.bottom()));
    p.restore();
}

void drawSignal(QPainter &p, const QRectF &plot)
{
    // The zero line sits 20 pixels above the bottom and a value of 1 is scaleY above it, which
    // leaves 30 pixels at the top.
    const double y0 = plot.bottom() - 20, scaleY = plot.height() - 50;
    // Maps t = −2.5 … 2.5 across the plot width, so t = 0 falls on the centre.
    auto px = [&](double t) { return plot.left() + (t + 2.5) / 5.0 * plot.width(); };
    drawAxes(p, plot, y0);
    QPainterPath curve;
    for (int i = 0; i <= 400; ++i) {
        const double t = -2.5 + 5.0 * i / 400;
        const QPointF point(px(t), y0 - pulse(t) * scaleY);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(kCurve, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(kSamples, 2));
    p.setBrush(kSamples);
    // 19 samples spaced 0.25 apart, from t = −2.25 to 2.25, each drawn as a stem and a dot of
    // radius 3.5.
    for (int n = -9; n <= 9; ++n) {
        const double t = n * 0.25, y = y0 - pulse(t) * scaleY;
        p.drawLine(QPointF(px(t), y0), QPointF(px(t), y));
        p.drawEllipse(QPointF(px(t), y), 3.5, 3.5);
    }
}

void drawSpectrum(QPainter &p, const QRectF &plot)
{
    const double y0 = plot.bottom() - 20, scaleY = plot.height() - 50;
    auto px = [&](double w) { return plot.left() + (w + 12) / 24.0 * plot.width(); };
    // |S(ω)| of the unit-height pulse of width 2, normalised to 1 at ω = 0.
    auto spectrum = [](double w) { return w == 0 ? 1.0 : std::fabs(std::sin(w) / w); };
    drawAxes(p, plot, y0);
    // The spectrum of the sampled pulse repeats with the sampling rate.
    const double period = 2 * kPi / 0.25 / 2.2;
    p.setPen(QPen(kSamples, 1.6, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    for (int k : {-1, 1}) {
        QPainterPath copy;
        for (int i = 0; i <= 400; ++i) {
            const double w = -12 + 24.0 * i / 400;
            const QPointF point(px(w), y0 - spectrum(w - k * period) * scaleY);
            if (i == 0)
                copy.moveTo(point);
            else
                copy.lineTo(point);
        }
        p.drawPath(copy);
    }
    QPainterPath main;
    // The main curve uses 601 points and is drawn last, solid over the dashed copies.
    for (int i = 0; i <= 600; ++i) {
        const double w = -12 + 24.0 * i / 600;
        const QPointF point(px(w), y0 - spectrum(w) * scaleY);
        if (i == 0)
            main.moveTo(point);
        else
            main.lineTo(point);
    }
    p.setPen(QPen(kCurve, 2.5));
    p.drawPath(main);
}

} // namespace

QImage TTitlePicture::Draw()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, Height);
    background.setColorAt(0, QColor(0x0d, 0x1b, 0x2e));
    background.setColorAt(1, QColor(0x1b, 0x36, 0x5c));
    // The gradient covers every pixel, which is needed because a new QImage's contents are not
    // initialised.
    p.fillRect(image.rect(), background);

    QFont title = SerifFont(54);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 34, Width, 90), Qt::AlignHCenter | Qt::AlignVCenter, "Orvane");
    QFont subtitle = SansFont(14);
    p.setFont(subtitle);
    p.setPen(kAxes);
    p.drawText(QRect(0, 124, Width, 30), Qt::AlignHCenter | Qt::AlignVCenter,
               "Спектральный анализ аналоговых и дискретных сигналов");

    // Two 348 × 300 panels with 36-pixel outer margins: 36 + 348 = 384, then 408 + 348 = 756,
    // which leaves 792 − 756 = 36.
    const QRectF left(36, 180, 348, 300), right(408, 180, 348, 300);
    drawPanel(p, left, "Сигнал s(t) и его отсчёты s(nT)");
    drawPanel(p, right, "Амплитудный спектр |S(ω)|");
    // The plots are inset 16 pixels at the sides, 40 at the top to clear the caption, and 10 at
    // the bottom.
    drawSignal(p, left.adjusted(16, 40, -16, -10));
    drawSpectrum(p, right.adjusted(16, 40, -16, -10));

    p.setFont(SansFont(10));
    p.setPen(QColor(0x8d, 0xa2, 0xbb));
    p.drawText(QRect(0, Height - 60, Width, 40), Qt::AlignHCenter | Qt::AlignVCenter,
               "Учебная программа  •  Нажмите на окно, чтобы продолжить");
    return image;
}

} // namespace orvane
