// The diagram frame driven with the mouse: tools shown and suppressed,
// the crosshair toggled by a click, home limits and the spinners.
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"

#include <QFrame>
#include <QToolButton>
#include <QtTest>

using namespace orvane;

namespace {

// A move that the widget sees even when the cursor already stands there.
void hover(QWidget *widget, QPoint p)
{
    // The detour of (3, 2) makes the final move to p a real change of position, so the diagram
    // always receives a move event at p.
    QTest::mouseMove(widget, p + QPoint(3, 2));
    QTest::mouseMove(widget, p);
}

} // namespace

// Each slot gets a fresh 500×300 frame from init() and loses it in cleanup(), so no panel,
// crosshair or button state carries over between tests.
class TDiagramFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        frame = std::make_unique<TDiagramFrame>();
        frame->resize(500, 300);
        frame->show();
        // Mouse events and geometry checks need an exposed window, so every test waits here before
        // using the frame.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // The diagram belongs to the frame; this pointer is valid only until cleanup() resets the
        // frame.
        diagram = frame->Diagram();
    }
    void cleanup() { frame.reset(); }

    void toolsFollowTheMouseUnlessARightClickSuppressesThem()
    {
        QVERIFY(!frame->Panel()->isVisible());
        hover(diagram, QPoint(200, 100));
        // QTRY_VERIFY polls because the panel appears only after the move event has been
        // processed.
        QTRY_VERIFY(frame->Panel()->isVisible());

        // A right click over the diagram hides the panel and keeps it hidden while the mouse
        // moves.
        QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(200, 100));
        QVERIFY(!frame->Panel()->isVisible());
        // Plain moves with a short wait each: the panel would appear here if the right click had
        // not suppressed it.
        for (const QPoint p : {QPoint(150, 90), QPoint(300, 150), QPoint(60, 60)}) {
            QTest::mouseMove(diagram, p);
            QTest::qWait(5);
            QVERIFY(!frame->Panel()->isVisible());
        }
        QVERIFY(!diagram->GetShowFeeler()); // a right click is no click

        // A second right click lifts the suppression, and the panel shows at once without any
        // move.
        QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(200, 100));
        QVERIFY(frame->Panel()->isVisible());
        // HideTools hides the panel directly, whether or not it was suppressed.
        frame->HideTools();
        QVERIFY(!frame->Panel()->isVisible());
    }

    void leftClickTogglesCrosshairAndMeasureButtonTogether()
    {
        QVERIFY(!diagram->GetShowFeeler());
        QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(200, 100));
        QVERIFY(diagram->GetShowFeeler());
        QVERIFY(frame->SpeedButtonMeasure()->isChecked());
        // The click that turns the crosshair off is at another point, so the toggle does not
        // depend on where the click lands.
        QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(!diagram->GetShowFeeler());
        QVERIFY(!frame->SpeedButtonMeasure()->isChecked());

        hover(diagram, QPoint(200, 100));
        QTRY_VERIFY(frame->Panel()->isVisible());
        // The measure button can be clicked only once the panel is shown, so the hover comes
        // first.
        QTest::mouseClick(frame->SpeedButtonMeasure(), Qt::LeftButton);
        QVERIFY(diagram->GetShowFeeler());
        QVERIFY(frame->SpeedButtonMeasure()->isChecked());
    }

    void homeLimitsAreTheLastSaved()
    {
        diagram->SetRangeX(0, 10);
        diagram->SetRangeY(-2, 2);
        // The home limits are [0, 10] × [−2, 2], taken after both ranges are set.
        frame->SaveHomeLimits();
        showSpinners();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(frame->UpDown(4)->Button(TUpDown::btPrev), Qt::LeftButton);
        // Ymax steps from 2 to 2.1.
        QTest::mouseClick(frame->UpDown(1)->Button(TUpDown::btNext), Qt::LeftButton);
        // 10 → 9 by ones, then the width 9 gives one decimal: 8.9, 8.8.
        QVERIFY(qAbs(diagram->GetXmax() - 8.8) < 1e-12);
        // Tenths are inexact in binary, so y is compared within a tolerance.
        QVERIFY(qAbs(diagram->GetYmax() - 2.1) < 1e-12);
        // RetLim restores the saved limits, not any earlier ones.
        QTest::mouseClick(frame->SpeedButtonRetLim(), Qt::LeftButton);
        QCOMPARE(diagram->GetXmin(), 0.0);
        QCOMPARE(diagram->GetXmax(), 10.0);
        QCOMPARE(diagram->GetYmax(), 2.0);
    }

    // Each row names a spinner, a direction, and the four bounds expected after one click from [0,
    // 10] × [−1, 1].
    void spinnersStepTheirBound_data()
    {
        QTest::addColumn<int>("spinner");
        QTest::addColumn<bool>("next");
        QTest::addColumn<double>("xmin");
        QTest::addColumn<double>("xmax");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<double>("ymax");
        // Range [0, 10] × [−1, 1]: x steps by 1 (precision 0), y by 0.1.
        QTest::newRow("UpDown1 up raises Ymax") << 1 << true << 0.0 << 10.0 << -1.0 << 1.1;
        QTest::newRow("UpDown1 down lowers Ymax") << 1 << false << 0.0 << 10.0 << -1.0 << 0.9;
        QTest::newRow("UpDown2 up raises Ymin") << 2 << true << 0.0 << 10.0 << -0.9 << 1.0;
        QTest::newRow("UpDown2 down lowers Ymin") << 2 << false << 0.0 << 10.0 << -1.1 << 1.0;
        // UpDown3 and UpDown4 move the x bounds by whole units, so those rows can be compared
        // exactly.
        QTest::newRow("UpDown3 right raises Xmin") << 3 << true << 1.0 << 10.0 << -1.0 << 1.0;
        QTest::newRow("UpDown3 left lowers Xmin") << 3 << false << -1.0 << 10.0 << -1.0 << 1.0;
        QTest::newRow("UpDown4 right raises Xmax") << 4 << true << 0.0 << 11.0 << -1.0 << 1.0;
        QTest::newRow("UpDown4 left lowers Xmax") << 4 << false << 0.0 << 9.0 << -1.0 << 1.0;
    }

    void spinnersStepTheirBound()
    {
        QFETCH(int, spinner);
        QFETCH(bool, next);
        // The range is set before the spinners are shown, so each row starts from the same limits.
        diagram->SetRangeX(0, 10);
        diagram->SetRangeY(-1, 1);
        showSpinners();
        QFETCH(double, xmin);
        QFETCH(double, xmax);
        QFETCH(double, ymin);
        QFETCH(double, ymax);
        QTest::mouseClick(frame->UpDown(spinner)->Button(next ? TUpDown::btNext : TUpDown::btPrev), Qt::LeftButton);
        QCOMPARE(diagram->GetXmin(), xmin);
        QCOMPARE(diagram->GetXmax(), xmax);
        // The y bounds step by 0.1, so they get a tolerance; x is compared exactly.
        QVERIFY(qAbs(diagram->GetYmin() - ymin) < 1e-12);
        QVERIFY(qAbs(diagram->GetYmax() - ymax) < 1e-12);
    }

    void panelStaysInTheNetsTopRightCorner()
    {
        hover(diagram, QPoint(200, 100));
        QTRY_VERIFY(frame->Panel()->isVisible());
        for (const QSize size : {QSize(500, 300), QSize(700, 420), QSize(360, 240)}) {
            frame->resize(size);
            // Waiting for the diagram to reach the frame's size lets the net and panel positions
            // settle before they are read.
            QTRY_COMPARE(diagram->size(), size);
            const QRect p = frame->Panel()->geometry();
            // QRect::right() is inclusive, so the panel's outer right edge is right() + 1, which
            // must be 10 px inside the net's right edge.
            QCOMPARE(p.right() + 1, diagram->Get_xe_net() - 10);
            QCOMPARE(p.top(), diagram->Get_yb_net() + 10);
            // The third spinner sits at the net's bottom-left corner.
            QCOMPARE(frame->UpDown(3)->pos(), QPoint(diagram->Get_xb_net(), diagram->Get_ye_net()));
        }
    }

    void spinnersShowOnlyWithLimitsDown()
    {
        hover(diagram, QPoint(200, 100));
        QTRY_VERIFY(frame->Panel()->isVisible());
        // With limits not checked, the spinners stay hidden even while the panel shows.
        QVERIFY(!frame->UpDown(1)->isVisible());
        QTest::mouseClick(frame->SpeedButtonLim(), Qt::LeftButton);
        QVERIFY(frame->UpDown(1)->isVisible());
        QVERIFY(frame->SpeedButtonLim()->isChecked());
        // HideTools also hides the spinners, but the limits button stays checked, so the next
        // hover brings them back.
        frame->HideTools();
        QVERIFY(!frame->UpDown(4)->isVisible());
        hover(diagram, QPoint(210, 110));
        QTRY_VERIFY(frame->UpDown(4)->isVisible());
        // Unchecking the limits button hides every spinner, including UpDown(2).
        QTest::mouseClick(frame->SpeedButtonLim(), Qt::LeftButton);
        QVERIFY(!frame->UpDown(2)->isVisible());
        QVERIFY(!frame->SpeedButtonLim()->isChecked());
    }

private:
    // Shows the panel, then checks the limits button, leaving all spinners visible for the caller.
    void showSpinners()
    {
        hover(diagram, QPoint(200, 100));
        QTRY_VERIFY(frame->Panel()->isVisible());
        QTest::mouseClick(frame->SpeedButtonLim(), Qt::LeftButton);
        QVERIFY(frame->UpDown(1)->isVisible());
    }

    // Owned here so that cleanup() destroys the frame and its diagram.
    std::unique_ptr<TDiagramFrame> frame;
    TDiagram *diagram = nullptr;
};

// Creates the application and runs each private slot in turn, with init and cleanup around each.
QTEST_MAIN(TDiagramFrameTest)
#include "TDiagramFrameTest.moc"
