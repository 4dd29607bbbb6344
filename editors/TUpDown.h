// A spinner: two arrow buttons (up and down, or left and right) that
// repeat while held, reporting which one was clicked and when either is
// pressed or released.
#pragma once

#include <QWidget>

class QToolButton;

namespace orvane {

class TDiagramModel;

class TUpDown : public QWidget
{
    Q_OBJECT
public:
    // btNext is the up or right arrow, btPrev the down or left one.
    enum TUDBtnType { btNext, btPrev };

    explicit TUpDown(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation Orientation() const { return orientation; }
    QToolButton *Button(TUDBtnType button) const { return button == btNext ? next : prev; }

    QSize sizeHint() const override;

    // The limit step of the spinners at a chart's axes: spinner 1 moves
    // Ymax, 2 Ymin, 3 Xmin and 4 Xmax, up or right by one zoom step for
    // btNext, down or left for btPrev.
    static void StepLimit(TDiagramModel &diagram, int spinner, TUDBtnType button);

signals:
    void Click(orvane::TUpDown::TUDBtnType button);
    void MouseDown();
    void MouseUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeButton(Qt::ArrowType arrow, TUDBtnType type);

    Qt::Orientation orientation;
    QToolButton *next;
    QToolButton *prev;
};

} // namespace orvane
