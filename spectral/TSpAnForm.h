// The spectral engine's window: it owns the program's one engine, shows
// the hourglass while the engine computes and, with indication on, runs
// each transform inside a small modal progress window.
#pragma once

#include "spectral/TSpAnEngine.h"
#include "spectral/TSpAnObserver.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace orvane {

class TSpAnForm : public QDialog, public TSpAnObserver
{
    Q_OBJECT
public:
    explicit TSpAnForm(QWidget *parent = nullptr);
    ~TSpAnForm() override;

    // The engine; it lives as long as this window.
    TSpAnEngine &Engine() { return engine; }
    const TSpAnEngine &Engine() const { return engine; }

    // The engine's notifications.
    void BeginBusy() override;
    void EndBusy() override;
    // Shows the window modally; 10 ms after it appears the transform runs
    // under the hourglass, then the window closes.
    void RunWithProgress(const std::function<void()> &transform) override;
    void ProgressStart(const std::string &label, unsigned steps) override;
    void ProgressStep() override;

    QLabel *Label1() const { return label1; }
    QProgressBar *ProgressBar1() const { return progressBar1; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void Timer1Timer();

    TSpAnEngine engine;
    QLabel *label1;
    QProgressBar *progressBar1;
    QTimer *timer1;
    // The transform waiting for the timer; empty when none is pending.
    std::function<void()> pending;
    bool closing = false;
};

} // namespace orvane
