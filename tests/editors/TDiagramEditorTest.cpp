// The graphical editor driven as a user drives it: points with the mouse
// and the keys, the limit spinners, New, the close query with its
// snapshot, the drawing file and the bitmap.
#include "charting/TDiagram.h"
#include "common/YesNoDialog.h"
#include "editors/TDiagramEditor.h"
#include "editors/TDrawingFile.h"

#include "support/ModalDialogDriver.h"
#include "support/QtMessageCapture.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <unistd.h>

using namespace orvane;

namespace {

// Copies the samples out, so later comparisons do not read a buffer that further clicks change.
std::vector<double> samplesOf(const TDiagramEditor &editor)
{
    int n = 0;
    const double *p = editor.GetSamples(n);
    return std::vector<double>(p, p + n);
}

int countOf(const TDiagramEditor &editor)
{
    int n = 0;
    editor.GetSamples(n);
    return n;
}

// A file that cannot be opened reads as empty, so it compares equal to an empty array.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns from this helper only, not from the calling test.
void writeBytes(const QString &name, const std::vector<std::uint8_t> &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Types a whole path into a file dialog's name field and confirms it, as
// a user does; the dialog's folder need not have caught up.
void typeName(QFileDialog *d, const QString &path)
{
    // The field is looked up by the object name that Qt's own file dialog gives it; selectFile is
    // used only when no such field exists.
    if (auto *edit = d->findChild<QLineEdit *>("fileNameEdit"))
        edit->setText(path);
    else
        d->selectFile(path);
    QMetaObject::invokeMethod(d, "accept");
}

// Answers the yes/no question, optionally ticking its box.
void answerQuestion(TYesNoDialogForm *d, bool yes, bool tick = false)
{
    // The box is ticked before the answer, since the answer button closes the dialog.
    if (tick)
        QTest::mouseClick(d->CheckBox1(), Qt::LeftButton, {}, QPoint(5, d->CheckBox1()->height() / 2));
    QTest::mouseClick(yes ? d->ButtonYes() : d->ButtonNo(), Qt::LeftButton);
}

} // namespace

class TDiagramEditorTest : public QObject
{
    Q_OBJECT

private:
    // A new editor is made for each test in init() and destroyed in cleanup(); diagram points into
    // it and is valid only while it lives.
    std::unique_ptr<TDiagramEditor> editor;
    TDiagram *diagram = nullptr;
    // One temporary folder serves all tests of this object, so each test writes under its own file
    // names.
    QTemporaryDir dir;

    void click(int x, int y) { QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(x, y)); }
    // startX is the pixel column of Xmin, where the pen starts; zeroY is the pixel row of y = 0.
    int startX() const { return diagram->MathToPhisX(diagram->GetXmin()); }
    int zeroY() const { return diagram->MathToPhisY(0.0); }
    double pixelStep() const
    {
        // The width of one pixel column in values: the span over w_out − 1 steps. For instance,
        // 0…10 over 501 columns gives 10 / 500 = 0.02.
        return (diagram->GetXmax() - diagram->GetXmin()) / (diagram->Get_w_out() - 1);
    }
    void openEditor()
    {
        // Waiting for exposure lets clicks and painting reach a laid-out window; a failed check
        // returns only from this helper.
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    // A drawing of three segments, up, down and flat.
    void drawSomething()
    {
        // With one sample per column up to the pen, as resizedWindowKeepsTheDrawing also checks,
        // these leave 90 samples and the pen at x0 + 90, 25 pixels below zero. The flat stretch
        // from x0 + 70 to x0 + 90 holds the pixel the picture tests look at.
        const int x0 = startX();
        click(x0 + 30, zeroY() - 40);
        click(x0 + 70, zeroY() + 25);
        click(x0 + 90, zeroY() + 25);
    }

private slots:
    void init()
    {
        // init() runs before each test, so every test starts with a new editor already shown.
        editor = std::make_unique<TDiagramEditor>();
        diagram = editor->Diagram();
        openEditor();
    }
    void cleanup()
    {
        if (editor && editor->isVisible()) {
            // The Input action accepts and hides without a modal question, so cleanup cannot
            // block; the editor is destroyed afterwards.
            editor->SpeedButtonInput()->trigger(); // leaves without a question
        }
        editor.reset();
    }

    void startsEmptyWithDefaultLimits()
    {
        // Default limits are 0…10 and −1…1, with the pen at (Xmin, 0), the series hidden and room
        // for at least 808 samples.
        QCOMPARE(countOf(*editor), 0);
        QCOMPARE(diagram->GetXmin(), 0.0);
        QCOMPARE(diagram->GetXmax(), 10.0);
        QCOMPARE(diagram->GetYmin(), -1.0);
        QCOMPARE(diagram->GetYmax(), 1.0);
        QCOMPARE(editor->PenX(), startX());
        QCOMPARE(editor->PenY(), zeroY());
        QVERIFY(!diagram->GetKeeper(0)->IsVisible());
        QVERIFY(editor->Capacity() >= 808);
        QVERIFY(editor->SpeedButtonMeasure()->isChecked());
        QCOMPARE(editor->SpeedButtonInput()->toolTip(), QString("Обработать график"));
        QCOMPARE(editor->SpeedButtonInput()->text(), QString("Обработать данные"));
        QCOMPARE(editor->SpeedButtonClose()->text(), QString("Закрыть редактор диаграмм..."));
    }

    void firstSegment_data()
    {
        // Sizes are in pixels; a negative rise goes up the screen, since pixel rows grow
        // downwards.
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rise");
        QTest::newRow("one column, flat") << 1 << 0;
        QTest::newRow("five columns up") << 5 << -30;
        QTest::newRow("forty columns down") << 40 << 50;
        QTest::newRow("two hundred columns up") << 200 << -100;
    }

    // k columns to the right give the k samples of columns 0 … k−1, on the
    // straight line from the pen, the first at the pen's height.
    void firstSegment()
    {
        QFETCH(int, columns);
        QFETCH(int, rise);
        const int x0 = startX(), y0 = zeroY();
        const int x1 = x0 + columns, y1 = y0 + rise;
        click(x1, y1);
        const std::vector<double> s = samplesOf(*editor);
        QCOMPARE(int(s.size()), columns);
        const double mx0 = diagram->PhisToMathX(x0), my0 = diagram->PhisToMathY(y0);
        const double mx1 = diagram->PhisToMathX(x1), my1 = diagram->PhisToMathY(y1);
        // The expected value is the linear interpolation at sample k's x, mx0 + k × pixelStep(),
        // worked in long double and held to 1e-9. Five columns give samples at columns 0…4; the
        // pen's own column, 5, is not yet a sample.
        for (int k = 0; k < columns; ++k) {
            const long double x = mx0 + static_cast<long double>(k) * pixelStep();
            const long double expected = my0 + (my1 - my0) * (x - mx0) / (mx1 - mx0);
            QVERIFY2(std::fabs(double(s[k] - expected)) < 1e-9, qPrintable(QString::number(k)));
        }
        // The first sample is exactly the pen's height, not an interpolated value.
        QCOMPARE(s[0], my0);
        QCOMPARE(editor->PenX(), x1);
        QCOMPARE(editor->PenY(), y1);
    }

    void verticalSegmentOnlyMovesThePen()
    {
        const int x = startX() + 20;
        click(x, zeroY() - 10);
        const int n = countOf(*editor);
        // A click straight below the pen adds no sample. The next segment starts from the new
        // height, so sample n takes it.
        click(x, zeroY() + 60);
        QCOMPARE(countOf(*editor), n);
        QCOMPARE(editor->PenY(), zeroY() + 60);
        click(x + 10, zeroY() + 60);
        const std::vector<double> s = samplesOf(*editor);
        QVERIFY(int(s.size()) > n);
        QCOMPARE(s[n], diagram->PhisToMathY(zeroY() + 60));
    }

    void refusedPoints_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("left of the pen") << "left";
        QTest::newRow("one pixel inside the net's left edge") << "netLeft";
        QTest::newRow("one pixel inside the net's right edge") << "netRight";
        QTest::newRow("one pixel inside the net's top edge") << "netTop";
        QTest::newRow("one pixel inside the net's bottom edge") << "netBottom";
        QTest::newRow("outside the net") << "outside";
    }

    void refusedPoints()
    {
        QFETCH(QString, where);
        click(startX() + 50, zeroY() - 20);
        const std::vector<double> before = samplesOf(*editor);
        const int px = editor->PenX(), py = editor->PenY();
        // xb/yb are the net's first edges and xe/ye its last; a point one pixel inside an edge
        // lies in the refused margin.
        const int xe = diagram->Get_xe_net(), ye = diagram->Get_ye_net();
        const int xb = diagram->Get_xb_net(), yb = diagram->Get_yb_net();
        QPoint p;
        if (where == "left")
            p = QPoint(px - 5, py);
        else if (where == "netLeft")
            p = QPoint(xb + 1, py);
        else if (where == "netRight")
            p = QPoint(xe - 1, py);
        else if (where == "netTop")
            p = QPoint(px + 10, yb + 1);
        else if (where == "netBottom")
            p = QPoint(px + 10, ye - 1);
        else
            p = QPoint(xe + 5, ye + 5);
        click(p.x(), p.y());
        // A refused click leaves the samples and the pen exactly as they were.
        QCOMPARE(samplesOf(*editor), before);
        QCOMPARE(editor->PenX(), px);
        QCOMPARE(editor->PenY(), py);
        // The margin's inner edge is inside: two pixels in, a point is taken.
        if (where == "netRight") {
            // Two pixels in, the same row is accepted, so the refused margin is one pixel wide.
            click(xe - 2, py);
            QCOMPARE(editor->PenX(), xe - 2);
        }
    }

    void acceptingAnEmptyDrawingGivesZeroOverOneUnit()
    {
        // With nothing drawn, accepting hands over a constant zero from Xmin 0 to about 1, within
        // one pixel step, and the series stays hidden.
        editor->SpeedButtonInput()->trigger();
        QVERIFY(!editor->isVisible());
        QVERIFY(editor->IsAccepted());
        const TKeeper &k = editor->GetSignalKeeper();
        QCOMPARE(k.GetSource(), TKeeper::SourceConstant);
        QCOMPARE(k.GetXmin(), 0.0);
        QVERIFY(std::fabs(k.GetXmax() - 1.0) < pixelStep());
        QCOMPARE(k.ValueAt(0.5), 0.0);
        QVERIFY(!k.IsVisible());
    }

    void acceptingADrawingHandsItsSamples()
    {
        drawSomething();
        const std::vector<double> s = samplesOf(*editor);
        // The accepted series holds the drawn samples from 0 up to the pen's x. GetSamples returns
        // the same pointer on each call, and accepting leaves the count unchanged.
        editor->SpeedButtonInput()->trigger();
        QVERIFY(editor->IsAccepted());
        const TKeeper &k = editor->GetSignalKeeper();
        QCOMPARE(k.GetCount(), int(s.size()));
        QCOMPARE(k.GetXmin(), 0.0);
        QCOMPARE(k.GetXmax(), diagram->PhisToMathX(editor->PenX()));
        int n = 0;
        QCOMPARE(editor->GetSamples(n), editor->GetSamples(n));
        QCOMPARE(n, int(s.size()));
    }

    void firstPointLocksTheLimitsUntilNew()
    {
        // The Limit button shows the spinners. The first point hides all four and disables Limit
        // and RetLim until New clears the drawing.
        editor->SpeedButtonLimit()->trigger();
        QVERIFY(editor->UpDown(1)->isVisible());
        QVERIFY(editor->SpeedButtonLimit()->isChecked());
        click(startX() + 10, zeroY() - 10);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!editor->UpDown(i)->isVisible());
        QVERIFY(!editor->SpeedButtonLimit()->isEnabled());
        QVERIFY(!editor->SpeedButtonRetLim()->isEnabled());
        QVERIFY(!editor->SpeedButtonLimit()->isChecked());

        // "Нет" keeps the drawing.
        ModalDialogDriver<TYesNoDialogForm> no([](TYesNoDialogForm *d) { answerQuestion(d, false); });
        editor->SpeedButtonNew()->trigger();
        QVERIFY(no.Seen());
        QVERIFY(countOf(*editor) > 0);

        QString caption, text;
        ModalDialogDriver<TYesNoDialogForm> yes([&](TYesNoDialogForm *d) {
            caption = d->windowTitle();
            text = d->StaticText1()->text();
            answerQuestion(d, true, true);
        });
        // Answered yes with the box ticked: the drawing is cleared, both limit buttons come back
        // and the pen returns to the start.
        editor->SpeedButtonNew()->trigger();
        QVERIFY(yes.Seen());
        QCOMPARE(caption, QString("Новый график"));
        QCOMPARE(text, QString("Выполение выбранной команды приведёт к удалению текущего графика. \nПродолжить?"));
        QCOMPARE(countOf(*editor), 0);
        QVERIFY(editor->SpeedButtonLimit()->isEnabled());
        QVERIFY(editor->SpeedButtonRetLim()->isEnabled());
        QCOMPARE(editor->PenX(), startX());

        // The box was ticked: the next New asks nothing.
        click(startX() + 10, zeroY() - 10);
        // No driver is made here: the ticked box must stop the question, or this trigger would
        // block.
        editor->SpeedButtonNew()->trigger();
        QCOMPARE(countOf(*editor), 0);
    }

    void spinnersKeepZeroInsideTheLimits()
    {
        editor->SpeedButtonLimit()->trigger();
        // As this test uses them, spinner 1 moves Ymax, spinner 2 Ymin and spinner 4 Xmax.
        QToolButton *down = editor->UpDown(1)->Button(TUpDown::btPrev);
        // Ymax falls with each click but stops at 0, and one more click leaves it there; the
        // 300-click bound only ends the loop.
        for (int i = 0; i < 300 && diagram->GetYmax() != 0.0; ++i) {
            QTest::mouseClick(down, Qt::LeftButton);
            QVERIFY2(diagram->GetYmax() >= 0.0, qPrintable(QString::number(diagram->GetYmax())));
        }
        QCOMPARE(diagram->GetYmax(), 0.0);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(diagram->GetYmax(), 0.0);
        // RetLim returns the limits to their defaults, so Ymin is then driven up from −1 the same
        // way, never above 0.
        editor->SpeedButtonRetLim()->trigger();
        QToolButton *up = editor->UpDown(2)->Button(TUpDown::btNext);
        for (int i = 0; i < 300 && diagram->GetYmin() != 0.0; ++i) {
            QTest::mouseClick(up, Qt::LeftButton);
            QVERIFY(diagram->GetYmin() <= 0.0);
        }
        QCOMPARE(diagram->GetYmin(), 0.0);
        // Each click puts the pen back on the start of the line y = 0.
        QCOMPARE(editor->PenX(), startX());
        QCOMPARE(editor->PenY(), zeroY());

        // Xmax rises above 10, and RetLim brings Xmax and Ymax both back to their defaults.
        QTest::mouseClick(editor->UpDown(4)->Button(TUpDown::btNext), Qt::LeftButton);
        QVERIFY(diagram->GetXmax() > 10.0);
        editor->SpeedButtonRetLim()->trigger();
        QCOMPARE(diagram->GetXmax(), 10.0);
        QCOMPARE(diagram->GetYmax(), 1.0);
    }

    void readOutFollowsTheMouse()
    {
        const QPoint p(startX() + 100, zeroY() - 30);
        // Moving first to a neighbouring pixel makes the move to p a real change of position that
        // the diagram receives.
        QTest::mouseMove(diagram, p + QPoint(1, 1));
        QTest::mouseMove(diagram, p);
        // The readout is "(x; y)" with two more decimals than each axis's precision and commas for
        // points; a precision of 1, for instance, gives three decimals.
        const QString expected = "(" +
                                 QString::number(diagram->PhisToMathX(p.x()), 'f', diagram->GetPrecisionX() + 2) +
                                 "; " +
                                 QString::number(diagram->PhisToMathY(p.y()), 'f', diagram->GetPrecisionY() + 2) + ")";
        // QTRY_ waits, because the readout and the band may be updated after the event.
        QTRY_COMPARE(editor->Panel2()->text(), QString(expected).replace('.', ','));
        QTRY_VERIFY(editor->BandShown());
        // Three pixels right of the net's edge the readout is cleared and the band removed.
        QTest::mouseMove(diagram, QPoint(diagram->Get_xe_net() + 3, p.y()));
        QTRY_COMPARE(editor->Panel2()->text(), QString());
        QTRY_VERIFY(!editor->BandShown());
    }

    // The band is drawn and erased in not-XOR: the picture comes back
    // exactly as it was.
    void rubberBandLeavesNoTrace()
    {
        drawSomething();
        editor->SpeedButtonMeasure()->trigger(); // no crosshair on the picture
        // copy() keeps an independent snapshot to compare the picture against once the band is
        // erased.
        const QImage before = diagram->Picture().copy();
        const QPoint a(editor->PenX() + 60, zeroY() - 50);
        QTest::mouseMove(diagram, a);
        QTRY_VERIFY(editor->BandShown());
        QVERIFY(diagram->Picture() != before);
        QTest::mouseMove(diagram, a + QPoint(40, 70));
        QTest::mouseMove(diagram, QPoint(diagram->Get_xe_net() + 3, a.y()));
        QTRY_VERIFY(!editor->BandShown());
        // Drawn and then erased in not-XOR, the band leaves the picture pixel for pixel as before.
        QVERIFY(diagram->Picture() == before);
    }

    void dragDrawsFreehand()
    {
        const int x0 = startX(), y0 = zeroY();
        // The press at x0 + 5 already counts as a point, so the columns from the start fill too.
        QTest::mousePress(diagram, Qt::LeftButton, {}, QPoint(x0 + 5, y0));
        for (int i = 1; i <= 10; ++i) {
            // QTest::mouseMove carries no held button, so move events with the left button held
            // are sent directly.
            QMouseEvent move(QEvent::MouseMove, QPointF(x0 + 5 + 3 * i, y0 - 2 * i), diagram->mapToGlobal(QPointF(x0 + 5 + 3 * i, y0 - 2 * i)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(diagram, &move);
        }
        QTest::mouseRelease(diagram, Qt::LeftButton, {}, QPoint(x0 + 35, y0 - 20));
        QCOMPARE(editor->PenX(), x0 + 35);
        // Releasing at x0 + 35 leaves one sample per column from the start column: 35.
        QCOMPARE(countOf(*editor), 35);
    }

    void enterAddsAPointAtTheCursorAndArrowsMoveIt()
    {
        const QPoint p(startX() + 40, zeroY() - 15);
        // Enter takes the cursor's position, so the cursor is moved there, and the test is skipped
        // where the platform ignores the move.
        QCursor::setPos(diagram->mapToGlobal(p));
        if (diagram->mapFromGlobal(QCursor::pos()) != p)
            QSKIP("this platform does not move the cursor");
        QTest::keyClick(editor.get(), Qt::Key_Enter);
        QCOMPARE(editor->PenX(), p.x());
        QCOMPARE(editor->PenY(), p.y());
        // Each arrow moves the cursor one pixel, and Return then adds the point just as Enter
        // does.
        QTest::keyClick(editor.get(), Qt::Key_Right);
        QTest::keyClick(editor.get(), Qt::Key_Down);
        QTRY_COMPARE(diagram->mapFromGlobal(QCursor::pos()), p + QPoint(1, 1));
        QTest::keyClick(editor.get(), Qt::Key_Return);
        QCOMPARE(editor->PenX(), p.x() + 1);
        QCOMPARE(editor->PenY(), p.y() + 1);
    }

    // Needs a real cursor: the mouse moved left of the pen is put back on
    // the pen's column.
    void cursorIsKeptRightOfThePen()
    {
        if (QGuiApplication::platformName() == "offscreen")
            QSKIP("the offscreen platform has no real cursor");
        const QPoint pen(startX() + 120, zeroY() - 20);
        click(pen.x(), pen.y());
        // Right of the pen inside the net the cursor becomes clipped; moved to its left, it is put
        // back on the pen's column.
        QCursor::setPos(diagram->mapToGlobal(pen + QPoint(30, 0)));
        QTRY_VERIFY(editor->CursorClipped());
        QCursor::setPos(diagram->mapToGlobal(QPoint(pen.x() - 60, pen.y() + 10)));
        QTRY_COMPARE(diagram->mapFromGlobal(QCursor::pos()).x(), pen.x());
        // Leaving the net releases the rule.
        QCursor::setPos(diagram->mapToGlobal(QPoint(diagram->Get_xe_net() + 5, pen.y())));
        QTRY_VERIFY(!editor->CursorClipped());
        // Hiding the editor releases the clipping too.
        editor->hide();
        QVERIFY(!editor->CursorClipped());
    }

    void closeYesRestoresTheStateOfTheShowing()
    {
        drawSomething();
        // Accepting and showing again makes this drawing and these limits the state that a Close
        // answered yes restores.
        editor->SpeedButtonInput()->trigger();
        openEditor();
        const std::vector<double> shown = samplesOf(*editor);
        const int px = editor->PenX(), py = editor->PenY();
        click(px + 40, py - 30);
        click(px + 80, py + 10);
        QVERIFY(countOf(*editor) > int(shown.size()));
        // An opened drawing replaces samples and limits alike.
        TDrawingFile other;
        other.Xmin = -4;
        other.Xmax = 4;
        other.xLast = 3;
        other.Ymin = -9;
        other.Ymax = 9;
        other.samples = {7, 8, 9, 8, 7};
        const QString name = dir.filePath("other.dkr");
        writeBytes(name, other.ToBytes());
        // The opened file replaces the samples and the limits; here Xmin becomes −4.
        editor->OpenDrawing(name);
        QCOMPARE(diagram->GetXmin(), -4.0);
        QVERIFY(samplesOf(*editor).front() == 7.0);

        QString caption, text;
        ModalDialogDriver<TYesNoDialogForm> yes([&](TYesNoDialogForm *d) {
            caption = d->windowTitle();
            text = d->StaticText1()->text();
            answerQuestion(d, true);
        });
        // Yes discards everything done since the showing: samples, pen, the accepted series' count
        // and the default limits come back, and the editor is hidden without being accepted.
        editor->SpeedButtonClose()->trigger();
        QVERIFY(yes.Seen());
        QCOMPARE(caption, QString("Закрыть редактор диаграмм"));
        QCOMPARE(text, QString("Выполение выбранной команды приведёт к отмене всех изменений, сделанных с момента "
                               "последнего вызова редактора диаграмм. \nПродолжить?"));
        QVERIFY(!editor->isVisible());
        QVERIFY(!editor->IsAccepted());
        QCOMPARE(samplesOf(*editor), shown);
        QCOMPARE(editor->PenX(), px);
        QCOMPARE(editor->PenY(), py);
        QCOMPARE(editor->GetSignalKeeper().GetCount(), int(shown.size()));
        QCOMPARE(diagram->GetXmin(), 0.0);
        QCOMPARE(diagram->GetXmax(), 10.0);
        QCOMPARE(diagram->GetYmin(), -1.0);
        QCOMPARE(diagram->GetYmax(), 1.0);
    }

    void closeYesRestoresLimitsOfAnEmptyShowing()
    {
        QtMessageCapture messages;
        TDrawingFile file;
        file.Xmin = -2;
        file.Xmax = 6;
        file.xLast = 4;
        file.Ymin = -3;
        file.Ymax = 5;
        file.samples = {1, 2, 3};
        const QString name = dir.filePath("limits.dkr");
        writeBytes(name, file.ToBytes());
        // The editor, shown empty at init, takes its limits from the file; Close answered yes
        // brings back the empty drawing and the default limits without any message.
        editor->OpenDrawing(name);
        QCOMPARE(diagram->GetXmin(), -2.0);
        ModalDialogDriver<TYesNoDialogForm> yes([](TYesNoDialogForm *d) { answerQuestion(d, true); });
        // Closing the window goes through the same question as the Close button.
        editor->close();
        QVERIFY(yes.Seen());
        QCOMPARE(countOf(*editor), 0);
        QCOMPARE(diagram->GetXmin(), 0.0);
        QCOMPARE(diagram->GetXmax(), 10.0);
        QCOMPARE(diagram->GetYmin(), -1.0);
        QCOMPARE(diagram->GetYmax(), 1.0);
        QCOMPARE(editor->PenX(), startX());
        QCOMPARE(editor->PenY(), zeroY());
        QVERIFY(messages.messages.isEmpty());
    }

    void closeNoKeepsTheWindowOpenAndUnchanged()
    {
        drawSomething();
        const std::vector<double> drawn = samplesOf(*editor);
        const int px = editor->PenX(), py = editor->PenY();
        ModalDialogDriver<TYesNoDialogForm> no([](TYesNoDialogForm *d) { answerQuestion(d, false); });
        editor->close();
        QVERIFY(no.Seen());
        QVERIFY(editor->isVisible());
        QCOMPARE(samplesOf(*editor), drawn);
        QCOMPARE(editor->PenX(), px);
        QCOMPARE(editor->PenY(), py);
        ModalDialogDriver<TYesNoDialogForm> escape([](TYesNoDialogForm *d) { answerQuestion(d, false); });
        // Escape also reaches the close question; answered no, the window stays open.
        QTest::keyClick(editor.get(), Qt::Key_Escape);
        QVERIFY(escape.Seen());
        QVERIFY(editor->isVisible());
    }

    void suppressedCloseQuestionActsAsYes()
    {
        // Ticking the box on the first close makes later closes ask nothing and act as yes: the
        // drawing is dropped and nothing is accepted.
        ModalDialogDriver<TYesNoDialogForm> yes([](TYesNoDialogForm *d) { answerQuestion(d, true, true); });
        editor->close();
        QVERIFY(yes.Seen());
        openEditor();
        drawSomething();
        editor->close(); // no question now
        QVERIFY(!editor->isVisible());
        QCOMPARE(countOf(*editor), 0);
        QVERIFY(!editor->IsAccepted());
    }

    void saveAndOpenRoundTrip()
    {
        QtMessageCapture messages;
        drawSomething();
        const std::vector<double> saved = samplesOf(*editor);
        const int px = editor->PenX();
        const double xLast = diagram->PhisToMathX(px);
        const QString name = dir.filePath("round.dkr");
        editor->SaveDrawing(name);
        const QByteArray bytes = readAll(name);
        // 86 bytes of header plus 8 per sample; the 90 samples of drawSomething give 806 bytes.
        QCOMPARE(bytes.size(), qsizetype(86 + 8 * saved.size()));

        ModalDialogDriver<TYesNoDialogForm> yes([](TYesNoDialogForm *d) { answerQuestion(d, true); });
        editor->SpeedButtonNew()->trigger();
        QCOMPARE(countOf(*editor), 0);
        editor->OpenDrawing(name);
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join('|')));
        const std::vector<double> opened = samplesOf(*editor);
        // The grid runs from Xmin up to and including xLast.
        int expected = 0;
        // The grid is counted the same way it is stepped, because accumulated rounding decides
        // whether the last point reaches xLast. With the pen 90 columns right of the start this
        // gives about 91 points, one more than the 90 drawn.
        for (long double x = 0; x <= xLast && expected < editor->Capacity(); x += pixelStep())
            ++expected;
        QCOMPARE(int(opened.size()), expected);
        QVERIFY(opened.size() >= saved.size());
        QCOMPARE(opened.front(), saved.front());
        QCOMPARE(editor->PenX(), px);
        // An opened drawing locks the limits just as a first point does.
        QVERIFY(!editor->SpeedButtonLimit()->isEnabled());
        // The n samples spread over [Xmin, xLast]: reading them back at the
        // grid follows the drawing to within the change of spacing.
        const double range = diagram->GetYmax() - diagram->GetYmin();
        // Each drawn sample comes back within 5 % of the y range.
        for (std::size_t k = 0; k < saved.size(); ++k)
            QVERIFY(std::fabs(opened[k] - saved[k]) < 0.05 * range);
    }

    void damagedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A valid three-sample file, broken one way per row: 3 bytes short, 8 zero bytes longer,
        // empty, a keyword spelled in the other case, a count made negative through byte 9, and a
        // first sample of all 0xff bytes, which is a NaN.
        TDrawingFile good;
        good.xLast = 5;
        good.samples = {0.1, 0.2, 0.3};
        const std::vector<std::uint8_t> b = good.ToBytes();
        const QByteArray valid(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        QTest::newRow("truncated") << valid.left(valid.size() - 3);
        QTest::newRow("extended") << valid + QByteArray(8, '\0');
        QTest::newRow("empty") << QByteArray();
        QByteArray upper = valid;
        upper.replace(38, 5, "XLAST");
        QTest::newRow("keyword in other case") << upper;
        QByteArray negative = valid;
        negative[9] = char(0x80);
        QTest::newRow("negative count") << negative;
        QByteArray nan = valid;
        for (int i = 0; i < 8; ++i)
            nan[86 + i] = char(0xff);
        QTest::newRow("sample not a number") << nan;
    }

    void damagedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        drawSomething();
        const std::vector<double> drawn = samplesOf(*editor);
        const int px = editor->PenX(), py = editor->PenY();
        const QString name = dir.filePath("damaged.dkr");
        {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Leaving the scope closes the file, so it is complete on disk before it is opened.
            f.write(bytes);
        }
        QtMessageCapture messages;
        editor->OpenDrawing(name);
        // Each damaged file gives exactly one message, and the drawing, the pen and Xmax stay as
        // they were.
        QCOMPARE(messages.messages, QStringList{"Файл " + name + " повреждён. \n Операция не выполнена"});
        QCOMPARE(samplesOf(*editor), drawn);
        QCOMPARE(editor->PenX(), px);
        QCOMPARE(editor->PenY(), py);
        QCOMPARE(diagram->GetXmax(), 10.0);
    }

    void missingFileIsReported()
    {
        QtMessageCapture messages;
        const QString name = dir.filePath("none.dkr");
        editor->OpenDrawing(name);
        // A file that cannot be opened gives this one message.
        QCOMPARE(messages.messages, QStringList{"Не удаётся открыть файл " + name});
    }

    void sixthKeywordByteIsAccepted()
    {
        TDrawingFile file;
        file.xLast = 2;
        file.samples = {0.5, 0.5};
        std::vector<std::uint8_t> bytes = file.ToBytes();
        // A 'q' written at each of these bytes still opens without a message, so the reader
        // accepts any value there.
        for (std::size_t at : {5u, 15u, 29u, 43u, 57u, 71u, 85u})
            bytes[at] = 'q';
        const QString name = dir.filePath("sixth.dkr");
        writeBytes(name, bytes);
        QtMessageCapture messages;
        editor->OpenDrawing(name);
        QVERIFY(messages.messages.isEmpty());
        // Two samples spread over the grid up to xLast 2 come back as more than two, all 0.5.
        QVERIFY(countOf(*editor) > 2);
        QCOMPARE(samplesOf(*editor).back(), 0.5);
    }

    void moreSamplesThanTheBufferAreCut()
    {
        TDrawingFile file;
        file.Xmin = 0;
        file.Xmax = 10;
        file.xLast = 10000;
        // 500 more samples than the buffer holds; the opened drawing is cut to Capacity().
        file.samples.assign(std::size_t(editor->Capacity()) + 500, -0.25);
        const QString name = dir.filePath("long.dkr");
        writeBytes(name, file.ToBytes());
        editor->OpenDrawing(name);
        QCOMPARE(countOf(*editor), editor->Capacity());
        QCOMPARE(samplesOf(*editor).back(), -0.25);
    }

    void saveExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        // ".dkr" in any case is kept. Any other extension becomes ".dkr", and the message is the
        // chosen path followed by the text with the extension in lower case.
        QTest::newRow("dkr kept") << "a.dkr" << "a.dkr" << "";
        QTest::newRow("upper-case DKR kept") << "b.DKR" << "b.DKR" << "";
        QTest::newRow("txt corrected") << "c.TXT" << "c.dkr" << ":\nФормат файлов .txt не поддерживается.Произведена коррекция.";
    }

    void saveExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, message);
        QtMessageCapture messages;
        editor->SaveDrawing(dir.filePath(chosen));
        QVERIFY(QFile::exists(dir.filePath(written)));
        if (message.isEmpty())
            QVERIFY(messages.messages.isEmpty());
        else
            QCOMPARE(messages.messages, QStringList{dir.filePath(chosen) + message});
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("no room for the temporary name") << "longname";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        const QString folder = dir.filePath(how);
        QVERIFY(QDir().mkpath(folder));
        // In the long case the file name is 250 'n' plus ".dkr", 254 characters.
        const QString name = how == "readonly" ? folder + "/old.dkr" : folder + "/" + QString(250, 'n') + ".dkr";
        // The first save, of the empty drawing, must succeed so that there is an 86-byte old file
        // to keep.
        editor->SaveDrawing(name);
        const QByteArray old = readAll(name);
        QCOMPARE(old.size(), 86);
        drawSomething();
        if (how == "readonly") {
            // Permissions do not stop the superuser, so the read-only case is skipped for it.
            if (geteuid() == 0)
                QSKIP("permissions do not bind the superuser");
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        QtMessageCapture messages;
        editor->SaveDrawing(name);
        // Write permission comes back before the checks, so the temporary folder can be removed
        // even when a check fails.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The message joins the text and the path with no space between them.
        QCOMPARE(messages.messages, QStringList{"Не удаётся создать файл" + name});
        QCOMPARE(readAll(name), old);
    }

    void bitmapExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        QTest::newRow("png corrected") << "p.png" << "p.bmp" << ":\nФормат файлов .png не поддерживается.Произведена коррекция.";
        QTest::newRow("upper-case BMP kept") << "q.BMP" << "q.BMP" << "";
    }

    void bitmapExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, message);
        drawSomething();
        QtMessageCapture messages;
        editor->SaveBitmap(dir.filePath(chosen));
        if (message.isEmpty())
            QVERIFY(messages.messages.isEmpty());
        else
            QCOMPARE(messages.messages, QStringList{dir.filePath(chosen) + message});
        // The bitmap has the diagram's size and uses print colours: no pure blue anywhere, and the
        // flat stretch in black.
        QImage image(dir.filePath(written), "BMP");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), diagram->size());
        // Print colours: the drawing in black, no blue of the pen left.
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x)
                blue = image.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(!blue);
        const QColor atLine = image.pixelColor(startX() + 85, zeroY() + 25);
        QCOMPARE(atLine, QColor(Qt::black));
        // The window keeps its own colours.
        QCOMPARE(diagram->Picture().pixelColor(startX() + 85, zeroY() + 25), QColor(0, 0, 255));
    }

    // The file commands through their dialogs: a typed name with another
    // extension is corrected; Open reads it back; a cancelled dialog does
    // nothing.
    void saveAndOpenThroughTheDialogs()
    {
        drawSomething();
        const int n = countOf(*editor);
        QtMessageCapture messages;
        const QString typed = dir.filePath("dialog.txt");
        // The typed ".txt" name is saved as ".dkr" with one message. Cancelling Open changes
        // nothing, and opening the saved name reads it back with at least n samples and no further
        // message.
        ModalDialogDriver<QFileDialog> save([typed](QFileDialog *d) { typeName(d, typed); });
        editor->SpeedButtonSave()->trigger();
        QVERIFY(save.Seen());
        QVERIFY(!save.Stuck());
        QVERIFY(QFile::exists(dir.filePath("dialog.dkr")));
        QCOMPARE(messages.messages,
                 QStringList{typed + ":\nФормат файлов .txt не поддерживается.Произведена коррекция."});

        ModalDialogDriver<QFileDialog> cancel([](QFileDialog *d) { d->reject(); });
        editor->SpeedButtonOpen()->trigger();
        QVERIFY(cancel.Seen());
        QCOMPARE(countOf(*editor), n);

        ModalDialogDriver<QFileDialog> open([this](QFileDialog *d) { typeName(d, dir.filePath("dialog.dkr")); });
        editor->SpeedButtonOpen()->trigger();
        QVERIFY(open.Seen());
        QVERIFY(!open.Stuck());
        QVERIFY(countOf(*editor) >= n);
        QCOMPARE(messages.messages.size(), 1);
    }

    void copyPutsThePrintPictureOnTheClipboard()
    {
        drawSomething();
        // Clearing first means an image left on the clipboard by an earlier test cannot pass.
        QGuiApplication::clipboard()->clear();
        editor->SpeedButtonCopy()->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(image.size(), diagram->size());
        // The clipboard gets print colours, black on the line, while the window keeps its blue.
        QCOMPARE(image.pixelColor(startX() + 85, zeroY() + 25), QColor(Qt::black));
        QCOMPARE(diagram->Picture().pixelColor(startX() + 85, zeroY() + 25), QColor(0, 0, 255));
    }

    // A window that changes size keeps the drawing where it was in values.
    void resizedWindowKeepsTheDrawing()
    {
        drawSomething();
        const double penX = diagram->PhisToMathX(editor->PenX());
        const double lastY = samplesOf(*editor).back();
        // showNormal first, so the new geometry applies to a normal window.
        editor->showNormal();
        editor->setGeometry(editor->geometry().adjusted(0, 0, -150, -100));
        // Waits until the picture has been rebuilt at the new size.
        QTRY_VERIFY(diagram->Picture().size() == diagram->size());
        // The pen keeps its x in values to within one column.
        QVERIFY(std::fabs(diagram->PhisToMathX(editor->PenX()) - penX) <= pixelStep());
        // One sample per column up to the pen's, the last one where it was.
        QCOMPARE(countOf(*editor), editor->PenX() - startX());
        // The last sample stays within 0.01 of its old value.
        QVERIFY(std::fabs(samplesOf(*editor).back() - lastY) < 0.01);
        QTRY_COMPARE(diagram->Picture().pixelColor(editor->PenX() - 2, diagram->MathToPhisY(lastY)),
                     QColor(0, 0, 255));
    }

    void setDrawColorRedrawsTheLine()
    {
        drawSomething();
        // The line is redrawn at once in the new colour, and series 0 takes that colour.
        editor->SetDrawColor(clRed);
        QCOMPARE(diagram->Picture().pixelColor(startX() + 85, zeroY() + 25), QColor(255, 0, 0));
        QCOMPARE(diagram->GetKeeper(0)->GetColor(), clRed);
    }
};

QTEST_MAIN(TDiagramEditorTest)
#include "TDiagramEditorTest.moc"
