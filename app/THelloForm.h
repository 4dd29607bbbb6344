// The splash window: the title picture on top of everything, closed by a
// click or ten seconds after it was first painted; it frees itself on
// closing.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace orvane {

class THelloForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DisplayTime = 10000; // ms after the first paint

    // screenSize: the screen the splash is shown on; an empty size takes
    // the primary screen's.
    explicit THelloForm(QWidget *parent = nullptr, QSize screenSize = QSize());

    QLabel *Image1() const { return image1; }
    QTimer *Timer1() const { return timer1; }
    bool PaintPending() const { return paintPending; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(QSize screen);
    void FormPaint();
    void Timer1Timer();
    void FormClick();

    QLabel *image1;
    QTimer *timer1;
    bool paintPending = true;
};

} // namespace orvane
