// Splash window.
#include "app/THelloForm.h"

#include "app/TTitlePicture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace orvane {

THelloForm::THelloForm(QWidget *parent, QSize screenSize)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Orvane");
    setPalette(QPalette(QColor(0x0d, 0x1b, 0x2e)));
    setAutoFillBackground(true);

    image1 = new QLabel(this);
    image1->setPixmap(QPixmap::fromImage(TTitlePicture::Draw()));
    image1->setScaledContents(true);
    image1->setAlignment(Qt::AlignCenter);
    image1->setCursor(Qt::BusyCursor);
    image1->setToolTip("Нажмите любую клавишу");
    // The label covers the whole window, so its presses are caught here and close the splash as a
    // press on the form would.
    image1->installEventFilter(this);

    timer1 = new QTimer(this);
    timer1->setInterval(DisplayTime);
    // One timeout closes the window, so the timer fires at most once per splash.
    timer1->setSingleShot(true);
    connect(timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // When no primary screen exists, the size stays empty and FormCreate receives 0 × 0.
    if (screenSize.isEmpty() && QGuiApplication::primaryScreen())
        screenSize = QGuiApplication::primaryScreen()->size();
    FormCreate(screenSize);
}

// On a screen smaller than 800 × 600 the splash fills it; otherwise it
// keeps its design size, centred.
void THelloForm::FormCreate(QSize screen)
{
    // Both sides must be below the limit: 640 × 480 fills the screen, while 1024 × 500 keeps the
    // design size because its width is not below 800.
    if (screen.width() < 800 && screen.height() < 600) {
        resize(screen);
        // The label is two pixels narrower and shorter than the screen.
        image1->setGeometry(0, 0, screen.width() - 2, screen.height() - 2);
        setWindowState(Qt::WindowMaximized);
    } else {
        resize(TTitlePicture::Width, TTitlePicture::Height);
        image1->setGeometry(rect());
        // Each offset is half the spare room in its direction, so the window sits in the middle of
        // the given screen size.
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
}

void THelloForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

void THelloForm::FormPaint()
{
    // Only the first paint starts the countdown. Later repaints, such as the main window's
    // explicit repaint, do not push the closing back.
    if (!paintPending)
        return;
    timer1->start();
    paintPending = false;
}

void THelloForm::Timer1Timer()
{
    timer1->stop();
    close();
}

void THelloForm::FormClick()
{
    close();
}

void THelloForm::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    FormClick();
}

bool THelloForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image1 && event->type() == QEvent::MouseButtonPress) {
        FormClick();
        // The press is consumed here and goes no further once the window has closed.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A closed splash is freed (WA_DeleteOnClose); its timer stops with it and
// can never fire on a window that is gone.
void THelloForm::closeEvent(QCloseEvent *event)
{
    timer1->stop();
    QWidget::closeEvent(event);
}

} // namespace orvane
