// The main window driven as a user drives it: its design state, the layout
// of its first paint, a signal taken from a source, the parameter edits,
// the view commands, the page change and the rule that shows one frame's
// tools at a time; the splash; the message box route.
#include "MainWindowFixture.h"

#include "app/MessageBoxRoute.h"
#include "app/THelloForm.h"
#include "app/TTimingPage.h"
#include "app/TParametersBox.h"
#include "charting/TDiagram.h"
#include "common/Message.h"
#include "editors/TDiagramFrame.h"
#include "spectral/TSpAnObserver.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// A screen narrower than 800 pixels, for the scaled group box.
class NarrowScreenForm : public TOrvaneForm
{
public:
    using TOrvaneForm::TOrvaneForm;

protected:
    // Reports a 640 by 480 screen, narrower than 800 pixels, so the form scales its parameter box
    // down instead of using the design size; the test below also shows the form in a 636 by 460
    // window.
    QSize ScreenSize() const override { return QSize(640, 480); }
};

// Builds the same pulse parameters for every test that needs a library signal, so those tests all
// start from one known signal.
TPulseParameters rectangle()
{
    return TPulseParameters{1, 0, 1, 0, 1.0, 1.0};
}

// Counts the engine's calculations: each one is bracketed by BeginBusy.
class CalculationCounter : public TSpAnObserver
{
public:
    // Only BeginBusy is counted, and each engine calculation is bracketed by it, so a value of 1
    // after a page change means exactly one recomputation ran.
    void BeginBusy() override { ++calculations; }
    // Public so the test can reset it to zero just before the step it measures.
    int calculations = 0;
};

// What the spectrum page shows of the discrete signal and of the DFT.
struct SpectraCopy
{
    // Equality compares all three vectors element by element, so lengths must match and every
    // double must be exactly equal, with no tolerance.
    std::vector<double> amplitude, phase, dftAmplitude;
    bool operator==(const SpectraCopy &o) const
    {
        return amplitude == o.amplitude && phase == o.phase && dftAmplitude == o.dftAmplitude;
    }
};

// Copies the engine's amplitude and phase arrays and the analysis's DFT amplitude into owned
// vectors, so the values from before a measurement survive when the measurement rewrites the
// engine's buffers.
SpectraCopy copySpectra(TSpAnEngine &engine, const TAnalysis &analysis)
{
    // GetAmplitude writes k through its reference argument, and k + 1 values are copied, so k is
    // the last index rather than a count: k = 4 copies a[0] through a[4], five values.
    int k = 0;
    // The cast to a const reference makes the call go to the const-qualified GetAmplitude, so
    // reading the arrays goes through the engine's const interface.
    const double *a = static_cast<const TSpAnEngine &>(engine).GetAmplitude(k);
    SpectraCopy copy;
    copy.amplitude.assign(a, a + k + 1);
    const double *p = static_cast<const TSpAnEngine &>(engine).GetPhase(k);
    copy.phase.assign(p, p + k + 1);
    // The DFT array holds N + M + 1 values: with N = 5 and M = 0 that is six values.
    const int count = analysis.N() + analysis.M() + 1;
    copy.dftAmplitude.assign(analysis.DftAmplitude(), analysis.DftAmplitude() + count);
    return copy;
}

// Presses "Измерение" on the timing page with the given sample count.
void measure(TOrvaneForm &form, const QString &count)
{
    // Index 2 is the third tab, the timing page, as designState checks; the page must be current
    // first, because later leaving it is what triggers the recomputation.
    form.PageControl1()->setCurrentIndex(2);
    TTimingPage *page = form.TimingPage();
    // findText returns the index of the entry whose text equals count; if no entry matched it
    // would return -1, and setCurrentIndex(-1) leaves the combo box with no current item.
    page->ComboBox1()->setCurrentIndex(page->ComboBox1()->findText(count));
    // A real mouse click on BitBtn1, so the measurement starts through the same path as a user's
    // press.
    QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
}

// Flattens a menu into its captions, with "-" for each separator, so one QStringList comparison
// checks both the order of the items and where the separators sit.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

} // namespace

class TOrvaneFormTest : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function and cleanup after it, so every test gets a freshly shown
    // form built over the same engine member.
    void init() { form = ShowForm(engine); QVERIFY(form); }
    // Destroying the form after each test keeps the settings one test changes from reaching the
    // next; the engine is not reset.
    void cleanup() { form.reset(); }

    // Checks the state before any signal: the placeholder label shown, the parameter box hidden,
    // three tabs, the default check marks, and analysis buttons 3 to 9 disabled while the signal
    // entry buttons and exit stay enabled.
    void designState()
    {
        QCOMPARE(form->windowTitle(), QString("Orvane"));
        QVERIFY(form->Label5()->isVisible());
        QCOMPARE(form->Label5()->text(), QString("Сигнал не задан"));
        QVERIFY(!form->GroupBox1()->isVisible());
        QCOMPARE(form->PageControl1()->count(), 3);
        QCOMPARE(form->PageControl1()->tabText(0), QString("Сигнал"));
        QCOMPARE(form->PageControl1()->tabText(1), QString("Амплитудный и фазовый спектр"));
        QCOMPARE(form->PageControl1()->tabText(2), QString("Время выполения ДПФ и БПФ"));
        // The failure message names the item number, so a failing item is identified without a
        // debugger.
        for (int number : {9, 13, 24, 25, 26, 17, 21})
            QVERIFY2(form->MenuItem(number)->isChecked(), qPrintable(QString("N%1").arg(number)));
        for (int number : {10, 14, 18, 27, 20, 22})
            QVERIFY2(!form->MenuItem(number)->isChecked(), qPrintable(QString("N%1").arg(number)));
        // Items 7, 12 and 16 hold submenus, as menuCaptionsAndSeparators reads, and they stay
        // disabled until a signal exists.
        for (int number : {7, 12, 16})
            QVERIFY(!form->MenuItem(number)->isEnabled());
        for (int b = 3; b <= 9; ++b)
            QVERIFY2(!form->SpeedButton(b)->isEnabled(), qPrintable(QString("SpeedButton%1").arg(b)));
        for (int b : {1, 2, 10, 11})
            QVERIFY(form->SpeedButton(b)->isEnabled());
    }

    // One row per tool button; checkable and down give the toggle state each button must have at
    // start.
    void toolBarButtonsInOrderWithHints_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("down");
        QTest::newRow("SpeedButton1 graphical") << 1 << "Графическое задание сигнала" << false << false;
        QTest::newRow("SpeedButton2 table") << 2 << "Табличное задание сигнала" << false << false;
        QTest::newRow("SpeedButton11 library") << 11 << "Библиотека сигналов" << false << false;
        // The three spectrum toggles start pressed; of the period buttons 6 to 9 only 8 starts
        // down.
        QTest::newRow("SpeedButton3 analog") << 3 << "Показывать график спектра непрерывного сигнала" << true << true;
        QTest::newRow("SpeedButton4 discrete") << 4 << "Показывать график спектра дискретного сигнала" << true << true;
        QTest::newRow("SpeedButton5 DFT") << 5 << "Показывать результат ДПФ" << true << true;
        QTest::newRow("SpeedButton6 main part") << 6 << "Показывать основную часть спектра" << true << false;
        QTest::newRow("SpeedButton7 one period") << 7 << "Показывать один период спектра дискретного сигнала" << true
                                                 << false;
        QTest::newRow("SpeedButton8 two periods") << 8 << "Показывать два периода спектра дискретного сигнала" << true
                                                  << true;
        QTest::newRow("SpeedButton9 four periods")
            << 9 << "Показывать четыре периода спектра дискретного сигнала" << true << false;
        QTest::newRow("SpeedButton10 exit") << 10 << "Выход" << false << false;
    }

    // Besides tooltip, toggle state and icon, each row compares the button's x position with its
    // left neighbour in the order array, so the rows together prove the whole left-to-right order.
    void toolBarButtonsInOrderWithHints()
    {
        QFETCH(int, button);
        QFETCH(QString, hint);
        QFETCH(bool, checkable);
        QFETCH(bool, down);
        QToolButton *b = form->SpeedButton(button);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(b->isCheckable(), checkable);
        QCOMPARE(b->isChecked(), down);
        QVERIFY(!b->icon().isNull());
        // Left to right: 1, 2, 11 | 3, 4, 5 | 6, 7, 8, 9 | 10.
        const int order[] = {1, 2, 11, 3, 4, 5, 6, 7, 8, 9, 10};
        // The search always stops because every row's button is in the order array; position 0 has
        // no left neighbour, so the first button skips the position check.
        int position = 0;
        while (order[position] != button)
            ++position;
        if (position > 0)
            QVERIFY(form->SpeedButton(order[position - 1])->x() < b->x());
    }

    // The bar has five entries; the submenu captions are compared in full, with separators as "-".
    void menuCaptionsAndSeparators()
    {
        const QList<QAction *> bar = form->menuBar()->actions();
        QCOMPARE(bar.size(), 5);
        QCOMPARE(bar[0]->text(), QString("Сигнал"));
        QCOMPARE(bar[1]->text(), QString("Настройка"));
        // Entries 2 and 3 carry no caption text.
        QVERIFY(bar[2]->text().isEmpty());
        QVERIFY(bar[3]->text().isEmpty());
        QCOMPARE(bar[4]->text(), QString("Выход"));
        QCOMPARE(menuTexts(bar[0]->menu()),
                 QStringList({"Задать графически", "Задать таблично", "Библиотека сигналов"}));
        QCOMPARE(menuTexts(bar[1]->menu()), QStringList({"Модуль спектрального анализа", "-", "Сетка дискретизации",
                                                         "Ввод парметров", "-", "Результат"}));
        QCOMPARE(menuTexts(form->MenuItem(7)->menu()),
                 QStringList({"Привязать к нулевой абсциссе", "Привязать к началу сигнала"}));
        QCOMPARE(menuTexts(form->MenuItem(12)->menu()),
                 QStringList({"Вводить число отсчётов", "Вводить период дискретизации"}));
        QCOMPARE(menuTexts(form->MenuItem(16)->menu()),
                 QStringList({"Спектр аналогового сигнала", "Спектр дискретного сигнала", "ДПФ", "-",
                              "Круговая частота", "Циклическая частота", "-", "Основная часть спектра",
                              "Один период спектра дискретного сигнала", "Два периода спектра дискретного сигнала",
                              "Четыре периода спектра дискретного сигнала"}));
        // A button and its menu item are one command.
        QCOMPARE(form->SpeedButton(3)->defaultAction(), form->MenuItem(24));
        // Equal default actions mean the button and the menu item share one QAction, so enabling,
        // checking or triggering either one changes both.
        QCOMPARE(form->SpeedButton(11)->defaultAction(), form->MenuItem(28));
    }

    // The first paint must place the widgets by fixed formulas: with a page height of 400 and a
    // box height of 150, the box sits at y = 245 and the signal frame above it is 243 high.
    void firstPaintLayout()
    {
        const QWidget *page1 = form->TabSheet(1);
        const QWidget *box = form->GroupBox1();
        QCOMPARE(box->width(), page1->width() - 2);
        QCOMPARE(box->y(), page1->height() - box->height() - 5);
        QCOMPARE(form->DFs()->width(), page1->width() - 2);
        QCOMPARE(form->DFs()->height(), box->y() - 2);
        const QWidget *label = form->Label5();
        // The label is centred horizontally on the box and placed at a quarter of the box height,
        // all with integer division.
        QCOMPARE(label->x(), box->x() + box->width() / 2 - label->width() / 2);
        QCOMPARE(label->y(), box->y() + box->height() / 4 - label->height() / 2);
        const QWidget *page2 = form->TabSheet(2);
        QCOMPARE(form->DFAS()->width(), page2->width() - 2);
        // The amplitude and phase frames split the page in halves, each 2 pixels short: a page 401
        // high gives 398 / 2 = 200, minus 2, so each frame is 198 high and the phase frame starts
        // at y = 200.
        QCOMPARE(form->DFAS()->height(), page2->height() / 2 - 2);
        QCOMPARE(form->DFPS()->y(), form->DFAS()->height() + 2);
        QCOMPARE(form->DFPS()->height(), form->DFAS()->height());
    }

    // The factor is the page width less 2 over the design width, and both box dimensions are
    // scaled by it and truncated to int: for example, a 602-wide page and a design width of 800
    // give 0.75, and a design height of 300 becomes 225.
    void narrowScreenScalesTheGroupBox()
    {
        auto narrow = ShowForm<NarrowScreenForm>(engine, QSize(636, 460));
        QVERIFY(narrow);
        const int client = narrow->TabSheet(1)->width();
        const double factor = (client - 2) / double(TParametersBox::DesignWidth);
        QVERIFY(factor < 1.0);
        QCOMPARE(narrow->GroupBox1()->width(), int(TParametersBox::DesignWidth * factor));
        QCOMPARE(narrow->GroupBox1()->height(), int(TParametersBox::DesignHeight * factor));
        // After scaling, EditN must still end inside the box, and label 24 may overhang its right
        // edge by less than 20 pixels.
        QVERIFY(narrow->EditN()->x() + narrow->EditN()->width() <= narrow->GroupBox1()->width());
        QVERIFY(narrow->GroupBox1()->Label(24)->geometry().right() < narrow->GroupBox1()->width() + 20);
    }

    // Starts on the spectrum page to show that accepting a library signal switches back to the
    // signal page.
    void librarySignalShownOnThePageSignal()
    {
        form->PageControl1()->setCurrentIndex(1);
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        const TAnalysis &a = *form->Analysis();
        QCOMPARE(form->PageControl1()->currentIndex(), 0);
        QVERIFY(form->GroupBox1()->isVisible());
        QVERIFY(!form->Label5()->isVisible());
        // The edit and label texts must equal the analysis's own formatted strings, so the form
        // shows them unchanged; M starts at 0.
        QCOMPARE(form->EditN()->text(), QString::fromStdString(a.EditNText()));
        QCOMPARE(form->EditM()->text(), QString("0"));
        QCOMPARE(form->EditT()->text(), QString::fromStdString(a.EditTText()));
        QCOMPARE(form->GroupBox1()->Label(7)->text(), QString::fromStdString(a.Label7()));
        QCOMPARE(form->GroupBox1()->Label(23)->text(), QString::fromStdString(a.Label23()));
        QVERIFY(form->GroupBox1()->Label(23)->text().startsWith("Nmin = "));
        // The first keeper of each diagram holds a fixed number of points, 1024 and 4096, while
        // the sample keepers hold N + M points.
        QCOMPARE(form->DFs()->Diagram()->GetKeeper(0)->GetCount(), 1024);
        QCOMPARE(form->DFs()->Diagram()->GetKeeper(1)->GetCount(), a.N() + a.M());
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(0)->GetCount(), 4096);
        QCOMPARE(form->DFAS()->Diagram()->GetKeeper(2)->GetCount(), a.N() + a.M());
        for (int number : {7, 12, 16, 24})
            QVERIFY(form->MenuItem(number)->isEnabled());
        for (int b = 3; b <= 9; ++b)
            QVERIFY(form->SpeedButton(b)->isEnabled());
        // With a library signal every width label is visible; a table signal hides them, as the
        // next test checks.
        for (QLabel *label : form->GroupBox1()->WidthLabels())
            QVERIFY(label->isVisible());
        // N is entered, T derived.
        QVERIFY(!form->EditN()->isReadOnly());
        // For a library signal N is the edited value and T is read-only.
        QVERIFY(form->EditT()->isReadOnly());
    }

    // A table signal after a library signal disables the analog spectrum command, its button and
    // items 7 and 12, but keeps the discrete spectrum and its menu.
    void tableSignalDisablesTheAnalogSpectrum()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        TableSource table({1, 2, 3, 2, 1});
        QVERIFY(form->AcceptTableSignal(table));
        QVERIFY(!form->MenuItem(24)->isEnabled());
        QVERIFY(!form->SpeedButton(3)->isEnabled());
        QVERIFY(!form->MenuItem(7)->isEnabled());
        QVERIFY(!form->MenuItem(12)->isEnabled());
        QVERIFY(form->MenuItem(16)->isEnabled());
        QVERIFY(form->SpeedButton(4)->isEnabled());
        for (QLabel *label : form->GroupBox1()->WidthLabels())
            QVERIFY(!label->isVisible());
        // Five table values give N = 5, and the period is shown as "1,0000", with a comma and four
        // decimals; the edit modes swap, so N is read-only and T editable.
        QCOMPARE(form->EditN()->text(), QString("5"));
        QCOMPARE(form->EditT()->text(), QString("1,0000"));
        QVERIFY(form->EditN()->isReadOnly());
        QVERIFY(!form->EditT()->isReadOnly());
    }

    // Two clicks on button 5 turn the DFT off and on again; the check mark on item 26 and the
    // visibility of keeper 2 follow, and none of the four axis limits may change.
    void dftOffAndOnKeepsTheRanges()
    {
        TableSource table({0, 1, 2, 1, 0, -1});
        QVERIFY(form->AcceptTableSignal(table));
        form->PageControl1()->setCurrentIndex(1);
        TDiagram *amplitude = form->DFAS()->Diagram();
        // The limits are read after switching to the spectrum page, so they are the ranges that
        // page shows.
        const double xmin = amplitude->GetXmin(), xmax = amplitude->GetXmax();
        const double ymin = amplitude->GetYmin(), ymax = amplitude->GetYmax();
        QTest::mouseClick(form->SpeedButton(5), Qt::LeftButton);
        QVERIFY(!form->MenuItem(26)->isChecked());
        QVERIFY(!amplitude->GetKeeper(2)->IsVisible());
        QTest::mouseClick(form->SpeedButton(5), Qt::LeftButton);
        QVERIFY(form->MenuItem(26)->isChecked());
        QVERIFY(amplitude->GetKeeper(2)->IsVisible());
        QCOMPARE(amplitude->GetXmin(), xmin);
        QCOMPARE(amplitude->GetXmax(), xmax);
        QCOMPARE(amplitude->GetYmin(), ymin);
        QCOMPARE(amplitude->GetYmax(), ymax);
    }

    // N is clamped into 2 to 256, M to at most 256, letters are dropped, and an empty M means 0.
    void editsCorrectWhatIsTyped_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("N above 256") << "EditN" << "999" << "256";
        QTest::newRow("N below 2") << "EditN" << "1" << "2";
        // "1a2" becomes "12": the letter is refused, the digits are kept, and 12 is inside the
        // range.
        QTest::newRow("N letters filtered") << "EditN" << "1a2" << "12";
        QTest::newRow("M above 256") << "EditM" << "300" << "256";
        QTest::newRow("M empty") << "EditM" << "" << "0";
    }

    // Clears the field with select-all and Backspace, types, and commits with Return; the shown
    // text, the analysis value and the dependent texts must then all agree.
    void editsCorrectWhatIsTyped()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        QLineEdit *e = edit == "EditN" ? form->EditN() : form->EditM();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->text(), shown);
        // toInt of the shown text, for example "256" giving 256, is compared with N or M, chosen
        // by the same edit name as the field.
        const int value = shown.toInt();
        QCOMPARE(edit == "EditN" ? form->Analysis()->N() : form->Analysis()->M(), value);
        // Every label follows the recomputation.
        QCOMPARE(form->GroupBox1()->Label(10)->text(), QString::fromStdString(form->Analysis()->Label10()));
        QCOMPARE(form->EditT()->text(), QString::fromStdString(form->Analysis()->EditTText()));
    }

    // A period too small for four decimals is shown in exponent form, longer
    // than a user may type; the field shows it whole, and leaving the field
    // with it changes nothing.
    void tinyPeriodShownWhole()
    {
        // An 800-point curve, zero except for a two-sample spike, whose two bounds lie only 1e-6
        // apart.
        CurveSource drawn;
        std::vector<double> y(800, 0.0);
        y[400] = y[401] = 1.0;
        drawn.Load(y, 99999.999999, 100000.0);
        QVERIFY(form->AcceptDrawnSignal(drawn));
        form->EditN()->setFocus();
        form->EditN()->selectAll();
        // No Backspace here: with the text selected, typing replaces it.
        QTest::keyClicks(form->EditN(), "256");
        QTest::keyClick(form->EditN(), Qt::Key_Return);
        const QString expected = QString::fromStdString(form->Analysis()->EditTText());
        // More than eight characters shows that the exponent form is in use; the field must still
        // show all of it.
        QVERIFY2(expected.size() > 8, qPrintable(expected));
        QCOMPARE(form->EditT()->text(), expected);

        // Switches to T entry with item 14 and presses Return without editing; T must come back
        // exactly equal, so re-reading the long text must not change the value.
        const double t = form->Analysis()->T();
        form->MenuItem(14)->trigger();
        form->EditT()->setFocus();
        QTest::keyClick(form->EditT(), Qt::Key_Return);
        QCOMPARE(form->Analysis()->T(), t);
        QCOMPARE(form->EditT()->text(), expected);
    }

    void tEntryModeAndCommaKey()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        // The second action of item 12's submenu switches to T entry, which checks item 14,
        // unchecks item 13 and swaps the read-only flags.
        form->MenuItem(12)->menu()->actions()[1]->trigger();
        QVERIFY(form->MenuItem(14)->isChecked());
        QVERIFY(!form->MenuItem(13)->isChecked());
        QVERIFY(form->EditN()->isReadOnly());
        QVERIFY(!form->EditT()->isReadOnly());
        QLineEdit *t = form->EditT();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        // The period key is turned into a comma as it is typed, so "0.1" is shown as "0,1".
        QTest::keyClicks(t, "0.1");
        QCOMPARE(t->text(), QString("0,1"));
        // The keypad Enter commits like Return; T becomes exactly 0.1 and the N field follows the
        // analysis.
        QTest::keyClick(t, Qt::Key_Enter);
        QCOMPARE(form->Analysis()->T(), 0.1);
        QCOMPARE(form->EditN()->text(), QString::fromStdString(form->Analysis()->EditNText()));
    }

    // Item 18 chooses cyclic frequency: the amplitude diagram gets text captions and drops its
    // bitmap captions on both axes, while the phase diagram keeps its Y bitmap; item 17 brings
    // back circular frequency and the bitmap.
    void cyclicFrequencyChangesTheAxisCaptions()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        TDiagram *amplitude = form->DFAS()->Diagram();
        QVERIFY(!amplitude->GetBitmapY().isNull());
        form->MenuItem(18)->trigger();
        QVERIFY(form->MenuItem(18)->isChecked());
        QVERIFY(!form->MenuItem(17)->isChecked());
        QCOMPARE(amplitude->GetNameY(), std::string("|S(f)|, T|Sд(f)|, T|Sд(kF)|"));
        QCOMPARE(amplitude->GetNameX(), std::string("f,Гц"));
        QVERIFY(amplitude->GetBitmapY().isNull());
        QVERIFY(amplitude->GetBitmapX().isNull());
        QVERIFY(!form->DFPS()->Diagram()->GetBitmapY().isNull());
        QCOMPARE(form->Analysis()->GetFrequencyUnit(), TAnalysis::FrequencyUnit::Cyclic);
        form->MenuItem(17)->trigger();
        QVERIFY(!amplitude->GetBitmapY().isNull());
        QCOMPARE(form->Analysis()->GetFrequencyUnit(), TAnalysis::FrequencyUnit::Circular);
    }

    // Period buttons 6 to 9 and their items act as one exclusive group that sets the analysis's
    // spectrum view.
    void periodButtonsAreOneRadioGroup()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        form->PageControl1()->setCurrentIndex(1);
        // At start the view is two periods, since button 8 starts down, so this Xmax is the
        // two-period limit.
        const double two = form->DFAS()->Diagram()->GetXmax();
        QTest::mouseClick(form->SpeedButton(9), Qt::LeftButton);
        QVERIFY(form->SpeedButton(9)->isChecked());
        QVERIFY(!form->SpeedButton(8)->isChecked());
        QVERIFY(form->MenuItem(22)->isChecked());
        QCOMPARE(form->Analysis()->GetSpectrumView(), TAnalysis::SpectrumView::FourPeriods);
        // Four periods must double it, within a relative tolerance of 1e-9.
        QVERIFY(qAbs(form->DFAS()->Diagram()->GetXmax() - 2 * two) < 1e-9 * two);
        // Clicking the checked button again leaves it checked, so no click can leave the group
        // empty.
        QTest::mouseClick(form->SpeedButton(9), Qt::LeftButton);
        QVERIFY(form->SpeedButton(9)->isChecked());
    }

    // Sets up the state a measurement leaves, the dirty flag set and the analysis commands
    // disabled; leaving the timing page must clear the flag, enable the commands again and leave
    // the ranges valid.
    void leavingTheTimingPageRecomputesAfterAMeasurement()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        form->PageControl1()->setCurrentIndex(2);
        form->Analysis()->SetMeasurementDirty();
        form->EnableAnalysisCommands(false);
        form->PageControl1()->setCurrentIndex(1);
        QVERIFY(!form->Analysis()->MeasurementDirty());
        QVERIFY(form->MenuItem(16)->isEnabled());
        QVERIFY(form->SpeedButton(3)->isEnabled());
        QVERIFY(form->Analysis()->RangesValid());
    }

    // The recomputation after a timing run gives the same spectra: a zoom
    // made on them stays, and so do the frames' home limits.
    void measurementKeepsTheSpectrumZoom()
    {
        // Zooms both axes, runs the dirty-and-leave sequence, and expects the zoom unchanged; then
        // the frame's return-to-limits button must still bring back the original Xmax.
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        form->PageControl1()->setCurrentIndex(1);
        TDiagram *amplitude = form->DFAS()->Diagram();
        const double homeXmax = amplitude->GetXmax();
        amplitude->SetRangeX(0.5, homeXmax / 3);
        amplitude->SetRangeY(0.1, 0.2);
        form->PageControl1()->setCurrentIndex(2);
        form->Analysis()->SetMeasurementDirty();
        form->PageControl1()->setCurrentIndex(1);
        QVERIFY(form->Analysis()->RangesValid());
        QCOMPARE(amplitude->GetXmin(), 0.5);
        QCOMPARE(amplitude->GetXmax(), homeXmax / 3);
        QCOMPARE(amplitude->GetYmin(), 0.1);
        QCOMPARE(amplitude->GetYmax(), 0.2);
        // Moving over the toolbar first makes the pointer really travel into the diagram, so the
        // frame sees it enter; QTRY_VERIFY waits until the panel appears.
        QTest::mouseMove(form->ToolBar1(), QPoint(300, 10));
        QTest::mouseMove(amplitude, amplitude->rect().center() + QPoint(7, 3));
        QTRY_VERIFY(form->DFAS()->Panel()->isVisible());
        QTest::mouseClick(form->DFAS()->SpeedButtonRetLim(), Qt::LeftButton);
        QCOMPARE(amplitude->GetXmax(), homeXmax);
    }

    // A real measurement rewrites the engine's arrays the spectrum page shows;
    // leaving the page recomputes once, and the spectra are those of before.
    void measurementThenLeavingGivesTheSameSpectraOnce()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        // The copy is taken before the counter is installed, so only calculations from the
        // measurement on are counted.
        const SpectraCopy before = copySpectra(engine, *form->Analysis());
        CalculationCounter counter;
        engine.SetObserver(&counter);

        measure(*form, "256");
        // Two measurements in a row leave a single dirty state, checked below.
        measure(*form, "256");
        QVERIFY(form->Analysis()->MeasurementDirty());
        QVERIFY(!form->MenuItem(16)->isEnabled());
        QVERIFY(!form->SpeedButton(3)->isEnabled());
        for (int n = 0; n < 6; ++n) {
            // Every one of the six DFT and FFT times must be positive after the measurements.
            QVERIFY(form->TimingPage()->DftTimes()[n] > 0);
            QVERIFY(form->TimingPage()->FftTimes()[n] > 0);
        }
        // The measurement rewrote the arrays the spectrum page reads, so they now differ from the
        // copy.
        QVERIFY(!(copySpectra(engine, *form->Analysis()) == before));

        counter.calculations = 0;
        form->PageControl1()->setCurrentIndex(1);
        // Leaving the timing page recomputes exactly once, and the recomputed spectra equal the
        // earlier copy exactly.
        QCOMPARE(counter.calculations, 1);
        QVERIFY(copySpectra(engine, *form->Analysis()) == before);
        QVERIFY(!form->Analysis()->MeasurementDirty());
        QVERIFY(form->MenuItem(16)->isEnabled());
        QVERIFY(form->SpeedButton(3)->isEnabled());

        form->PageControl1()->setCurrentIndex(2);
        form->PageControl1()->setCurrentIndex(0);
        // A visit to the timing page without a measurement adds no calculation.
        QCOMPARE(counter.calculations, 1);
        // Clears the observer so the engine, which outlives this test, is not left pointing at the
        // local counter.
        engine.SetObserver(nullptr);
    }

    // Before any signal the measurement works, and leaving the page leaves
    // the analysis commands disabled.
    void measurementWithoutASignal()
    {
        // With no signal the measurement still fills the times and sets the dirty flag; leaving
        // clears the flag but leaves the analysis commands disabled and the placeholder label
        // shown.
        measure(*form, "256");
        QVERIFY(form->TimingPage()->DftTimes()[5] > 0);
        QVERIFY(form->Analysis()->MeasurementDirty());
        form->PageControl1()->setCurrentIndex(0);
        QVERIFY(!form->Analysis()->MeasurementDirty());
        QVERIFY(!form->MenuItem(16)->isEnabled());
        QVERIFY(!form->MenuItem(7)->isEnabled());
        QVERIFY(!form->SpeedButton(4)->isEnabled());
        QVERIFY(form->Label5()->isVisible());
    }

    void exitClosesTheWindow()
    {
        QTest::mouseClick(form->SpeedButton(10), Qt::LeftButton);
        // QTRY_VERIFY waits for the event loop, so the window may hide after the click returns.
        QTRY_VERIFY(!form->isVisible());
    }

    // The pointer goes from the amplitude diagram to the phase diagram to the toolbar: each
    // frame's panel shows only while the pointer is over its diagram, and entering the other frame
    // hides the first panel.
    void oneFramesToolsAtATime()
    {
        PulseSource pulse(rectangle());
        QVERIFY(form->AcceptLibrarySignal(pulse));
        form->PageControl1()->setCurrentIndex(1);
        TDiagram *amplitude = form->DFAS()->Diagram();
        TDiagram *phase = form->DFPS()->Diagram();
        // From somewhere else, so that the pointer really moves.
        QTest::mouseMove(form->ToolBar1(), QPoint(300, 10));
        QTest::mouseMove(amplitude, amplitude->rect().center());
        QTRY_VERIFY(form->DFAS()->Panel()->isVisible());
        QTest::mouseMove(phase, phase->rect().center());
        QTRY_VERIFY(form->DFPS()->Panel()->isVisible());
        QTRY_VERIFY(!form->DFAS()->Panel()->isVisible());
        QTest::mouseMove(form->ToolBar1(), QPoint(400, 10));
        QTRY_VERIFY(!form->DFPS()->Panel()->isVisible());
        QVERIFY(!form->DFAS()->Panel()->isVisible());
    }

    void splashClosesOnAClickAndItsTimerNeverFires()
    {
        // The QPointer becomes null once the splash is deleted, so a null pointer proves it was
        // destroyed, not just hidden.
        QPointer<THelloForm> splash = new THelloForm(nullptr, QSize(1024, 768));
        int fired = 0;
        // The lambda counts timeouts into a local captured by reference; the connection goes away
        // with the timer when the splash is destroyed.
        connect(splash->Timer1(), &QTimer::timeout, this, [&fired] { ++fired; });
        splash->Timer1()->setInterval(200);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        // The timer must be running once the first paint has finished.
        QTRY_VERIFY(!splash->PaintPending());
        QVERIFY(splash->Timer1()->isActive());
        QTest::mouseClick(splash->Image1(), Qt::LeftButton);
        QTRY_VERIFY(splash.isNull());
        // Waiting 400 ms, twice the interval, with no timeout shows that the click stopped the
        // timer along with the window.
        QTest::qWait(400);
        QCOMPARE(fired, 0);
    }

    void splashClosesAfterItsTime()
    {
        QPointer<THelloForm> splash = new THelloForm(nullptr, QSize(1024, 768));
        // The default interval is 10000 ms and the timer is idle before show; with 100 ms the
        // splash closes by itself well within the 5 s wait.
        QCOMPARE(splash->Timer1()->interval(), 10000);
        QVERIFY(!splash->Timer1()->isActive());
        splash->Timer1()->setInterval(100);
        splash->show();
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
    }

    void splashSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("maximized");
        // A 640 by 480 screen maximizes the splash and stretches the picture to the screen less 2
        // pixels each way; from 800 by 600 up the design size 792 by 573 is kept.
        QTest::newRow("640x480 maximized, stretched") << QSize(640, 480) << QSize(638, 478) << true;
        QTest::newRow("800x600 design size") << QSize(800, 600) << QSize(792, 573) << false;
        QTest::newRow("1600x900 design size") << QSize(1600, 900) << QSize(792, 573) << false;
    }

    void splashSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, picture);
        QFETCH(bool, maximized);
        THelloForm splash(nullptr, screen);
        QCOMPARE(splash.Image1()->size(), picture);
        QCOMPARE(bool(splash.windowState() & Qt::WindowMaximized), maximized);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.Image1()->toolTip(), QString("Нажмите любую клавишу"));
        if (!maximized) {
            QCOMPARE(splash.size(), QSize(792, 573));
            // The splash is centred with integer division: on 800 by 600 it sits at (4, 13), on
            // 1600 by 900 at (404, 163).
            QCOMPARE(splash.pos(), QPoint((screen.width() - 792) / 2, (screen.height() - 573) / 2));
        }
    }

    void modelMessageReachesAMessageBox()
    {
        // Routes model messages to a message box; the text, with its prefix, must reach the box
        // unchanged and with one button.
        InstallMessageBoxRoute();
        const MessageBoxReading reading = ReadMessageBox([] { ShowMessage("Keeper:Проверка сообщения"); });
        // Clears the handler right after reading, so the route is set only for this test.
        SetMessageHandler({});
        QVERIFY(reading.appeared);
        QCOMPARE(reading.text, QString("Keeper:Проверка сообщения"));
        QCOMPARE(reading.buttons, 1);
    }

private:
    // A member, so it persists across the init and cleanup pairs; every form here is built over
    // it, and copySpectra reads it directly.
    TSpAnEngine engine;
    // Owned by the test and reset in cleanup, which destroys each form after its test.
    std::unique_ptr<TOrvaneForm> form;
};

// Generates main, which runs each private slot in declaration order with init and cleanup around
// it.
QTEST_MAIN(TOrvaneFormTest)
#include "TOrvaneFormTest.moc"
