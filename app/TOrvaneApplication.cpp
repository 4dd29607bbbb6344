// Application object.
#include "app/TOrvaneApplication.h"

#include "app/MessageBoxRoute.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include <exception>

namespace orvane {

TOrvaneApplication::TOrvaneApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // No display name: the window system would append it to every caption,
    // and the windows' captions are their own ("Библиотека видеосигналов").
    setApplicationName("Orvane");
    setDesktopFileName("orvane");
    setWindowIcon(ProgramIcon());
}

bool TOrvaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // Every event delivery passes through this try block. An exception from any handler is
        // caught here instead of unwinding out of the event loop.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &exception) {
        // Only std::exception and its subclasses are caught; anything else propagates as before.
        ShowException(exception);
    }
    // After an exception, the event is reported as unhandled.
    return false;
}

void TOrvaneApplication::ShowException(const std::exception &exception)
{
    // what() returns narrow text, which is read in the local 8-bit encoding.
    ShowMessageBox(QString::fromLocal8Bit(exception.what()));
}

namespace {

QPixmap iconPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is drawn in a 64 × 64 design space and scaled to the requested size: 16 px gives
    // a factor of 0.25, 128 px gives 2.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x17, 0x2b, 0x45));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(QPen(QColor(0xc8, 0xd3, 0xe0), 2));
    p.drawLine(QPointF(8, 50), QPointF(56, 50));
    p.setPen(QPen(QColor(0x6c, 0xb4, 0xff), 3));
    p.setBrush(QColor(0x6c, 0xb4, 0xff));
    // The heights are symmetric around the middle. The seven samples stand at x = 14, 20, …, 50
    // and rise from the base line at y = 50.
    const double heights[] = {4, 14, 30, 36, 30, 14, 4};
    for (int i = 0; i < 7; ++i) {
        const double x = 14 + 6 * i;
        p.drawLine(QPointF(x, 50), QPointF(x, 50 - heights[i]));
        p.drawEllipse(QPointF(x, 50 - heights[i]), 2.2, 2.2);
    }
    QPainterPath curve;
    curve.moveTo(8, 49);
    // Two cubic segments rise from (8, 49) to the peak at (32, 12) and fall back to (56, 49),
    // forming the pulse the samples sit under.
    curve.cubicTo(22, 49, 24, 12, 32, 12);
    curve.cubicTo(40, 12, 42, 49, 56, 49);
    p.setPen(QPen(QColor(0xff, 0x5a, 0x4e), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return pixmap;
}

} // namespace

QIcon TOrvaneApplication::ProgramIcon()
{
    QIcon icon;
    // Each size is drawn separately, so the window system can pick a matching pixmap instead of
    // scaling a single one.
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(iconPicture(size));
    return icon;
}

} // namespace orvane
