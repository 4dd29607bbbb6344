// A chart with a floating tool panel (measure, limits, home limits, zoom,
// save, copy) and four limit spinners, shown while the mouse is over it.
#pragma once

#include "editors/TUpDown.h"

#include <QWidget>

class QFrame;
class QToolButton;

namespace orvane {

class TDiagram;
class TDiagramIncrease;

class TDiagramFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TDiagramFrame(QWidget *parent = nullptr);

    TDiagram *Diagram() const { return diagram; }
    // The zoom window that "Увеличение" opens (not owned); without one a
    // zoom window is made for each use.
    void SetZoomWindow(TDiagramIncrease *window) { zoomWindow = window; }

    // The diagram's current range becomes the one "Исходные пределы"
    // returns to; call after giving the diagram new data and ranges.
    void SaveHomeLimits();
    // Hides the tools (and ends a right-click suppression); owners call it
    // when the mouse is over anything else.
    void HideTools();
    // Shows the tools unless a right click suppressed them.
    void DiagramMouseMove();

    // The tools, for owners and tests.
    QFrame *Panel() const { return panel; }
    QToolButton *SpeedButtonMeasure() const { return measureButton; }
    QToolButton *SpeedButtonLim() const { return limButton; }
    QToolButton *SpeedButtonRetLim() const { return retLimButton; }
    QToolButton *SpeedButtonIncrease() const { return increaseButton; }
    QToolButton *SpeedButtonSave() const { return saveButton; }
    QToolButton *SpeedButtonCopy() const { return copyButton; }
    TUpDown *UpDown(int number) const { return upDowns[number - 1]; }

    QSize sizeHint() const override { return QSize(400, 250); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeButton(int glyph, const QString &hint, bool toggle);
    void PlaceTools();
    void ShowTools();
    void DiagramMouseDown();
    void DiagramClick();
    void SpeedButtonLimClick();
    void SpeedButtonRetLimClick();
    void SpeedButtonIncreaseClick();
    void SpeedButtonSaveClick();
    void SpeedButtonCopyClick();
    void UpDownClick(int number, TUpDown::TUDBtnType button);

    TDiagram *diagram;
    QFrame *panel;
    QToolButton *measureButton;
    QToolButton *limButton;
    QToolButton *retLimButton;
    QToolButton *increaseButton;
    QToolButton *saveButton;
    QToolButton *copyButton;
    TUpDown *upDowns[4];
    TDiagramIncrease *zoomWindow = nullptr;

    double homeXmin = -1, homeXmax = 1, homeYmin = -1, homeYmax = 1;
    bool toolsSuppressed = false;
    bool leftPressed = false;
};

} // namespace orvane
