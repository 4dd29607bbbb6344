// The library window driven as a user would: stepping through the families,
// the τ and V0 edits, choosing and closing, the chart ranges, the hover
// panels and the staged copy to the clipboard.
#include "charting/TDiagram.h"
#include "editors/TDiagramIncrease.h"
#include "library/TLibForm.h"
#include "library/TPulse.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace orvane;

// Registers TPulseParameters with Qt's meta-type system so that whole parameter sets can travel in
// QTest::addColumn rows and come back out through QFETCH.
Q_DECLARE_METATYPE(orvane::TPulseParameters)

namespace {

// Pure red is the screen colour the tests look for: charts drawn normally must contain it, and
// print-mode copies must contain none.
const QRgb kRed = qRgb(255, 0, 0);

// Builds a parameter set field by field; tau and V0 default to 1, which are also the form's
// starting values.
TPulseParameters Set(int family, int k, int l, int m, double tau = 1.0, double v0 = 1.0)
{
    TPulseParameters p;
    p.family = family;
    p.k = k;
    p.l = l;
    p.m = m;
    p.tau = tau;
    p.V0 = v0;
    return p;
}

// Returns how many pixels of image have the same RGB value as colour; a colour absent from the
// image gives 0.
int CountColour(const QImage &image, QRgb colour)
{
    // Converting to RGB32 first means pixel() returns packed values whatever the source format
    // was. The 0xffffff mask then drops alpha on both sides, so an opaque pixel still matches a
    // qRgb colour.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// A move that the widget sees even when the cursor already stands there.
void Hover(QWidget *widget, QPoint p)
{
    QTest::mouseMove(widget, p + QPoint(3, 2));
    QTest::mouseMove(widget, p);
}

// Replaces the edit's text by keystrokes, so isModified() becomes true; setText would leave it
// false, which the Enter and focus tests rely on.
void Type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Ctrl+A selects the old text so that the typed keys overwrite it; for an empty text,
    // Backspace deletes the selection instead.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Runs `inside` once the modal window runs; the window is closed after a
// few seconds whatever happens, so that a missing window fails the test
// instead of hanging it.
bool RunModalWith(TLibForm &form, const std::function<void()> &inside)
{
    // ran stays false if the form was not visible when the posted call fired, and the caller
    // asserts on it.
    bool ran = false;
    // A zero-delay timer fires only once an event loop runs, here the one RunModal enters, so
    // inside() executes while the window is modal.
    QTimer::singleShot(0, &form, [&form, &ran, inside] {
        ran = form.isVisible();
        if (ran)
            inside();
    });
    QTimer guard;
    guard.setSingleShot(true);
    // After 10 s the guard rejects a form that is still open, which ends RunModal; the guard lives
    // on this frame and dies with it once RunModal returns.
    QObject::connect(&guard, &QTimer::timeout, &form, [&form] {
        if (form.isVisible())
            form.reject();
    });
    guard.start(10000);
    // Blocks until the form closes; by then the posted call has run or the guard has fired.
    form.RunModal();
    return ran;
}

} // namespace

// init and cleanup run around every test slot, so each test starts with a newly built form in its
// default state.
class TLibFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TLibForm> form;

    // Clicks the toolbar button bound to action, moving the cursor onto it first so that the click
    // arrives as a user's would; calling trigger() directly skips the button.
    void Click(QAction *action)
    {
        QWidget *button = form->ToolBar()->widgetForAction(action);
        QVERIFY(button);
        Hover(button, QPoint(5, 5));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Checks the set both in Current() and as shown in the controls. The F and L combo indexes are
    // the value minus one (family 1 and l = 1 sit at index 0), while the K and M indexes equal the
    // value. m is skipped for family 7, whose M combo is disabled (see familyChoiceSetsControls),
    // and withL chooses whether l is compared.
    void CompareParameters(const TPulseParameters &expected, bool withL)
    {
        const TPulseParameters &c = form->Current();
        QCOMPARE(c.family, expected.family);
        QCOMPARE(c.k, expected.k);
        QCOMPARE(form->ComboBoxF()->currentIndex(), expected.family - 1);
        QCOMPARE(form->ComboBoxK()->currentIndex(), expected.k);
        QCOMPARE(form->LabelK()->text(), QString("k = %1").arg(expected.k));
        if (expected.family != 7) {
            QCOMPARE(c.m, expected.m);
            QCOMPARE(form->ComboBoxM()->currentIndex(), expected.m);
        }
        if (withL) {
            QCOMPARE(c.l, expected.l);
            QCOMPARE(form->ComboBoxL()->currentIndex(), expected.l - 1);
        }
    }

private slots:
    void init()
    {
        form = std::make_unique<TLibForm>();
        // Clearing the window state lets resize take effect, and the fixed 1600×900 size keeps
        // layoutAtCreation's arithmetic and the hover points such as (200, 200) inside the charts.
        form->setWindowState(Qt::WindowNoState);
        form->resize(1600, 900);
        form->show();
        // Waiting for exposure lets geometry and the first paint settle before the tests read
        // chart ranges or pixels.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void startsWithTheRectangularPulse()
    {
        QCOMPARE(form->windowTitle(), QString("Библиотека видеосигналов"));
        // The form opens on family 1 with every other index at its first value and nothing yet
        // chosen.
        CompareParameters(Set(1, 0, 1, 0), true);
        QCOMPARE(form->EditTay()->text(), QString("1"));
        QCOMPARE(form->EditV0()->text(), QString("1"));
        QCOMPARE(form->ComboBoxF()->count(), 7);
        QCOMPARE(form->ComboBoxF()->itemText(6), QString("Гауссовские"));
        QCOMPARE(form->ComboBoxL()->itemText(0), QString("l=1"));
        QCOMPARE(form->DiagramSpectr()->GetNameY(), std::string("|S(f)|, В/Гц"));
        QCOMPARE(form->DiagramSignal()->GetKeeper(0)->GetColor(), TColor(255));
        QVERIFY(!form->IsChosen());
        // A rectangle of height 1 on [0, 1] shown on [−0,5; 1,5] × [0; 1,1].
        QCOMPARE(form->DiagramSignal()->GetXmin(), -0.5);
        QCOMPARE(form->DiagramSignal()->GetXmax(), 1.5);
        QCOMPARE(form->DiagramSignal()->GetYmin(), 0.0);
        QCOMPARE(form->DiagramSignal()->GetYmax(), 1.1);
    }

    // Rows treat (family, k, l, m) as an odometer: Next moves m first and carries into l, then k,
    // then family, and Previous borrows the same way backwards. The data shows m wrapping between
    // 4 and 0, l between 4 and 1, and k between 4 and 0. Families 4 to 6 skip l (row "4: m wraps,
    // k moves, l stays" keeps l = 3), and family 7 moves only k.
    void odometer_data()
    {
        QTest::addColumn<TPulseParameters>("start");
        QTest::addColumn<bool>("next");
        QTest::addColumn<TPulseParameters>("expected");
        QTest::addColumn<bool>("checkL");
        // The last set of the library wraps to the first set, with every index reset.
        QTest::newRow("7 k=4, next: family 1 reset") << Set(7, 4, 3, 2) << true << Set(1, 0, 1, 0) << true;
        QTest::newRow("1 k=0 l=1 m=0, previous: family 7 k=4") << Set(1, 0, 1, 0) << false << Set(7, 4, 1, 0) << false;
        QTest::newRow("1: m moves first") << Set(1, 0, 1, 0) << true << Set(1, 0, 1, 1) << true;
        QTest::newRow("1: m wraps, l moves") << Set(1, 0, 1, 4) << true << Set(1, 0, 2, 0) << true;
        QTest::newRow("2: m and l wrap, k moves") << Set(2, 1, 4, 4) << true << Set(2, 2, 1, 0) << true;
        QTest::newRow("3: all wrap, family 4") << Set(3, 4, 4, 4) << true << Set(4, 0, 1, 0) << true;
        // Stepping back from m = 0 wraps m to 4 and borrows from l, which goes from 3 to 2.
        QTest::newRow("2: previous, m wraps below") << Set(2, 2, 3, 0) << false << Set(2, 2, 2, 4) << true;
        QTest::newRow("4: m wraps, k moves, l stays") << Set(4, 0, 3, 4) << true << Set(4, 1, 3, 0) << true;
        // Family 5's first set steps back to family 4's last set, with k and m at 4 and l at 1.
        QTest::newRow("5: previous, m and k wrap, family 4") << Set(5, 0, 1, 0) << false << Set(4, 4, 1, 4) << false;
        QTest::newRow("4: previous, family 3 at the top") << Set(4, 0, 1, 0) << false << Set(3, 4, 1, 4) << true;
        QTest::newRow("6: all wrap, family 7") << Set(6, 4, 1, 4) << true << Set(7, 0, 1, 0) << false;
        QTest::newRow("7: k moves alone") << Set(7, 1, 1, 0) << true << Set(7, 2, 1, 0) << false;
    }
    void odometer()
    {
        QFETCH(TPulseParameters, start);
        QFETCH(bool, next);
        QFETCH(TPulseParameters, expected);
        QFETCH(bool, checkL);
        // ShowParameters puts the starting set in place directly, without clicking through the
        // sets before it.
        form->ShowParameters(start);
        Click(next ? form->Next() : form->Previous());
        CompareParameters(expected, checkL);
    }

    void nextThenPreviousReturns()
    {
        form->ShowParameters(Set(7, 4, 1, 0));
        Click(form->Next());
        CompareParameters(Set(1, 0, 1, 0), true);
        // trigger() runs the action without its toolbar button; from (1, 0, 1, 0), Previous goes
        // back to family 7 with k = 4.
        form->Previous()->trigger(); // the menu item "Предыдущий"
        QCOMPARE(form->Current().family, 7);
        QCOMPARE(form->Current().k, 4);
    }

    void familyChoiceSetsControls_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("lEnabled");
        QTest::addColumn<bool>("mEnabled");
        QTest::addColumn<bool>("plainTau");
        // The l controls exist only for families 1 to 3, m for every family but 7, and the plain τ
        // image only for families 1 to 3 (the others show ImageTi001).
        for (int f = 1; f <= 7; ++f)
            QTest::addRow("family %d", f) << f << (f <= 3) << (f != 7) << (f <= 3);
    }
    void familyChoiceSetsControls()
    {
        QFETCH(int, family);
        QFETCH(bool, lEnabled);
        QFETCH(bool, mEnabled);
        QFETCH(bool, plainTau);
        QComboBox *combo = form->ComboBoxF();
        // Each Down key moves the index by one and counts as a choice, so the form passes through
        // every earlier family on the way.
        combo->setFocus();
        // Keyboard steps through the list as a user would; each is a choice.
        while (combo->currentIndex() < family - 1)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(form->Current().family, family);
        QCOMPARE(form->ComboBoxL()->isEnabled(), lEnabled);
        QCOMPARE(form->ComboBoxM()->isEnabled(), mEnabled);
        QCOMPARE(form->LabelL()->isVisible(), lEnabled);
        QCOMPARE(form->LabelM()->isVisible(), mEnabled);
        QVERIFY(form->LabelK()->isVisible());
        QCOMPARE(form->ImageTi()->isVisible(), plainTau);
        QCOMPARE(form->ImageTi001()->isVisible(), !plainTau);
        // Exactly one of the seven formula images is visible: the current family's.
        for (int f = 1; f <= 7; ++f)
            QCOMPARE(form->Image(f)->isVisible(), f == family);
        // VisibleFormula returns the picture of the shown formula; formulaPopupCopiesThePicture
        // compares the clipboard against it.
        QVERIFY(!form->VisibleFormula().isNull());
    }

    void editRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("tau");
        QTest::addColumn<QString>("shown");
        // Typed τ is clamped to [0,01; 100] and shown with a decimal comma; an empty edit falls
        // back to the previous value, 1.
        QTest::newRow("zero becomes 0,01") << "0" << 0.01 << "0,01";
        QTest::newRow("500 becomes 100") << "500" << 100.0 << "100";
        QTest::newRow("empty restores") << "" << 1.0 << "1";
        QTest::newRow("a lone comma gives 0,01") << "," << 0.01 << "0,01";
        QTest::newRow("point typed as comma") << "2.5" << 2.5 << "2,5";
        QTest::newRow("below the bound") << "0,001" << 0.01 << "0,01";
    }
    void editRule()
    {
        QFETCH(QString, typed);
        QFETCH(double, tau);
        QFETCH(QString, shown);
        Type(form->EditTay(), typed);
        // Return applies the typed τ because Type left the edit modified.
        QTest::keyClick(form->EditTay(), Qt::Key_Return);
        QCOMPARE(form->Current().tau, tau);
        QCOMPARE(form->EditTay()->text(), shown);
        // Once applied, the modified flag is cleared, so a later Return or focus change on the
        // same text does not redraw again.
        QVERIFY(!form->EditTay()->isModified());
        // The charts follow the new τ.
        const double F = 5.0 / tau;
        // The spectrum's right bound is 2F with F = 5/τ: τ = 2,5 gives F = 2 and xmax 4, and τ =
        // 0,01 gives F = 500 and xmax 1000.
        QCOMPARE(form->DiagramSpectr()->GetXmax(), 2 * F);
    }

    void enterRedrawsTauOnlyWhenModified()
    {
        // setText leaves isModified() false, so Return in the τ edit ignores the new text.
        form->EditTay()->setText("5"); // not typed: not modified
        QTest::keyClick(form->EditTay(), Qt::Key_Return);
        QCOMPARE(form->Current().tau, 1.0);
        QCOMPARE(form->EditTay()->text(), QString("5"));
        // Enter in V0 always redraws, and the redraw reads both edits.
        form->EditV0()->setText("2");
        QTest::keyClick(form->EditV0(), Qt::Key_Return);
        QCOMPARE(form->Current().V0, 2.0);
        QCOMPARE(form->Current().tau, 5.0);
        // The signal chart's top is 1,1·V0, so V0 = 2 gives 2,2.
        QCOMPARE(form->DiagramSignal()->GetYmax(), 2.2);
    }

    void leavingRedrawsWhenModified()
    {
        // Focus-out reaches an edit only in the active window, so the test waits for activation
        // before moving focus.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Type(form->EditTay(), "3");
        QTRY_VERIFY(form->EditTay()->hasFocus());
        // Moving focus off the modified τ edit applies 3.
        form->EditV0()->setFocus();
        QTRY_COMPARE(form->Current().tau, 3.0);
        QVERIFY(!form->EditTay()->isModified());
        // Leaving an unmodified edit changes nothing.
        form->EditV0()->setText("7");
        form->EditTay()->setFocus();
        QTRY_VERIFY(form->EditTay()->hasFocus());
        // V0 stays 1 because "7" was set with setText, so the edit was not modified when it lost
        // focus.
        QCOMPARE(form->Current().V0, 1.0);
    }

    void closingRestoresTheChosenSet()
    {
        // Hiding first means the visibility check inside RunModalWith is satisfied only by
        // RunModal itself showing the window.
        form->hide();
        const bool ran = RunModalWith(*form, [this] {
            // Two Next clicks give (1, 0, 1, 2); the Down key then chooses family 2, and τ = 7 is
            // applied, all before closing.
            Click(form->Next());
            Click(form->Next());
            form->ComboBoxF()->setFocus();
            QTest::keyClick(form->ComboBoxF(), Qt::Key_Down);
            Type(form->EditTay(), "7");
            QTest::keyClick(form->EditTay(), Qt::Key_Return);
            QCOMPARE(form->Current().family, 2);
            // Closing without choosing restores the set that was in force when the window opened,
            // here the default with τ = 1.
            Click(form->CloseWindow());
        });
        QVERIFY(ran);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->IsChosen());
        CompareParameters(Set(1, 0, 1, 0), true);
        QCOMPARE(form->Current().tau, 1.0);
        QCOMPARE(form->EditTay()->text(), QString("1"));
        // isVisibleTo is used because the form itself is hidden again; it checks that family 1's
        // image is the one set to show.
        QVERIFY(form->Image(1)->isVisibleTo(form.get()));
    }

    void choosingHandsTheSignal()
    {
        form->hide();
        const bool ran = RunModalWith(*form, [this] {
            // Family 4 is expected to report symmetry 0 below, like the one-sided family 1.
            form->ShowParameters(Set(4, 1, 1, 1));
            // Both edits are typed but not applied with Return, so Choose must read them itself;
            // the result shows τ = 2 and V0 = 3.
            Type(form->EditTay(), "2");
            Type(form->EditV0(), "3");
            Click(form->Choose());
        });
        QVERIFY(ran);
        QVERIFY(form->IsChosen());
        QCOMPARE(form->GetTau(), 2.0);
        QCOMPARE(form->GetSymmetry(), 0);
        // The signal is read through the TLibrarySignalSource base, the form's interface as a
        // signal source.
        const TLibrarySignalSource &source = *form;
        const TSignalFunction s = source.GetSignalFunction();
        QVERIFY(bool(s));
        // A·z·(1 + z)·e^(−z), z = a·t/τ with a(1, 1) as stored; the peak at
        // zp = (1 + √5)/2 is V0.
        const long double a = static_cast<float>(9.352);
        const long double zp = (1.0L + std::sqrt(5.0L)) / 2.0L;
        // A is V0 = 3 divided by the curve's value at zp, so the signal peaks at exactly 3.
        const long double A = 3.0L / (zp * (1.0L + zp) * std::exp(-zp));
        for (double t : {-0.5, 0.0, 0.1, 0.37, 1.0, 2.0, 3.5}) {
            const long double z = a * t / 2.0L;
            const long double expected = t < 0 ? 0.0L : A * z * (1.0L + z) * std::exp(-z);
            QVERIFY2(std::fabs(s(t) - double(expected)) < 1e-12, qPrintable(QString("t = %1").arg(t)));
        }
        // The peak falls where z = zp, that is at t = zp·τ/a with τ = 2.
        const double tPeak = double(zp * 2.0L / a);
        QVERIFY(std::fabs(s(tPeak) - 3.0) < 1e-9);
        // Showing again clears the flag but keeps the chosen set in force.
        const bool again = RunModalWith(*form, [this] {
            QVERIFY(!form->IsChosen());
            Click(form->Next());
            form->CloseWindow()->trigger();
        });
        QVERIFY(again);
        QVERIFY(!form->IsChosen());
        QCOMPARE(form->GetTau(), 2.0);
        // Next changed the set while the window was open, but closing brings back family 4, m = 1
        // and τ = 2 from the earlier choice.
        QCOMPARE(form->Current().family, 4);
        QCOMPARE(form->Current().m, 1);
    }

    void gaussianRange_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<int>("symmetry");
        // Family 7: an even k gives a curve with ymin 0 and symmetry 1, an odd k gives ymin −1,1
        // and symmetry 2. The symmetry column only picks the sign of the mirror check.
        QTest::newRow("k=0 even") << 0 << 0.0 << 1;
        QTest::newRow("k=1 odd") << 1 << -1.1 << 2;
        QTest::newRow("k=2 even") << 2 << 0.0 << 1;
        QTest::newRow("k=3 odd") << 3 << -1.1 << 2;
    }
    void gaussianRange()
    {
        QFETCH(int, k);
        QFETCH(double, ymin);
        QFETCH(int, symmetry);
        form->ShowParameters(Set(7, 0, 1, 0));
        form->ComboBoxK()->setFocus();
        // Each Down key from k = 0 chooses the next k.
        for (int i = 0; i < k; ++i)
            QTest::keyClick(form->ComboBoxK(), Qt::Key_Down);
        QCOMPARE(form->Current().k, k);
        TDiagram *d = form->DiagramSignal();
        QCOMPARE(d->GetYmin(), ymin);
        QCOMPARE(d->GetYmax(), 1.1);
        // Unlike families 1 and 4, the Gaussian time axis is centred: [−τ, τ], here with τ = 1.
        QCOMPARE(d->GetXmin(), -1.0);
        QCOMPARE(d->GetXmax(), 1.0);
        TKeeper *keeper = d->GetKeeper(0);
        const double sign = symmetry == 2 ? -1.0 : 1.0;
        for (double t : {0.1, 0.25, 0.4})
            QVERIFY(std::fabs(keeper->ValueAt(-t) - sign * keeper->ValueAt(t)) < 1e-12);
    }

    void spectrumRangeAndZoomLimit()
    {
        Type(form->EditTay(), "2");
        QTest::keyClick(form->EditTay(), Qt::Key_Return);
        TDiagram *d = form->DiagramSpectr();
        // τ = 2 gives F = 2,5, so the spectrum opens on ±2F = ±5 and may widen only to ±14F = ±35.
        QCOMPARE(d->GetXmin(), -5.0);
        QCOMPARE(d->GetXmax(), 5.0);
        // 200 zoom-out steps go well past the limit, and each step stops at it.
        for (int i = 0; i < 200; ++i) {
            d->ReduceXmin();
            d->IncreaseXmax();
        }
        QCOMPARE(d->GetXmin(), -35.0);
        QCOMPARE(d->GetXmax(), 35.0);
        // An explicit range beyond the limit is held to the same ±35.
        d->SetRangeX(-80, 80);
        QCOMPARE(d->GetXmin(), -35.0);
        QCOMPARE(d->GetXmax(), 35.0);
        // y from 0 to 1,25 times the peak: the main lobe's top, |S(0)| = V0·τ
        // (2,01 by the 200-point sum), stays inside.
        QVERIFY2(d->GetYmax() >= 1.25 * 2.0 && d->GetYmax() <= 1.25 * 2.0 * 1.01, qPrintable(QString::number(d->GetYmax())));
        QCOMPARE(d->GetYmin(), 0.0);
    }

    void rangesFollowTau_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("tau");
        // The rows take the ends of the τ range for the shifted family 1, the centred family 5 and
        // the Gaussian family 7.
        QTest::newRow("one-sided power, shortest") << 1 << "0,01" << 0.01;
        QTest::newRow("one-sided power, longest") << 1 << "100" << 100.0;
        QTest::newRow("even exponential, longest") << 5 << "100" << 100.0;
        QTest::newRow("Gaussian, shortest") << 7 << "0,01" << 0.01;
    }
    void rangesFollowTau()
    {
        QFETCH(int, family);
        QFETCH(QString, typed);
        QFETCH(double, tau);
        form->ShowParameters(Set(family, 1, 1, 1));
        Type(form->EditTay(), typed);
        QTest::keyClick(form->EditTay(), Qt::Key_Return);
        QCOMPARE(form->Current().tau, tau);
        // Families 1 and 4 show [−0,5τ; 1,5τ] and the others [−τ; τ]: with τ = 100 that is [−50;
        // 150] for family 1 and [−100; 100] for family 5.
        const bool shifted = family == 1 || family == 4;
        TDiagram *signal = form->DiagramSignal();
        QCOMPARE(signal->GetXmin(), shifted ? -0.5 * tau : -tau);
        QCOMPARE(signal->GetXmax(), shifted ? 1.5 * tau : tau);
        const double F = 5.0 / tau;
        TDiagram *spectr = form->DiagramSpectr();
        QCOMPARE(spectr->GetXmin(), -2 * F);
        QCOMPARE(spectr->GetXmax(), 2 * F);
        // The zoom limits are ±14F: τ = 0,01 gives ±7000 and τ = 100 gives ±0,7.
        QCOMPARE(spectr->GetLimitXmin(), -14 * F);
        QCOMPARE(spectr->GetLimitXmax(), 14 * F);
        // More than 100 red pixels in each picture shows that a curve is drawn even at these
        // extreme scales.
        QVERIFY(CountColour(signal->Picture(), kRed) > 100);
        QVERIFY(CountColour(spectr->Picture(), kRed) > 100);
    }

    void hoverPanels()
    {
        TDiagram *signal = form->DiagramSignal();
        TDiagram *spectr = form->DiagramSpectr();
        // Hovering a chart shows its own value panel and hides the other chart's; QTRY polls
        // because the panels change through event handling.
        Hover(signal, QPoint(200, 200));
        QTRY_VERIFY(form->PanelSignal()->isVisible());
        QVERIFY(!form->PanelSpectr()->isVisible());
        Hover(spectr, QPoint(200, 200));
        QTRY_VERIFY(form->PanelSpectr()->isVisible());
        QTRY_VERIFY(!form->PanelSignal()->isVisible());
        // A right press hides the panel and keeps it away.
        QTest::mousePress(spectr, Qt::RightButton, {}, QPoint(210, 200));
        QTest::mouseRelease(spectr, Qt::RightButton, {}, QPoint(210, 200));
        QVERIFY(!form->PanelSpectr()->isVisible());
        QVERIFY(!form->SpectrPanelAllowed());
        Hover(spectr, QPoint(220, 210));
        // The wait gives any pending show time to happen before the test asserts that it did not.
        QTest::qWait(50);
        QVERIFY(!form->PanelSpectr()->isVisible());
        // Another part of the window allows both again.
        Hover(form->PanelFormul(), QPoint(20, 20));
        QTRY_VERIFY(form->SpectrPanelAllowed());
        Hover(spectr, QPoint(200, 200));
        QTRY_VERIFY(form->PanelSpectr()->isVisible());
    }

    void clickTogglesTheCrosshair()
    {
        TDiagram *signal = form->DiagramSignal();
        // A left click on a chart turns its crosshair on and checks the MSig button with it;
        // clicking that button turns both off.
        QVERIFY(!signal->GetShowFeeler());
        QTest::mouseClick(signal, Qt::LeftButton, {}, QPoint(300, 200));
        QVERIFY(signal->GetShowFeeler());
        QVERIFY(form->SpeedButtonMSig()->isChecked());
        Hover(signal, QPoint(300, 200));
        QTRY_VERIFY(form->PanelSignal()->isVisible());
        QTest::mouseClick(form->SpeedButtonMSig(), Qt::LeftButton);
        QVERIFY(!signal->GetShowFeeler());
        QVERIFY(!form->SpeedButtonMSig()->isChecked());
    }

    void zoomButtonOpensTheZoomWindow_data()
    {
        QTest::addColumn<bool>("shared");
        // With a shared window, SetZoomWindow hands the form the window to open; otherwise the
        // form opens one of its own.
        QTest::newRow("the program's zoom window") << true;
        QTest::newRow("one made for the use") << false;
    }
    void zoomButtonOpensTheZoomWindow()
    {
        QFETCH(bool, shared);
        TDiagramIncrease zoom;
        if (shared)
            form->SetZoomWindow(&zoom);
        Hover(form->DiagramSpectr(), QPoint(200, 200));
        QTRY_VERIFY(form->PanelSpectr()->isVisible());
        QString shownTitle;
        bool opened = false;
        // Posted before the click, this runs inside the modal loop the click opens. It records the
        // window and the title of its first diagram, then closes the window through its close
        // button so that the click returns.
        QTimer::singleShot(0, form.get(), [&] {
            auto *window = qobject_cast<TDiagramIncrease *>(QApplication::activeModalWidget());
            opened = window != nullptr && (!shared || window == &zoom);
            if (window) {
                shownTitle = QString::fromStdString(window->Diagram1()->GetNameDiagram());
                window->SpeedButtonClose()->trigger();
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        // If no modal window has closed after 10 s, the guard closes whatever modal window is
        // active, so the test fails instead of hanging.
        connect(&guard, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(10000);
        QTest::mouseClick(form->SpeedButtonISp(), Qt::LeftButton);
        QVERIFY(opened);
        // The title is compared verbatim, leading spaces included.
        QCOMPARE(shownTitle, QString("         Амплитудный спектр"));
    }

    void copy_data()
    {
        QTest::addColumn<bool>("whole");
        // Copying is staged: at once the form takes a print look (toolbar hidden, charts in print
        // mode, frameless edits, white window) and starts Timer1 for the whole image or Timer3 for
        // the graphs. The clipboard image arrives later, and then the normal look returns.
        QTest::newRow("whole image") << true;
        QTest::newRow("graphs only") << false;
    }
    void copy()
    {
        QFETCH(bool, whole);
        QGuiApplication::clipboard()->clear();
        const QColor formColour = form->palette().color(QPalette::Window);
        // The form colour must differ from white, otherwise checking that no form colour remains
        // in the copy would prove nothing.
        QVERIFY(formColour != QColor(Qt::white));
        if (whole)
            Click(form->CopyAll());
        else {
            // The graphs-only copy is reached from the menu, so the cursor goes to the menu bar
            // before the action fires.
            Hover(form->MenuBar(), QPoint(5, 5));
            form->CopyGraphs()->trigger();
        }
        QVERIFY(form->ToolBar()->isHidden());
        QVERIFY(form->DiagramSignal()->IsPrintMode());
        QVERIFY(form->DiagramSpectr()->IsPrintMode());
        QVERIFY(!form->EditTay()->hasFrame());
        QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY((whole ? form->Timer1() : form->Timer3())->isActive());

        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->image().isNull(), 3000);
        const QImage copied = QGuiApplication::clipboard()->image();
        // The copy starts just below the menu bar and ends at the form's bottom for the whole
        // image, or at the signal chart's bottom for the graphs only.
        const int top = form->MenuBar()->geometry().bottom() + 1;
        const int bottom = whole ? form->height()
                                 : form->MainPanel()->y() + form->DiagramSignal()->y()
                                       + form->DiagramSignal()->height();
        // Sizes are divided by devicePixelRatio so that they compare in logical pixels.
        QCOMPARE(copied.width() / copied.devicePixelRatio(), double(form->width()));
        QCOMPARE(copied.height() / copied.devicePixelRatio(), double(bottom - top));
        // Print colours: black curves on white, no red and, around the
        // charts (the formulas' smoothed text may hold any grey), no form
        // colour.
        const int chartsBottom = form->MainPanel()->y() + form->DiagramSignal()->geometry().bottom() + 1 - top;
        QCOMPARE(CountColour(copied, kRed), 0);
        QCOMPARE(CountColour(copied.copy(0, 0, copied.width(), chartsBottom), formColour.rgb()), 0);
        if (whole) {
            // The form beside the group box, below the formulas.
            const QPoint beside = form->MainPanel()->mapTo(form.get(), QPoint(4, form->GroupBox()->y() + 10));
            QCOMPARE(copied.pixel(beside - QPoint(0, top)) & 0xffffff, 0xffffffu);
        }
        // White must cover more than half of the copied image.
        QVERIFY(CountColour(copied, qRgb(255, 255, 255)) > copied.width() * copied.height() / 2);

        // After the timers run, the toolbar, frames, palette and screen colours all come back.
        QTRY_VERIFY_WITH_TIMEOUT(!form->ToolBar()->isHidden(), 3000);
        QVERIFY(!form->DiagramSignal()->IsPrintMode());
        QVERIFY(!form->DiagramSpectr()->IsPrintMode());
        QVERIFY(form->EditTay()->hasFrame());
        QVERIFY(form->EditV0()->hasFrame());
        QCOMPARE(form->palette().color(QPalette::Window), formColour);
        QVERIFY(CountColour(form->DiagramSignal()->Picture(), kRed) > 0);
    }

    void formulaPopupCopiesThePicture()
    {
        form->ShowParameters(Set(5, 1, 1, 2));
        QGuiApplication::clipboard()->clear();
        // FormulaCopy is attached to the formula image as one of its actions; triggering it puts
        // exactly the visible formula picture on the clipboard.
        QVERIFY(form->Image(5)->actions().contains(form->FormulaCopy()));
        form->FormulaCopy()->trigger();
        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copied, form->VisibleFormula().convertToFormat(QImage::Format_RGB32));
        // A width above 200 rules out a match between two empty or tiny images.
        QVERIFY(copied.width() > 200);
    }

    void layoutAtCreation()
    {
        QWidget *panel = form->MainPanel();
        TDiagram *signal = form->DiagramSignal();
        TDiagram *spectr = form->DiagramSpectr();
        // Margins are 20 px. At the 1600 px width, the panel is 1580 wide, the spectrum starts at
        // 780 and is 770 wide, and the signal chart is 760 wide. Vertically, the group box ends 40
        // px above the panel's bottom, the formula panel ends 20 above the group box, and the
        // signal chart ends 20 above the formula panel.
        QCOMPARE(panel->width(), form->width() - 20);
        QCOMPARE(spectr->x(), panel->width() / 2 - 10);
        QCOMPARE(spectr->width(), panel->width() / 2 - 20);
        QCOMPARE(signal->width(), spectr->x() - 20);
        QCOMPARE(form->GroupBox()->geometry().bottom() + 1, panel->height() - 40);
        QCOMPARE(form->PanelFormul()->geometry().bottom() + 1, form->GroupBox()->y() - 20);
        QCOMPARE(form->PanelFormul()->geometry().right() + 1, panel->width() - 20);
        QCOMPARE(signal->geometry().bottom() + 1, form->PanelFormul()->y() - 20);
        // The τ edit starts right after the ImageTi label.
        QCOMPARE(form->EditTay()->x(), form->ImageTi()->geometry().right() + 1);
        QCOMPARE(form->PanelSignal()->x(), signal->x());
        QCOMPARE(form->PanelSpectr()->x(), spectr->x());
        QLabel *image = form->Image(1);
        // Family 1's image is centred in the formula panel, within one pixel to allow for odd
        // widths.
        QVERIFY(std::abs(image->x() + image->width() / 2 - form->PanelFormul()->width() / 2) <= 1);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot, with init and
// cleanup around each.
QTEST_MAIN(TLibFormTest)
#include "TLibFormTest.moc"
