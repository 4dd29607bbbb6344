// Two roads through the real windows of start-up, as a student takes them:
// a signal drawn with mouse presses and drags, and a table typed key by
// key, each accepted and then followed by a new N, a new M, a new T in the
// other input mode, the other grid anchoring and the other frequency unit.
// After every step the main window's edits, labels and charts are checked
// against an analysis of the same signal driven alongside, and the
// quantities against their defining formulas.
#include "app/TAnalysis.h"
#include "MainWindowFixture.h"
#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "app/TParametersBox.h"
#include "charting/TDiagram.h"
#include "editors/TDiagramEditor.h"
#include "editors/TDiagramFrame.h"
#include "editors/TTabEditorForm.h"
#include "spectral/TSpAnEngine.h"

#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace orvane;

namespace {

const double kPi = 3.14159265358979323846;
const QRgb kBlue = qRgb(0, 0, 255);

// A number as the window shows it: four decimals and a decimal comma.
QString value4(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    return QString(buffer).replace('.', ',');
}

QToolButton *toolButtonOf(QWidget *window, QAction *action)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            return button;
    return nullptr;
}

bool colourNear(const QImage &image, int x, int y, QRgb colour, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour)
                return true;
    return false;
}

// A drag with the left button held, in small steps as a hand makes it.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = QPointF(from) + (QPointF(to) - QPointF(from)) * (double(i) / steps);
        QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// The cell editor of the table while one is open, otherwise the grid.
QWidget *tableKeyTarget(TTabEditorForm *form)
{
    QTableWidget *grid = form->StringGrid1();
    for (QLineEdit *edit : grid->viewport()->findChildren<QLineEdit *>())
        if (edit->isVisible())
            return edit;
    return grid;
}

} // namespace

class TSignalJourneysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TApplicationWindows> windows;
    TOrvaneForm *form = nullptr;
    // The same signal and the same steps, on an analysis of its own.
    struct Shadow
    {
        TSpAnEngine engine;
        TDiagramModel DFs, DFAS, DFPS;
    };
    std::unique_ptr<Shadow> shadowParts;
    std::unique_ptr<TAnalysis> shadow;

    // Types into an edit as a user does: a click into it, everything
    // selected, the new text, Enter.
    void typeInto(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void enterN(const QString &text)
    {
        QCOMPARE(form->EditN()->isReadOnly(), shadow->IsNReadOnly());
        const int before = form->Analysis()->N();
        typeInto(form->EditN(), text);
        if (!shadow->IsNReadOnly())
            shadow->EditNExit(text.toStdString());
        // Taken as typed where N is entered; a table's N is its length.
        QCOMPARE(form->Analysis()->N(), shadow->IsNReadOnly() ? before : text.toInt());
    }
    void enterM(const QString &text)
    {
        typeInto(form->EditM(), text);
        shadow->EditMExit(text.toStdString());
        QCOMPARE(form->Analysis()->M(), text.toInt());
    }
    void enterT(const QString &text)
    {
        QCOMPARE(form->EditT()->isReadOnly(), shadow->IsTReadOnly());
        typeInto(form->EditT(), text);
        if (!shadow->IsTReadOnly())
            shadow->EditTExit(text.toStdString());
        QCOMPARE(form->Analysis()->T(), QString(text).replace(',', '.').toDouble());
    }
    void chooseTEntry()
    {
        form->MenuItem(14)->trigger();
        shadow->SetInputMode(TAnalysis::InputMode::EnterT);
        QVERIFY(!form->EditT()->isReadOnly());
    }
    void anchorToSignalStart()
    {
        form->MenuItem(10)->trigger();
        shadow->SetGridAnchor(TAnalysis::GridAnchor::SignalStart);
        QVERIFY(form->MenuItem(10)->isChecked());
    }
    void chooseCyclicFrequency()
    {
        form->MenuItem(18)->trigger();
        shadow->SetFrequencyUnit(TAnalysis::FrequencyUnit::Cyclic, form->PageControl1()->currentIndex() == 1);
        QVERIFY(form->MenuItem(18)->isChecked());
    }
    void openSpectrumPage()
    {
        QTabBar *tabs = form->PageControl1()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(form->PageControl1()->currentIndex(), 1);
        shadow->FitSpectrumRanges();
    }

    // What the window shows equals what the analysis computes, and the
    // quantities obey their definitions.
    void verifyStep(const char *step)
    {
        const TAnalysis &a = *form->Analysis();
        const TAnalysis &s = *shadow;
        const QString where = QString(" after ") + step;
        QVERIFY2(a.N() == s.N() && a.M() == s.M() && a.T() == s.T(), qPrintable("N, M, T differ" + where));
        QCOMPARE(form->EditN()->text(), QString::fromStdString(s.EditNText()));
        QCOMPARE(form->EditM()->text(), QString::fromStdString(s.EditMText()));
        QCOMPARE(form->EditT()->text(), QString::fromStdString(s.EditTText()));
        const std::pair<int, std::string> labels[] = {{7, s.Label7()}, {12, s.Label12()}, {10, s.Label10()},
                                                      {17, s.Label17()}};
        for (const auto &[number, text] : labels)
            QCOMPARE(form->GroupBox1()->Label(number)->text(), QString::fromStdString(text));
        if (!s.TableSignal()) {
            const std::pair<int, std::string> width[] = {{20, s.Label20()}, {21, s.Label21()}, {22, s.Label22()},
                                                         {23, s.Label23()}, {24, s.Label24()}, {27, s.Label27()}};
            for (const auto &[number, text] : width)
                QCOMPARE(form->GroupBox1()->Label(number)->text(), QString::fromStdString(text));
        }

        // The definitions: fд = 1/T, F = 1/((N + M)·T), the grid's start.
        const double T = s.T();
        const int L = s.N() + s.M();
        QCOMPARE(form->GroupBox1()->Label(7)->text(), "fд = " + value4(1 / T) + " Гц");
        QCOMPARE(form->GroupBox1()->Label(10)->text(), "F = " + value4(1 / (L * T)) + " Гц");
        if (s.GetGridAnchor() == TAnalysis::GridAnchor::SignalStart || s.TableSignal()) {
            QCOMPARE(s.GridStart(), s.TableSignal() ? 0.0 : s.SignalStart());
        } else {
            const double k = s.GridStart() / T;
            QVERIFY2(std::fabs(k - std::round(k)) < 1e-6, qPrintable("grid off the multiples of T" + where));
            QVERIFY(std::fabs(s.GridStart()) <= std::fabs(s.SignalStart()) + 1e-9);
            QVERIFY(std::fabs(s.GridStart() - s.SignalStart()) < T);
        }
        if (!s.TableSignal() && s.GetInputMode() == TAnalysis::InputMode::EnterN) {
            const double k = s.N() < 100 && s.SteepEdges() ? 0.99 : 1.0;
            QVERIFY(std::fabs(T - (s.SignalEnd() - s.SignalStart()) * k / (s.N() - 1)) < 1e-12 * T);
        }
        if (!s.TableSignal() && s.GetInputMode() == TAnalysis::InputMode::EnterT) {
            int below = 0;
            for (double t = s.GridStart(); t < s.SignalEnd(); t += T)
                ++below;
            QCOMPARE(s.N(), below);
        }

        // The signal chart: the samples on the grid, drawn where they are.
        TDiagram *signal = form->DFs()->Diagram();
        const TKeeper &samples = *signal->GetKeeper(1);
        QCOMPARE(samples.GetCount(), L);
        QVERIFY(std::fabs(samples.GetXmin() - s.GridStart()) < 1e-9 * std::max(1.0, std::fabs(T)));
        QVERIFY(std::fabs(samples.GetStep() - T) < 1e-9 * T);
        TKeeper &shown = *signal->GetKeeper(1);
        for (int i = 0; i < L; ++i)
            QCOMPARE(shown.SampleAt(i), s.Samples()[i]);
        if (form->PageControl1()->currentIndex() == 0) {
            for (int i = 0; i < s.N(); i += std::max(1, s.N() / 5)) {
                const double t = s.GridStart() + i * T;
                if (t < signal->GetXmin() || t > signal->GetXmax())
                    continue;
                QVERIFY2(colourNear(signal->Picture(), signal->MathToPhisX(t), signal->MathToPhisY(s.Samples()[i]),
                                    kBlue, 3),
                         qPrintable(QString("no sample mark %1").arg(i) + where));
            }
        }

        // The spectra: the DFT at the spacing F (or 2πF), as computed.
        const bool hertz = s.GetFrequencyUnit() == TAnalysis::FrequencyUnit::Cyclic;
        const double spacing = (hertz ? 1.0 : 2 * kPi) / (L * T);
        for (TDiagramFrame *frame : {form->DFAS(), form->DFPS()}) {
            const TKeeper &dft = *frame->Diagram()->GetKeeper(2);
            QCOMPARE(dft.GetCount(), L);
            QVERIFY2(std::fabs(dft.GetStep() - spacing) < 1e-9 * spacing, qPrintable("DFT spacing" + where));
        }
        TKeeper &amplitude = *form->DFAS()->Diagram()->GetKeeper(2);
        TKeeper &phase = *form->DFPS()->Diagram()->GetKeeper(2);
        // The amplitudes are shown as a density, times T.
        QCOMPARE(amplitude.GetScale(), T);
        for (int i = 0; i < L; ++i) {
            QCOMPARE(amplitude.SampleAt(i), s.DftAmplitude()[i] * T);
            QCOMPARE(phase.SampleAt(i), s.DftPhase()[i] * phase.GetScale());
        }
        for (auto [shownChart, model] : {std::pair<TDiagram *, TDiagramModel *>{signal, &shadowParts->DFs},
                                         {form->DFAS()->Diagram(), &shadowParts->DFAS}}) {
            QCOMPARE(shownChart->GetXmin(), model->GetXmin());
            QCOMPARE(shownChart->GetXmax(), model->GetXmax());
        }
    }

    // The steps that follow any accepted signal.
    // The first failing step ends the journey.
    void followingSteps(const QString &n, const QString &m, const QString &t)
    {
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"a new N", [&] { enterN(n); }},
            {"a new M", [&] { enterM(m); }},
            {"a new T in the T entry mode", [&] { chooseTEntry(); enterT(t); }},
            {"the grid anchored to the signal's start", [&] { anchorToSignalStart(); }},
            {"the cyclic frequency", [&] { chooseCyclicFrequency(); }},
            {"opening the spectrum page", [&] { openSpectrumPage(); }},
        };
        for (const auto &[name, step] : steps) {
            step();
            if (QTest::currentTestFailed())
                return;
            verifyStep(name);
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void init()
    {
        windows = test::StartWindows();
        QVERIFY(windows);
        form = &windows->OrvaneForm();
        shadowParts = std::make_unique<Shadow>();
        shadow = std::make_unique<TAnalysis>(shadowParts->engine, shadowParts->DFs, shadowParts->DFAS,
                                             shadowParts->DFPS);
        shadow->CreateSeries();
    }
    void cleanup()
    {
        shadow.reset();
        shadowParts.reset();
        windows.reset();
        form = nullptr;
    }

    void drawnSignal()
    {
        bool accepted = false;
        ModalDialogDriver<TDiagramEditor> driver(
            [&](TDiagramEditor *editor) {
                TDiagram *d = editor->Diagram();
                const int x0 = d->MathToPhisX(d->GetXmin());
                const QPoint top(x0 + 60, d->MathToPhisY(0.8));
                // A rise by a click, a freehand fall by a drag, a click back to zero.
                QTest::mouseClick(d, Qt::LeftButton, {}, top);
                drag(d, top, QPoint(x0 + 140, d->MathToPhisY(0.3)));
                QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 190, d->MathToPhisY(0.0)));
                int count = 0;
                editor->GetSamples(count);
                accepted = count > 150;
                QTest::mouseClick(toolButtonOf(editor, editor->SpeedButtonInput()), Qt::LeftButton);
            },
            5000, 10000);
        QTest::mouseClick(form->SpeedButton(1), Qt::LeftButton);
        QVERIFY(driver.Seen());
        QVERIFY(!driver.Stuck());
        QVERIFY(accepted);
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Drawn);
        QVERIFY(shadow->AcceptDrawnSignal(windows->DiagramEditor()));
        // The proposal: N = 2·Nmin, T over the support in the N entry mode.
        QCOMPARE(shadow->N(), 2 * shadow->Nmin());
        QCOMPARE(shadow->M(), 0);
        verifyStep("the drawn signal was accepted");

        followingSteps("24", "8", "0,3");
    }

    void typedTable()
    {
        ModalDialogDriver<TTabEditorForm> driver(
            [](TTabEditorForm *table) {
                for (const QChar c : QString("1\n2,5\n3\n1.5\n-0,5\n0,25\n")) {
                    if (c == u'\n')
                        QTest::keyClick(tableKeyTarget(table), Qt::Key_Return);
                    else
                        QTest::keyClick(tableKeyTarget(table), c.toLatin1());
                }
                QTest::mouseClick(toolButtonOf(table, table->SpeedButton1()), Qt::LeftButton);
            },
            5000, 10000);
        QTest::mouseClick(form->SpeedButton(2), Qt::LeftButton);
        QVERIFY(driver.Seen());
        QVERIFY(!driver.Stuck());
        QCOMPARE(form->Analysis()->GetSignalKind(), TAnalysis::SignalKind::Table);
        int count = 0;
        const double *values = windows->TabEditorForm().GetValues(count);
        QCOMPARE(count, 6);
        const double typed[] = {1, 2.5, 3, 1.5, -0.5, 0.25};
        for (int i = 0; i < count; ++i)
            QCOMPARE(values[i], typed[i]);
        QVERIFY(shadow->AcceptTableSignal(windows->TabEditorForm()));
        QCOMPARE(shadow->N(), 6);
        QCOMPARE(shadow->T(), 1.0);
        verifyStep("the typed table was accepted");

        followingSteps("12", "10", "0,5");
    }
};

QTEST_MAIN(TSignalJourneysTest)
#include "TSignalJourneysTest.moc"
