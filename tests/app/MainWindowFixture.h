// Signal sources fed directly, a main window shown at a fixed size, and a
// driver for message boxes that fails rather than hangs.
#pragma once

#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "library/TPulse.h"
#include "spectral/TSpAnEngine.h"
#include "support/SignalSources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace orvane::test {


using TableSource = ValuesSource;

// Shows a main window at the given size and waits for its first paint.
inline bool ShowAfterFirstPaint(TOrvaneForm &form, QSize size = QSize(1280, 800))
{
    form.setWindowState(Qt::WindowNoState);
    form.resize(size);
    form.show();
    return QTest::qWaitForWindowExposed(&form)
           && QTest::qWaitFor([&form] { return !form.FirstPaintPending(); }, 5000);
}

// A form shown at 1280 × 800 (or as the test sizes it) after its first paint.
template <class Form = TOrvaneForm>
std::unique_ptr<Form> ShowForm(TSpAnEngine &engine, QSize size = QSize(1280, 800))
{
    auto form = std::make_unique<Form>(nullptr, false);
    form->SetEngine(engine);
    if (!ShowAfterFirstPaint(*form, size))
        return nullptr;
    return form;
}

// The windows of start-up, their main window shown after its first paint.
inline std::unique_ptr<TApplicationWindows> StartWindows()
{
    auto windows = std::make_unique<TApplicationWindows>(false);
    if (!ShowAfterFirstPaint(windows->OrvaneForm()))
        return nullptr;
    return windows;
}

// Runs action, which should open a message box; the box's text is read and
// its OK button pressed. A box that never appears leaves text empty; one
// that appears is always closed, so the test cannot hang.
struct MessageBoxReading
{
    bool appeared = false;
    QString text;
    int buttons = 0;
};

inline MessageBoxReading ReadMessageBox(const std::function<void()> &action)
{
    MessageBoxReading reading;
    QTimer finder;
    finder.setInterval(20);
    QObject::connect(&finder, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        reading.appeared = true;
        reading.text = box->text();
        reading.buttons = static_cast<int>(box->buttons().size());
        finder.stop();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    finder.start();
    action();
    finder.stop();
    return reading;
}

} // namespace orvane::test
