// The spectral engine's progress window and busy cursor.
#include "spectral/TSpAnForm.h"

#include "spectral/VectorState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

namespace {
constexpr int kTimerDelayMs = 10;
const char *const kInitialLabel = "Инициализация...";
} // namespace

TSpAnForm::TSpAnForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      label1(new QLabel(QString::fromUtf8(kInitialLabel), this)),
      progressBar1(new QProgressBar(this)),
      timer1(new QTimer(this))
{
    setWindowTitle(QString::fromUtf8("Модуль спектрального анализа"));
    setModal(true);
    progressBar1->setTextVisible(false);
    progressBar1->setRange(0, 100);
    progressBar1->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(label1);
    layout->addWidget(progressBar1);
    setFixedSize(300, 74);

    timer1->setSingleShot(true);
    timer1->setInterval(kTimerDelayMs);
    connect(timer1, &QTimer::timeout, this, &TSpAnForm::Timer1Timer);
    engine.SetObserver(this);
}

TSpAnForm::~TSpAnForm()
{
    engine.SetObserver(nullptr);
}

void TSpAnForm::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Drawing before the calculation may have left the vector state that
    // slows the maths library's sin and cos.
    ClearUpperVectorState();
}

void TSpAnForm::EndBusy()
{
    QApplication::restoreOverrideCursor();
}

void TSpAnForm::RunWithProgress(const std::function<void()> &transform)
{
    if (pending || isVisible()) {
        // A transform asked for while the window is up (never by the engine
        // itself) runs at once rather than nesting another modal loop.
        transform();
        return;
    }
    pending = transform;
    label1->setText(QString::fromUtf8(kInitialLabel));
    progressBar1->setRange(0, 100);
    progressBar1->setValue(0);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
    timer1->stop();
    // The engine relies on the transform having run once; should the loop
    // end before the timer fired, run it here.
    if (pending) {
        const std::function<void()> run = std::move(pending);
        pending = nullptr;
        run();
    }
}

void TSpAnForm::ProgressStart(const std::string &label, unsigned steps)
{
    label1->setText(QString::fromStdString(label));
    label1->repaint();
    progressBar1->setRange(0, static_cast<int>(steps));
    progressBar1->setValue(0);
    ClearUpperVectorState();
}

void TSpAnForm::ProgressStep()
{
    if (progressBar1->value() < progressBar1->maximum())
        progressBar1->setValue(progressBar1->value() + 1);
    // The bar may have repainted; the transform goes on after this.
    ClearUpperVectorState();
}

void TSpAnForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSpAnForm::closeEvent(QCloseEvent *event)
{
    // Only the finished transform closes the window.
    if (!closing && pending)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TSpAnForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && pending)
        return;
    QDialog::keyPressEvent(event);
}

void TSpAnForm::FormShow()
{
    if (pending)
        timer1->start();
}

void TSpAnForm::Timer1Timer()
{
    timer1->stop();
    if (!pending)
        return;
    const std::function<void()> run = std::move(pending);
    pending = nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearUpperVectorState();
    run();
    QApplication::restoreOverrideCursor();
    closing = true;
    done(QDialog::Rejected);
    closing = false;
}

} // namespace orvane
