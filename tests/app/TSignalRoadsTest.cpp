// Each signal source end to end through the real windows of start-up: the
// user opens the source from the main window, gives a signal there and
// processes it, or cancels; the main window then shows what the analysis
// computed, or nothing changed.
#include "MainWindowFixture.h"
#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "app/TParametersBox.h"
#include "charting/TDiagram.h"
#include "common/YesNoDialog.h"
#include "editors/TDiagramEditor.h"
#include "editors/TDiagramFrame.h"
#include "editors/TTabEditorForm.h"
#include "library/TLibForm.h"
#include "app/TTimingPage.h"
#include "spectral/TSpAnTurnForm.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace orvane;

namespace {

// Returns the visible in-place cell editor if one is open, otherwise the grid, so each key goes
// where a user's keystroke would land.
QWidget *tableKeyTarget(TTabEditorForm *form)
{
    QTableWidget *grid = form->StringGrid1();
    for (QLineEdit *edit : grid->viewport()->findChildren<QLineEdit *>())
        if (edit->isVisible())
            return edit;
    return grid;
}

// Types text key by key; '\n' is Enter.
void typeIntoTable(TTabEditorForm *form, const QString &text)
{
    // The target is looked up again for every character because the cell editor may open or close
    // between keys.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(tableKeyTarget(form), Qt::Key_Return);
        else
            QTest::keyClick(tableKeyTarget(form), c.toLatin1());
    }
}

// A hump drawn with three clicks on the editor's chart.
void drawHump(TDiagramEditor *editor)
{
    TDiagram *d = editor->Diagram();
    // x0 is the pixel of the chart's left edge and y0 the pixel of zero. The clicks 40, 90 and 130
    // pixels to its right set the levels 0.8, 0.6 and then 0.
    const int x0 = d->MathToPhisX(d->GetXmin()), y0 = d->MathToPhisY(0.0);
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 40, d->MathToPhisY(0.8)));
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 90, d->MathToPhisY(0.6)));
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 130, y0));
}

// Closes the editor without processing; its question whether to drop the
// changes is answered "Да".
void cancelEditor(TDiagramEditor *editor)
{
    // The answering driver is created before reject(), so it is already waiting when the question
    // opens inside that call.
    ModalDialogDriver<TYesNoDialogForm> answer([](TYesNoDialogForm *question) { question->ButtonYes()->click(); });
    editor->reject();
}

} // namespace

// init starts fresh windows for every slot and cleanup destroys them, so no signal or page choice
// carries from one test into the next.
class TSignalRoadsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TApplicationWindows> windows;
    TOrvaneForm *form = nullptr;

    void verifyNothingShown()
    {
        // This is the state with no signal: Label5 is shown, GroupBox1 is hidden, the kind is
        // None, and menu item 16 and speed button 5 are off.
        QVERIFY(form->Label5()->isVisible());
        QVERIFY(!form->GroupBox1()->isVisible());
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::None);
        QVERIFY(!form->MenuItem(16)->isEnabled());
        QVERIFY(!form->SpeedButton(5)->isEnabled());
    }

    // What the page "Сигнал" shows is what the analysis computed.
    void verifySignalShown()
    {
        const TAnalysis &a = *form->Analysis();
        // Page 0 is required, so a source opened from another page must bring the window back to
        // the signal page.
        QCOMPARE(form->PageControl1()->currentIndex(), 0);
        QVERIFY(form->GroupBox1()->isVisible());
        QVERIFY(!form->Label5()->isVisible());
        QCOMPARE(form->EditN()->text(), QString::fromStdString(a.EditNText()));
        QCOMPARE(form->EditM()->text(), QString::fromStdString(a.EditMText()));
        QCOMPARE(form->EditT()->text(), QString::fromStdString(a.EditTText()));
        const std::pair<int, std::string> labels[] = {{7, a.Label7()}, {12, a.Label12()}, {10, a.Label10()},
                                                      {17, a.Label17()}};
        for (const auto &[number, text] : labels)
            QCOMPARE(form->GroupBox1()->Label(number)->text(), QString::fromStdString(text));
        // The signal's keeper 1 and both spectra's keepers 2 hold N + M points each. For keeper 1
        // of the amplitude chart, only being non-empty is checked.
        QCOMPARE(form->DFs()->Diagram()->GetKeeper(1)->GetCount(), a.N() + a.M());
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(1)->GetCount() > 0, true);
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(2)->GetCount(), a.N() + a.M());
        QCOMPARE(form->DFPS()->Diagram()->GetKeeper(2)->GetCount(), a.N() + a.M());
    }

private slots:
    void init()
    {
        windows = test::StartWindows();
        QVERIFY(windows);
        form = &windows->OrvaneForm();
    }
    void cleanup()
    {
        windows.reset();
        form = nullptr;
    }

    void drawnSignal()
    {
        // Starting on page 1 makes the page-0 check in verifySignalShown prove that accepting a
        // drawn signal switches pages.
        form->PageControl1()->setCurrentIndex(1);
        ModalDialogDriver<TDiagramEditor> driver([](TDiagramEditor *editor) {
            drawHump(editor);
            editor->SpeedButtonInput()->trigger();
        });
        QTest::mouseClick(form->SpeedButton(1), Qt::LeftButton);
        QVERIFY(driver.Seen());
        TDiagramEditor &editor = windows->DiagramEditor();
        QCOMPARE(editor.windowTitle(), QString("Orvane: Графическое задание сигнала"));
        QCOMPARE(editor.Diagram()->GetNameDiagram(), std::string("Сигнал"));
        QCOMPARE(editor.Diagram()->GetNameY(), std::string("s(t),В"));
        QCOMPARE(editor.Diagram()->GetNameX(), std::string("t,c"));
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Drawn);
        verifySignalShown();
        // For a drawn signal, keeper 0 of the signal chart holds 1024 points, apart from the N + M
        // samples in keeper 1.
        QCOMPARE(form->DFs()->Diagram()->GetKeeper(0)->GetCount(), 1024);
        QVERIFY(form->GroupBox1()->Label(20)->isVisible());
        QCOMPARE(form->GroupBox1()->Label(23)->text(), QString::fromStdString(form->Analysis()->Label23()));
    }

    void librarySignal()
    {
        form->PageControl1()->setCurrentIndex(1);
        ModalDialogDriver<TLibForm> driver([](TLibForm *library) {
            // The third family, picked with the arrow keys, then "Выбрать сигнал".
            library->ComboBoxF()->setFocus();
            // Two Down presses from the first family reach the one that Chosen reports as family
            // 3. The signal's support width must then equal GetTau.
            QTest::keyClick(library->ComboBoxF(), Qt::Key_Down);
            QTest::keyClick(library->ComboBoxF(), Qt::Key_Down);
            library->Choose()->trigger();
        });
        QTest::mouseClick(form->SpeedButton(11), Qt::LeftButton);
        QVERIFY(driver.Seen());
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Library);
        QCOMPARE(windows->LibForm().Chosen().family, 3);
        const TAnalysis &a = *form->Analysis();
        QCOMPARE(a.SignalEnd() - a.SignalStart(), windows->LibForm().GetTau());
        verifySignalShown();
        QCOMPARE(form->GroupBox1()->Label(20)->text(), QString::fromStdString(a.Label20()));
        QCOMPARE(form->GroupBox1()->Label(27)->text(), QString::fromStdString(a.Label27()));
        // The library command prepares the graphical editor too.
        QCOMPARE(windows->DiagramEditor().windowTitle(), QString("Orvane: Графическое задание сигнала"));
    }

    void cancelledLibraryChangesNothing()
    {
        ModalDialogDriver<TLibForm> driver([](TLibForm *library) {
            // The selection changes but nothing is chosen. Closing the window, opened here by menu
            // item 28, must leave the no-signal state.
            QTest::keyClick(library->ComboBoxF(), Qt::Key_Down);
            library->CloseWindow()->trigger();
        });
        form->MenuItem(28)->trigger();
        QVERIFY(driver.Seen());
        QVERIFY(!windows->LibForm().isVisible());
        verifyNothingShown();
    }

    void cancelledEditorChangesNothingButIsPrepared()
    {
        ModalDialogDriver<TDiagramEditor> driver(cancelEditor);
        // Menu item 2 opens the graphical editor. Cancelling it still leaves the editor prepared
        // with its title, yet no signal is shown.
        form->MenuItem(2)->trigger();
        QVERIFY(driver.Seen());
        QVERIFY(!windows->DiagramEditor().isVisible());
        QCOMPARE(windows->DiagramEditor().windowTitle(), QString("Orvane: Графическое задание сигнала"));
        verifyNothingShown();
    }

    void tableSignal()
    {
        ModalDialogDriver<TTabEditorForm> driver([](TTabEditorForm *table) {
            // Four values, with decimal commas, make N = 4. A table signal then disables menu item
            // 24 and speed button 3 and hides every width label.
            typeIntoTable(table, "1\n2,5\n3\n1,5");
            table->SpeedButton1()->trigger();
        });
        QTest::mouseClick(form->SpeedButton(2), Qt::LeftButton);
        QVERIFY(driver.Seen());
        QCOMPARE(windows->TabEditorForm().windowTitle(), QString("Orvane: Табличное задание сигнала"));
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Table);
        QCOMPARE(form->Analysis()->N(), 4);
        QCOMPARE(form->EditN()->text(), QString("4"));
        verifySignalShown();
        QVERIFY(!form->MenuItem(24)->isEnabled());
        QVERIFY(!form->SpeedButton(3)->isEnabled());
        for (QLabel *label : form->GroupBox1()->WidthLabels())
            QVERIFY(!label->isVisible());
    }

    void cancelledTableChangesNothing()
    {
        // SpeedButton8 closes the table without accepting, so nothing may change.
        ModalDialogDriver<TTabEditorForm> driver([](TTabEditorForm *table) { table->SpeedButton8()->trigger(); });
        form->MenuItem(3)->trigger();
        QVERIFY(driver.Seen());
        QVERIFY(!windows->TabEditorForm().isVisible());
        verifyNothingShown();
    }

    void timingPageFillsTheThirdPage()
    {
        TTimingPage *page = form->TimingPage();
        QVERIFY(page);
        // The page lives in tab sheet 3 but is reached at index 2. QTRY_COMPARE waits for the
        // layout to size it to the sheet after the switch.
        QCOMPARE(page->parentWidget(), form->TabSheet(3));
        form->PageControl1()->setCurrentIndex(2);
        QTRY_COMPARE(page->size(), form->TabSheet(3)->size());
        const QWidget *box = page->GroupBox2();
        // The layout rules: the box is 2 px narrower than the page and sits 5 px above its bottom.
        // The timing chart fills the space above the box, less 2 px, and carries two keepers.
        QCOMPARE(box->width(), page->width() - 2);
        QCOMPARE(box->y(), page->height() - box->height() - 5);
        QCOMPARE(page->DFTime()->width(), page->width() - 2);
        QCOMPARE(page->DFTime()->height(), box->y() - 2);
        QCOMPARE(page->DFTime()->Diagram()->GetKeeperListLength(), 2);
    }

    // A timing run uses the engine whose arrays the spectrum of the discrete
    // signal shows: the commands wait, and leaving the page recomputes.
    void measurementDisablesTheCommandsUntilThePageIsLeft()
    {
        ModalDialogDriver<TTabEditorForm> accept([](TTabEditorForm *table) {
            typeIntoTable(table, "1\n3\n2");
            table->SpeedButton1()->trigger();
        });
        form->MenuItem(3)->trigger();
        QVERIFY(accept.Seen());
        form->PageControl1()->setCurrentIndex(2);
        // The signals are emitted directly. measurementStarted must switch off menu item 16 and
        // speed button 4. measured must mark the analysis dirty, and only leaving for page 0
        // clears that and turns the commands back on.
        emit form->TimingPage()->measurementStarted();
        QVERIFY(!form->MenuItem(16)->isEnabled());
        QVERIFY(!form->SpeedButton(4)->isEnabled());
        emit form->TimingPage()->measured();
        QVERIFY(form->Analysis()->MeasurementDirty());
        form->PageControl1()->setCurrentIndex(0);
        QVERIFY(!form->Analysis()->MeasurementDirty());
        QVERIFY(form->MenuItem(16)->isEnabled());
        QVERIFY(form->SpeedButton(4)->isEnabled());
        // Still a table signal.
        QVERIFY(!form->SpeedButton(3)->isEnabled());
    }

    // A prepared editor is no signal: after a measurement the analysis
    // commands stay off until a signal is given.
    void measurementWithoutASignalLeavesTheCommandsOff()
    {
        ModalDialogDriver<TDiagramEditor> cancel(cancelEditor);
        // The editor is cancelled first, so the window has a prepared editor but no signal when
        // the measurement runs.
        form->MenuItem(2)->trigger();
        QVERIFY(cancel.Seen());
        form->PageControl1()->setCurrentIndex(2);
        emit form->TimingPage()->measurementStarted();
        emit form->TimingPage()->measured();
        form->PageControl1()->setCurrentIndex(0);
        // Returning to page 0 after the measurement must not switch on the analysis commands, and
        // Label5 stays visible.
        QVERIFY(!form->MenuItem(16)->isEnabled());
        QVERIFY(!form->SpeedButton(5)->isEnabled());
        QVERIFY(form->Label5()->isVisible());
    }

    void settingsItemOpensTheModulesDialog()
    {
        ModalDialogDriver<TSpAnTurnForm> driver([](TSpAnTurnForm *dialog) { dialog->reject(); });
        // Menu item 6 must open the modules dialog, which is rejected at once.
        form->MenuItem(6)->trigger();
        QVERIFY(driver.Seen());
    }

    void cancelledSourceKeepsTheSignalBefore()
    {
        ModalDialogDriver<TTabEditorForm> accept([](TTabEditorForm *table) {
            typeIntoTable(table, "2\n1");
            table->SpeedButton1()->trigger();
        });
        form->MenuItem(3)->trigger();
        QVERIFY(accept.Seen());
        // The T text of the accepted table is kept, so it can be compared after the editor on page
        // 1 is cancelled.
        const QString t = form->EditT()->text();
        form->PageControl1()->setCurrentIndex(1);
        ModalDialogDriver<TDiagramEditor> cancel(cancelEditor);
        form->MenuItem(2)->trigger();
        QVERIFY(cancel.Seen());
        // After the cancel, the signal kind, the current page and the T edit must all be as they
        // were before the editor opened.
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Table);
        QCOMPARE(form->PageControl1()->currentIndex(), 1);
        QCOMPARE(form->EditT()->text(), t);
    }
};

QTEST_MAIN(TSignalRoadsTest)
#include "TSignalRoadsTest.moc"
