// Answers the next modal dialog of a given type from a timer, so that a
// test can go through code that asks; a dialog that never opens is noticed,
// not waited for.
#pragma once

#include <QApplication>
#include <QObject>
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
    // A dialog still open closeAfterMs after it was seen is closed by force.
    explicit ModalDialogDriver(std::function<void(Dialog *)> action, int timeoutMs = 5000, int closeAfterMs = 3000)
        : state(std::make_shared<State>()), context(std::make_unique<QObject>())
    {
        state->action = std::move(action);
        // The timers belong to the driver: when it goes out of scope they
        // go with it and cannot act on the dialogs of a later test.
        auto *timer = new QTimer(context.get());
        timer->setInterval(10);
        std::shared_ptr<State> s = state;
        QObject *owner = context.get();
        QObject::connect(timer, &QTimer::timeout, timer, [s, timer, owner, timeoutMs, closeAfterMs] {
            s->waited += timer->interval();
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
                dialog && dialog->isVisible()) {
                s->seen = true;
                timer->stop();
                // A dialog the action failed to close (with any box it
                // opened over it) is closed later, so that the test fails
                // instead of hanging. Once it is closed nothing is touched:
                // the next dialog belongs to another driver.
                QTimer::singleShot(closeAfterMs, owner, [s, open = QPointer<Dialog>(dialog)] {
                    for (int i = 0; i < 5 && open && open->isVisible() && QApplication::activeModalWidget(); ++i) {
                        s->stuck = true;
                        QApplication::activeModalWidget()->close();
                    }
                });
                s->action(dialog);
            } else if (s->waited > timeoutMs) {
                timer->stop();
            }
        });
        timer->start();
    }

    ModalDialogDriver(const ModalDialogDriver &) = delete;
    ModalDialogDriver &operator=(const ModalDialogDriver &) = delete;

    bool Seen() const { return state->seen; }
    // Whether the dialog was still open a while after the action.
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
    std::unique_ptr<QObject> context;
};

} // namespace orvane
