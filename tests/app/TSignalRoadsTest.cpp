// Each signal source end to end through the real windows of start-up: the
// user opens the source from the main window, gives a signal there and
// processes it, or cancels; the main window then shows what the analysis
// computed, or nothing changed.
#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "app/TParametersBox.h"
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "editors/TTabEditorForm.h"
#include "library/TLibForm.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QComboBox>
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
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(tableKeyTarget(form), Qt::Key_Return);
        else
            QTest::keyClick(tableKeyTarget(form), c.toLatin1());
    }
}

} // namespace

class TSignalRoadsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TApplicationWindows> windows;
    TOrvaneForm *form = nullptr;

    void verifyNothingShown()
    {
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
        QCOMPARE(form->DFs()->Diagram()->GetKeeper(1)->GetCount(), a.N() + a.M());
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(1)->GetCount() > 0, true);
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(2)->GetCount(), a.N() + a.M());
        QCOMPARE(form->DFPS()->Diagram()->GetKeeper(2)->GetCount(), a.N() + a.M());
    }

private slots:
    void init()
    {
        windows = std::make_unique<TApplicationWindows>(false);
        form = &windows->OrvaneForm();
        form->setWindowState(Qt::WindowNoState);
        form->resize(1280, 800);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(!form->FirstPaintPending());
    }
    void cleanup()
    {
        windows.reset();
        form = nullptr;
    }

    void librarySignal()
    {
        form->PageControl1()->setCurrentIndex(1);
        ModalDialogDriver<TLibForm> driver([](TLibForm *library) {
            // The third family, picked with the arrow keys, then "Выбрать сигнал".
            library->ComboBoxF()->setFocus();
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
    }

    void cancelledLibraryChangesNothing()
    {
        ModalDialogDriver<TLibForm> driver([](TLibForm *library) {
            QTest::keyClick(library->ComboBoxF(), Qt::Key_Down);
            library->CloseWindow()->trigger();
        });
        form->MenuItem(28)->trigger();
        QVERIFY(driver.Seen());
        QVERIFY(!windows->LibForm().isVisible());
        verifyNothingShown();
    }

    void tableSignal()
    {
        ModalDialogDriver<TTabEditorForm> driver([](TTabEditorForm *table) {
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
        ModalDialogDriver<TTabEditorForm> driver([](TTabEditorForm *table) { table->SpeedButton8()->trigger(); });
        form->MenuItem(3)->trigger();
        QVERIFY(driver.Seen());
        QVERIFY(!windows->TabEditorForm().isVisible());
        verifyNothingShown();
    }

    void cancelledSourceKeepsTheSignalBefore()
    {
        ModalDialogDriver<TTabEditorForm> accept([](TTabEditorForm *table) {
            typeIntoTable(table, "2\n1");
            table->SpeedButton1()->trigger();
        });
        form->MenuItem(3)->trigger();
        QVERIFY(accept.Seen());
        const QString t = form->EditT()->text();
        form->PageControl1()->setCurrentIndex(1);
        ModalDialogDriver<TLibForm> cancel([](TLibForm *library) { library->CloseWindow()->trigger(); });
        form->MenuItem(28)->trigger();
        QVERIFY(cancel.Seen());
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Table);
        QCOMPARE(form->PageControl1()->currentIndex(), 1);
        QCOMPARE(form->EditT()->text(), t);
    }
};

QTEST_MAIN(TSignalRoadsTest)
#include "TSignalRoadsTest.moc"
