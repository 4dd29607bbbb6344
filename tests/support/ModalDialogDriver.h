// Answers the next modal dialog of a given type from a timer, so that a
// test can go through code that asks; a dialog that never opens is noticed,
// not waited for.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace orvane {

template <class Dialog>
class ModalDialogDriver
{
public:
    // Polls for up to timeoutMs; action gets the dialog and must close it.
    explicit ModalDialogDriver(std::function<void(Dialog *)> action, int timeoutMs = 5000)
        : state(std::make_shared<State>())
    {
        state->action = std::move(action);
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QPointer<QTimer> guard(timer);
        std::shared_ptr<State> s = state;
        QObject::connect(timer, &QTimer::timeout, timer, [s, timer, timeoutMs] {
            s->waited += timer->interval();
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
                dialog && dialog->isVisible()) {
                s->seen = true;
                timer->stop();
                timer->deleteLater();
                // A dialog the action failed to close (or a box it opened)
                // is closed later, so that the test fails instead of hanging.
                QTimer::singleShot(3000, qApp, [s] {
                    for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
                        s->stuck = true;
                        QApplication::activeModalWidget()->close();
                    }
                });
                s->action(dialog);
            } else if (s->waited > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }

    bool Seen() const { return state->seen; }
    // Whether modal windows were still open a while after the action.
    bool Stuck() const { return state->stuck; }

private:
    struct State
    {
        std::function<void(Dialog *)> action;
        bool seen = false;
        bool stuck = false;
        int waited = 0;
    };
    std::shared_ptr<State> state;
};

} // namespace orvane
