// Diagram frame: tool panel, spinners and their handlers.
#include "editors/TDiagramFrame.h"

#include "charting/TDiagram.h"
#include "common/TIconSet.h"
#include "editors/TDiagramIncrease.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace orvane {

// Builds the chart, a hidden tool panel and four hidden spinners. SaveHomeLimits runs last, so
// "Исходные пределы" returns to the range the diagram starts with, and the tools are placed on its
// net.
TDiagramFrame::TDiagramFrame(QWidget *parent) : QWidget(parent)
{
    diagram = new TDiagram(this);
    // The feeler starts off, matching the measure button, which starts unchecked.
    diagram->SetShowFeeler(false);
    // The frame reads the diagram's mouse presses and releases through eventFilter below.
    diagram->installEventFilter(this);
    // Every move over the diagram tries to show the tools; ShowTools holds them back after a
    // right-click suppression.
    connect(diagram, &TDiagram::OnMouseMove, this, [this] { DiagramMouseMove(); });

    panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    measureButton = makeButton(TIconSet::Measure, "Измерения", true);
    limButton = makeButton(TIconSet::Limits, "Пределы", true);
    retLimButton = makeButton(TIconSet::HomeLimits, "Исходные пределы", false);
    increaseButton = makeButton(TIconSet::Zoom, "Увеличение", false);
    saveButton = makeButton(TIconSet::SaveBitmap, "Сохранить рисунок", false);
    copyButton = makeButton(TIconSet::Copy, "Копировать в буфер обмена", false);
    for (QToolButton *b : {measureButton, limButton, retLimButton, increaseButton, saveButton, copyButton})
        row->addWidget(b);
    // The panel gets its final width here, because PlaceTools uses panel->width() to pin it to the
    // net's right edge.
    panel->adjustSize();
    panel->hide();

    connect(measureButton, &QToolButton::clicked, this, [this] { DiagramClick(); });
    connect(limButton, &QToolButton::clicked, this, [this] { SpeedButtonLimClick(); });
    connect(retLimButton, &QToolButton::clicked, this, [this] { SpeedButtonRetLimClick(); });
    connect(increaseButton, &QToolButton::clicked, this, [this] { SpeedButtonIncreaseClick(); });
    connect(saveButton, &QToolButton::clicked, this, [this] { SpeedButtonSaveClick(); });
    connect(copyButton, &QToolButton::clicked, this, [this] { SpeedButtonCopyClick(); });

    // Spinners 1 and 2 are vertical and sit by the Y axis; 3 and 4 are horizontal and sit under
    // the X axis. The handler gets the 1-based number that UpDown(number) also uses.
    for (int i = 0; i < 4; ++i) {
        upDowns[i] = new TUpDown(i < 2 ? Qt::Vertical : Qt::Horizontal, this);
        upDowns[i]->hide();
        connect(upDowns[i], &TUpDown::Click, this, [this, i](TUpDown::TUDBtnType b) { UpDownClick(i + 1, b); });
    }
    SaveHomeLimits();
}

QToolButton *TDiagramFrame::makeButton(int glyph, const QString &hint, bool toggle)
{
    auto *button = new QToolButton(panel);
    button->setIcon(TIconSet::Icon(static_cast<TIconSet::Glyph>(glyph)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TDiagramFrame::SaveHomeLimits()
{
    homeXmin = diagram->GetXmin();
    homeXmax = diagram->GetXmax();
    homeYmin = diagram->GetYmin();
    homeYmax = diagram->GetYmax();
    PlaceTools();
}

// The panel inside the net's top right corner, the spinners at the ends of
// the axes; the net moves when the labels change width.
void TDiagramFrame::PlaceTools()
{
    const QPoint origin = diagram->pos();
    const int xb = origin.x() + diagram->Get_xb_net(), xe = origin.x() + diagram->Get_xe_net();
    const int yb = origin.y() + diagram->Get_yb_net(), ye = origin.y() + diagram->Get_ye_net();
    // The panel sits 10 px inside the net's top right corner. Spinner 1 stands left of the net's
    // top, spinner 2 left of its bottom, spinner 3 under its left end and spinner 4 under its
    // right end.
    panel->move(xe - panel->width() - 10, yb + 10);
    upDowns[0]->move(xb - upDowns[0]->width(), yb);
    upDowns[1]->move(xb - upDowns[1]->width(), ye - upDowns[1]->height());
    upDowns[2]->move(xb, ye);
    upDowns[3]->move(xe - upDowns[3]->width(), ye);
}

void TDiagramFrame::ShowTools()
{
    // Returning while the panel is shown keeps repeated mouse moves from raising it again. The
    // spinners come back only if the limits toggle is down.
    if (toolsSuppressed || panel->isVisible())
        return;
    panel->show();
    panel->raise();
    if (limButton->isChecked()) {
        for (TUpDown *u : upDowns) {
            u->show();
            u->raise();
        }
    }
}

void TDiagramFrame::HideTools()
{
    panel->hide();
    for (TUpDown *u : upDowns)
        u->hide();
    // Clearing the suppression here means the next move over the diagram shows the tools again.
    toolsSuppressed = false;
}

void TDiagramFrame::DiagramMouseMove()
{
    ShowTools();
}

void TDiagramFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A shown diagram redraws itself when resized; a hidden one gets its
    // resize event only when shown, but the tools need its net now.
    diagram->setGeometry(rect());
    if (!diagram->isVisible())
        diagram->ShowDiagram();
    PlaceTools();
}

// A right press toggles the suppression of the tools; a left press and
// release on the diagram is a click.
bool TDiagramFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == diagram) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton)
                DiagramMouseDown();
            // Only a press that was left and a release inside the diagram's rect make a click, so
            // a drag that leaves the diagram clicks nothing.
            leftPressed = mouse->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && leftPressed && diagram->rect().contains(mouse->pos()))
                DiagramClick();
            leftPressed = false;
        }
    }
    // Nothing is consumed, so the diagram still handles every mouse event itself.
    return QWidget::eventFilter(watched, event);
}

void TDiagramFrame::DiagramMouseDown()
{
    if (toolsSuppressed) {
        toolsSuppressed = false;
        ShowTools();
    } else {
        HideTools();
        toolsSuppressed = true;
    }
}

void TDiagramFrame::DiagramClick()
{
    // The button's check is set from the diagram's state, not from the button's own toggle. This
    // keeps the two in step whether a diagram click or the button started it.
    diagram->SetShowFeeler(!diagram->GetShowFeeler());
    measureButton->setChecked(diagram->GetShowFeeler());
}

void TDiagramFrame::SpeedButtonLimClick()
{
    // The first spinner's visibility decides the new state for all four.
    const bool show = !upDowns[0]->isVisible();
    for (TUpDown *u : upDowns) {
        u->setVisible(show);
        u->raise();
    }
    limButton->setChecked(show);
}

void TDiagramFrame::SpeedButtonRetLimClick()
{
    diagram->SetRangeX(homeXmin, homeXmax);
    diagram->SetRangeY(homeYmin, homeYmax);
    PlaceTools();
}

void TDiagramFrame::SpeedButtonIncreaseClick()
{
    // Without a shared zoom window, a temporary one parented to the top-level window lives only
    // for this modal run. Its done() writes the range back to the diagram, so the tools are placed
    // again afterwards.
    if (zoomWindow) {
        zoomWindow->ShowEnlarged(diagram);
    } else {
        TDiagramIncrease zoom(window());
        zoom.ShowEnlarged(diagram);
    }
    PlaceTools();
}

void TDiagramFrame::SpeedButtonSaveClick()
{
    diagram->SaveBmpFile();
}

void TDiagramFrame::SpeedButtonCopyClick()
{
    diagram->CopyToClipboard();
}

void TDiagramFrame::UpDownClick(int number, TUpDown::TUDBtnType button)
{
    // Stepping a limit can change the width of the axis labels and so move the net; the tools
    // follow it.
    TUpDown::StepLimit(*diagram, number, button);
    PlaceTools();
}

} // namespace orvane
