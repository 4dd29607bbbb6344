// The engine's progress window: shown around the transform with indication
// on, with the transform's label and a full bar, closed afterwards, and the
// same result as a calculation without it.
#include "spectral/TSpAnForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace orvane;

namespace {

// Records what the window looked like at the transform's first step.
class ProbeForm : public TSpAnForm
{
public:
    // Counts every call, but only the first one (steps is 0 before the post-increment) records the
    // window's state, so the recorded values show the form as it was while the calculation was
    // already in progress.
    void ProgressStep() override
    {
        if (steps++ == 0) {
            visibleDuring = isVisible();
            // The form counts as modal only when Qt reports it as the active modal widget, which
            // is more than it merely being visible.
            modalDuring = QApplication::activeModalWidget() == this;
            labelDuring = Label1()->text();
            const QCursor *cursor = QApplication::overrideCursor();
            // An override cursor must exist and be the wait cursor; a null cursor, with no
            // override set, counts as no hourglass.
            hourglassDuring = cursor && cursor->shape() == Qt::WaitCursor;
        }
        // The base step must still run: without it the bar would not reach the value compared with
        // its maximum below.
        TSpAnForm::ProgressStep();
    }
    int steps = 0;
    bool visibleDuring = false;
    bool modalDuring = false;
    bool hourglassDuring = false;
    QString labelDuring;
};

// Gives a fixed input of count samples: a decaying cosine plus 0.25 on every third sample (i = 0,
// 3, 6, …), so both engines get the same data.
std::vector<double> testSignal(int count)
{
    std::vector<double> s(count);
    for (int i = 0; i < count; ++i)
        s[i] = std::exp(-0.1 * i) * std::cos(0.7 * i) + (i % 3 == 0 ? 0.25 : 0.0);
    return s;
}

// Both engines in a test get identical settings, so any difference in their results can only come
// from the indication.
void configure(TSpAnEngine &engine, bool fft, unsigned power)
{
    engine.SetFFT(fft);
    engine.SetMaxLength(false);
    engine.SetZeroPower(power);
    engine.SetWmax(3.14159265358979323846);
}

} // namespace

class TSpAnFormTest : public QObject
{
    Q_OBJECT

private slots:
    void calculationWithIndication_data()
    {
        QTest::addColumn<bool>("fft");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("power");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("steps");
        // For the fast rows the step count is the base-2 logarithm of the labelled size (2048 →
        // 11, 128 → 7). For the direct rows it equals the labelled size (32 → 32, 512 → 512).
        QTest::newRow("fast, 64 samples padded to 2048") << true << 64 << 5 << "БПФ 2048 точек..." << 11;
        QTest::newRow("fast, 100 samples padded to 128") << true << 100 << 0 << "БПФ 128 точек..." << 7;
        QTest::newRow("direct, 16 samples padded to 64") << false << 16 << 2 << "ДПФ 32 точек..." << 32;
        QTest::newRow("direct, 30 samples padded to 1024") << false << 30 << 5 << "ДПФ 512 точек..." << 512;
    }
    void calculationWithIndication()
    {
        QFETCH(bool, fft);
        QFETCH(int, count);
        QFETCH(int, power);
        QFETCH(QString, label);
        QFETCH(int, steps);
        const std::vector<double> signal = testSignal(count);

        // The reference engine has no indication, so its results are the ones the indicated run
        // must reproduce.
        TSpAnEngine plain;
        configure(plain, fft, static_cast<unsigned>(power));
        plain.Calculate(signal.data(), static_cast<unsigned>(count));

        ProbeForm form;
        TSpAnEngine &engine = form.Engine();
        configure(engine, fft, static_cast<unsigned>(power));
        // With indication on, Calculate is expected to show the form modally and report a step to
        // ProgressStep for each stage of the transform.
        engine.SetIndication(true);
        // A window that never closes would hang the calculation: end it
        // after a while and fail instead.
        bool stuck = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The form is the connection's context, and done(Rejected) closes the modal window so that
        // Calculate can return. The stuck flag then turns the hang into a failure.
        QObject::connect(&watchdog, &QTimer::timeout, &form, [&] {
            stuck = true;
            form.done(QDialog::Rejected);
        });
        watchdog.start(20000);
        engine.Calculate(signal.data(), static_cast<unsigned>(count));
        // Stopped so that it cannot fire later, during another test.
        watchdog.stop();

        QVERIFY(!stuck);
        QVERIFY(form.visibleDuring);
        QVERIFY(form.modalDuring);
        QVERIFY(form.hourglassDuring);
        QCOMPARE(form.labelDuring, label);
        // All three must agree: each step was reported, the bar's range was set to the step count,
        // and the bar ended full.
        QCOMPARE(form.steps, steps);
        QCOMPARE(form.ProgressBar1()->maximum(), steps);
        QCOMPARE(form.ProgressBar1()->value(), steps);
        // After the calculation the window must be hidden again and the override cursor stack
        // empty.
        QVERIFY(!form.isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // GetAmplitude and GetPhase return arrays and give their length through k.
        int k1 = 0, k2 = 0;
        const double *a1 = plain.GetAmplitude(k1);
        const double *a2 = engine.GetAmplitude(k2);
        const double *p1 = plain.GetPhase(k1);
        const double *p2 = engine.GetPhase(k2);
        QCOMPARE(k2, k1);
        // The fast transform is compared over GetLength() + 1 points, the direct one over the full
        // reported length.
        const int points = fft ? static_cast<int>(engine.GetLength()) + 1 : k1;
        for (int i = 0; i < points; ++i) {
            // QCOMPARE on doubles is a fuzzy comparison, so the results must agree to within
            // rounding.
            QCOMPARE(a2[i], a1[i]);
            QCOMPARE(p2[i], p1[i]);
        }
    }

    void withoutIndicationNothingIsShown()
    {
        ProbeForm form;
        TSpAnEngine &engine = form.Engine();
        configure(engine, true, 3);
        const std::vector<double> signal = testSignal(40);
        engine.Calculate(signal.data(), 40);
        // The steps are not reported and the window never appears.
        QCOMPARE(form.steps, 0);
        QVERIFY(!form.visibleDuring);
        QVERIFY(!form.isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The signal is summed in long double so that rounding in the reference sum stays well
        // below the 1e-12 tolerance.
        long double sum = 0;
        for (double v : signal)
            sum += v;
        int k = 0;
        // The first amplitude is expected to equal the absolute sum of the samples.
        QVERIFY(std::fabs(engine.GetAmplitude(k)[0] - static_cast<double>(std::fabs(sum))) < 1e-12);
    }

    void windowCaptionAndFirstLabel()
    {
        TSpAnForm form;
        QCOMPARE(form.windowTitle(), QString("Модуль спектрального анализа"));
        QCOMPARE(form.Label1()->text(), QString("Инициализация..."));
    }

    // The counters are reset each round, so every round must show the window again and report its
    // own 5 steps. This means a hidden form can be shown again for the next calculation.
    void repeatedCalculationsShowTheWindowEachTime()
    {
        ProbeForm form;
        TSpAnEngine &engine = form.Engine();
        configure(engine, true, 1);
        engine.SetIndication(true);
        const std::vector<double> signal = testSignal(16);
        for (int round = 0; round < 3; ++round) {
            form.steps = 0;
            form.visibleDuring = false;
            engine.Calculate(signal.data(), 16);
            QVERIFY(form.visibleDuring);
            QCOMPARE(form.steps, 5);
            QVERIFY(!form.isVisible());
        }
    }
};

QTEST_MAIN(TSpAnFormTest)
#include "TSpAnFormTest.moc"
