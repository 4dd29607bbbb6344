// Spinner widget.
#include "editors/TUpDown.h"

#include "charting/TDiagramModel.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace orvane {
namespace {

// kThickness runs across a button and kLength along its arrow's direction, so a vertical button is
// 17 wide and 15 high.
constexpr int kThickness = 17;
constexpr int kLength = 15;

} // namespace

TUpDown::TUpDown(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), orientation(orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    next = makeButton(vertical ? Qt::UpArrow : Qt::RightArrow, btNext);
    prev = makeButton(vertical ? Qt::DownArrow : Qt::LeftArrow, btPrev);
    auto *layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up above down; left before right.
    layout->addWidget(vertical ? next : prev);
    layout->addWidget(vertical ? prev : next);
    // The widget is sized to its hint at once, e.g. 17 by 30 when vertical, so it has its
    // two-button size even without a parent layout.
    resize(sizeHint());
}

QToolButton *TUpDown::makeButton(Qt::ArrowType arrow, TUDBtnType type)
{
    auto *button = new QToolButton(this);
    button->setArrowType(arrow);
    // While held, a button emits clicked again after 400 ms and then every 80 ms, so each repeat
    // becomes another Click.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    // With no focus policy a click leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(orientation == Qt::Vertical ? QSize(kThickness, kLength) : QSize(kLength, kThickness));
    // The lambda captures the button type, so the one Click signal tells which arrow fired.
    connect(button, &QToolButton::clicked, this, [this, type] { emit Click(type); });
    // An auto-repeating button signals pressed and released at every
    // repeat; the mouse's own press and release are taken from its events.
    button->installEventFilter(this);
    return button;
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The cast to QMouseEvent happens only after the type test, because && stops at the first
    // false operand.
    if ((watched == next || watched == prev) && (press || release)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (press)
            emit MouseDown();
        else
            emit MouseUp();
    }
    // The filter only watches; returning the base result lets the button still handle its own
    // press and release.
    return QWidget::eventFilter(watched, event);
}

void TUpDown::StepLimit(TDiagramModel &diagram, int spinner, TUDBtnType button)
{
    const bool next = button == btNext;
    switch (spinner) {
    case 1: next ? diagram.IncreaseYmax() : diagram.ReduceYmax(); break;
    case 2: next ? diagram.IncreaseYmin() : diagram.ReduceYmin(); break;
    case 3: next ? diagram.IncreaseXmin() : diagram.ReduceXmin(); break;
    case 4: next ? diagram.IncreaseXmax() : diagram.ReduceXmax(); break;
    // Spinner numbers other than 1 to 4 change nothing.
    default: break;
    }
}

QSize TUpDown::sizeHint() const
{
    return orientation == Qt::Vertical ? QSize(kThickness, 2 * kLength) : QSize(2 * kLength, kThickness);
}

} // namespace orvane
