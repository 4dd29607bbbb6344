// The engine's settings dialog driven as a user would: the controls it
// shows for the engine's settings, the enabling rule, "По умолчанию",
// "Принять" and "Отмена".
#include "spectral/TSpAnEngine.h"
#include "spectral/TSpAnTurnForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

using namespace orvane;

namespace {

// Runs TurnSpAn and, once its dialog is up, act with it; act must close it.
// Fails (rather than hangs) when no dialog appears or act leaves it open.
struct DialogRun
{
    // The value TurnSpAn returned; it stays false if TurnSpAn was never called.
    bool result = false;
    // Set once a TSpAnTurnForm was found as the active modal widget.
    bool appeared = false;
    // Set when act returned with the dialog still visible; the dialog was then rejected by force.
    bool leftOpen = false;
};

// TurnSpAn blocks in the dialog's own event loop, so the 10 ms poll fires from inside that loop.
// Once the dialog is found, the poll stops and act runs on it. After 300 misses (about 3 s)
// polling stops, and run.appeared stays false.
DialogRun runTurnSpAn(TSpAnEngine &engine, const std::function<void(TSpAnTurnForm &)> &act)
{
    DialogRun run;
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<TSpAnTurnForm *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++tries > 300)
                poll.stop();
            return;
        }
        poll.stop();
        run.appeared = true;
        act(*dialog);
        if (dialog->isVisible()) {
            run.leftOpen = true;
            dialog->reject();
        }
    });
    poll.start(10);
    if (tries <= 300)
        run.result = TurnSpAn(engine);
    return run;
}

// A click on the radio button's indicator.
void clickRadio(QRadioButton *button)
{
    // The click lands 8 pixels from the left edge, at the vertical centre, so it hits the round
    // indicator rather than the caption text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The energy criterion's width of amplitudes A[0 … K−1] worked by hand:
// the first index at which the running energy reaches part of the whole.
double energyWidthByHand(const double *A, int K, long double dW, double part)
{
    // Total energy is the sum of squares in long double. The loop stops one index past the point
    // where the running sum first reaches part × total, hence i − 1. Example with part 0.8: A =
    // {2, 1, 1} gives a total of 6 and a target of 4.8; the sums are 4 then 5, so i = 2 and the
    // width is dW. A = {3, 1} stops at i = 1, giving 0, which is replaced by 0.5.
    long double total = 0;
    for (int i = 0; i < K; ++i)
        total += static_cast<long double>(A[i]) * A[i];
    long double sum = 0;
    int i = 0;
    while (sum < total * part && i < K) {
        sum += static_cast<long double>(A[i]) * A[i];
        ++i;
    }
    const double w = static_cast<double>(dW * (i - 1));
    return w == 0 ? 0.5 : w;
}

} // namespace

class TSpAnTurnFormTest : public QObject
{
    Q_OBJECT

private slots:
    void showingLoadsTheEngineSettings_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("energy");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<bool>("indication");
        QTest::addColumn<QString>("levelItem");
        QTest::addColumn<QString>("energyItem");
        // The items use a comma decimal separator. A value missing from a list shows a
        // neighbouring item: level 0.2 shows "0,3", energy 0.87 shows "0,85", and energy 0.5 shows
        // the first item, "0,8".
        QTest::newRow("defaults: 0.1 is not above 0.1") << 0.1 << 0.99 << 0 << false << "0,1" << "0,99";
        QTest::newRow("level 0.7") << 0.7 << 0.99 << 0 << false << "0,7" << "0,99";
        QTest::newRow("level 0.5 is not above 0.5") << 0.5 << 0.99 << 0 << false << "0,5" << "0,99";
        QTest::newRow("level 0.2 lies between") << 0.2 << 0.99 << 0 << false << "0,3" << "0,99";
        QTest::newRow("level 0.01") << 0.01 << 0.99 << 0 << false << "0,01" << "0,99";
        QTest::newRow("energy 0.99 and the energy criterion") << 0.1 << 0.99 << 1 << false << "0,1" << "0,99";
        QTest::newRow("energy 0.8") << 0.1 << 0.8 << 1 << true << "0,1" << "0,8";
        QTest::newRow("energy 0.87 lies between") << 0.1 << 0.87 << 1 << false << "0,1" << "0,85";
        QTest::newRow("energy 0.5 below the list") << 0.1 << 0.5 << 1 << false << "0,1" << "0,8";
        QTest::newRow("rectangle method") << 0.05 << 0.95 << 2 << true << "0,05" << "0,95";
    }
    void showingLoadsTheEngineSettings()
    {
        QFETCH(double, level);
        QFETCH(double, energy);
        QFETCH(int, criterion);
        QFETCH(bool, indication);
        QFETCH(QString, levelItem);
        QFETCH(QString, energyItem);
        TSpAnEngine engine;
        engine.SetAmplitudeLevel(level);
        engine.SetEnergyPart(energy);
        // Criterion 0 calls no setter and relies on the engine's initial criterion, which the test
        // expects the first radio button to show.
        if (criterion == 1)
            engine.SetEnergyCriterion();
        else if (criterion == 2)
            engine.SetRectangleCriterion();
        engine.SetIndication(indication);

        QString shownLevel, shownEnergy;
        bool radio[3] = {};
        // Starts as the opposite of the expected value, so the comparison fails if act never runs.
        bool checked = !indication;
        const DialogRun run = runTurnSpAn(engine, [&](TSpAnTurnForm &d) {
            shownLevel = d.ComboBox1()->currentText();
            shownEnergy = d.ComboBox2()->currentText();
            radio[0] = d.RadioButton1()->isChecked();
            radio[1] = d.RadioButton2()->isChecked();
            radio[2] = d.RadioButton3()->isChecked();
            checked = d.CheckBox1()->isChecked();
            // "Отмена" must close the dialog and make TurnSpAn return false.
            QTest::mouseClick(d.Button3(), Qt::LeftButton);
        });
        QVERIFY(run.appeared);
        QVERIFY(!run.leftOpen);
        QVERIFY(!run.result);
        QCOMPARE(shownLevel, levelItem);
        QCOMPARE(shownEnergy, energyItem);
        // Exactly one radio button may be checked: the one whose index matches the criterion.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(radio[i], i == criterion);
        QCOMPARE(checked, indication);
    }

    void enablingFollowsTheRadioButtons_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::newRow("amplitude criterion") << 0;
        QTest::newRow("energy criterion") << 1;
        QTest::newRow("rectangle method") << 2;
    }
    void enablingFollowsTheRadioButtons()
    {
        QFETCH(int, clicked);
        TSpAnEngine engine;
        engine.SetRectangleCriterion();
        // Built and shown directly, without TurnSpAn, so the test drives it without a nested event
        // loop. Waiting for exposure makes the clicks reach a mapped window.
        TSpAnTurnForm dialog(engine);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Shown with the rectangle method: neither list can be chosen.
        QVERIFY(!dialog.ComboBox1()->isEnabled());
        QVERIFY(!dialog.Label1()->isEnabled());
        QVERIFY(!dialog.ComboBox2()->isEnabled());
        QVERIFY(!dialog.Label2()->isEnabled());

        QRadioButton *buttons[] = {dialog.RadioButton1(), dialog.RadioButton2(), dialog.RadioButton3()};
        clickRadio(buttons[clicked]);
        QVERIFY(buttons[clicked]->isChecked());
        // Each list follows its label. Only the amplitude button enables the first pair, only the
        // energy button enables the second, and the rectangle method disables both.
        QCOMPARE(dialog.Label1()->isEnabled(), clicked == 0);
        QCOMPARE(dialog.ComboBox1()->isEnabled(), clicked == 0);
        QCOMPARE(dialog.Label2()->isEnabled(), clicked == 1);
        QCOMPARE(dialog.ComboBox2()->isEnabled(), clicked == 1);
        // Nothing reaches the engine before "Принять".
        QCOMPARE(engine.GetCriterion(), 2);
    }

    void defaultsThenCancelLeaveTheEngineUnchanged()
    {
        TSpAnEngine engine;
        engine.SetEnergyCriterion();
        engine.SetEnergyPart(0.85);
        engine.SetAmplitudeLevel(0.3);
        engine.SetIndication(true);
        bool defaultsShown = false;
        const DialogRun run = runTurnSpAn(engine, [&](TSpAnTurnForm &d) {
            QTest::mouseClick(d.Button2(), Qt::LeftButton);
            // "По умолчанию" must reset the controls: the amplitude criterion, "0,1", "0,99",
            // indication unchecked, and only the first list enabled.
            defaultsShown = d.RadioButton1()->isChecked() && d.ComboBox1()->currentText() == "0,1" &&
                            d.ComboBox2()->currentText() == "0,99" && !d.CheckBox1()->isChecked() &&
                            d.ComboBox1()->isEnabled() && !d.ComboBox2()->isEnabled();
            QTest::mouseClick(d.Button3(), Qt::LeftButton);
        });
        QVERIFY(run.appeared);
        QVERIFY(!run.leftOpen);
        QVERIFY(defaultsShown);
        QVERIFY(!run.result);
        // Cancel after the defaults leaves all four engine settings as they were before the dialog
        // opened.
        QCOMPARE(engine.GetCriterion(), 1);
        QCOMPARE(engine.GetEnergyPart(), 0.85);
        QCOMPARE(engine.GetAmplitudeLevel(), 0.3);
        QVERIFY(engine.GetIndication());
    }

    void defaultsThenAcceptRestoreTheStartSettings()
    {
        TSpAnEngine engine;
        engine.SetRectangleCriterion();
        engine.SetEnergyPart(0.8);
        engine.SetAmplitudeLevel(0.7);
        engine.SetIndication(true);
        const DialogRun run = runTurnSpAn(engine, [](TSpAnTurnForm &d) {
            QTest::mouseClick(d.Button2(), Qt::LeftButton);
            QTest::mouseClick(d.Button1(), Qt::LeftButton);
        });
        QVERIFY(run.appeared);
        QVERIFY(!run.leftOpen);
        QVERIFY(run.result);
        // Accepting after the defaults switches the engine to the amplitude criterion with level
        // 0.1 and turns indication off.
        QCOMPARE(engine.GetCriterion(), 0);
        QCOMPARE(engine.GetAmplitudeLevel(), 0.1);
        // The energy fraction belongs to the other criterion and stays.
        QCOMPARE(engine.GetEnergyPart(), 0.8);
        QVERIFY(!engine.GetIndication());
    }

    void acceptingTheEnergyCriterionChangesTheWidthAtTheNextSignal()
    {
        TSpAnEngine engine;
        engine.SetMaxLength(false);
        engine.SetZeroPower(4);
        // A rectangle of 8 samples: a sin(x)/x-like spectrum whose width
        // differs between the criteria.
        std::vector<double> signal(32, 0.0);
        std::fill(signal.begin(), signal.begin() + 8, 1.0);
        engine.Calculate(signal.data(), 32);
        // The width under the engine's initial criterion, kept to show that accepting the energy
        // criterion changes the result.
        const double amplitudeWidth = engine.GetWm();

        const DialogRun run = runTurnSpAn(engine, [](TSpAnTurnForm &d) {
            clickRadio(d.RadioButton2());
            d.ComboBox2()->setFocus();
            // Home selects the list's first item, which captionsAndItems shows to be "0,8".
            QTest::keyClick(d.ComboBox2(), Qt::Key_Home); // "0,8"
            QTest::mouseClick(d.Button1(), Qt::LeftButton);
        });
        QVERIFY(run.appeared);
        QVERIFY(!run.leftOpen);
        QVERIFY(run.result);
        QCOMPARE(engine.GetCriterion(), 1);
        QCOMPARE(engine.GetEnergyPart(), 0.8);

        // The new settings take effect only when the same signal is calculated again.
        engine.Calculate(signal.data(), 32);
        int K = 0;
        const double *A = engine.GetAmplitude(K);
        // The expected width is recomputed from this calculation's own amplitudes, step dW and
        // fraction 0.8.
        const double expected = energyWidthByHand(A, K, engine.GetDW(), 0.8);
        const double wm = engine.GetWm();
        QCOMPARE(wm, expected);
        // Guards against the two criteria giving the same width, which would let the test pass
        // without the setting having any effect.
        QVERIFY(std::fabs(wm - amplitudeWidth) > 1e-6);
    }

    void acceptingTheCheckBoxTurnsTheIndicationOn()
    {
        TSpAnEngine engine;
        const DialogRun run = runTurnSpAn(engine, [](TSpAnTurnForm &d) {
            // Clicked at the indicator in the same way as the radio buttons.
            QTest::mouseClick(d.CheckBox1(), Qt::LeftButton, {}, QPoint(8, d.CheckBox1()->height() / 2));
            clickRadio(d.RadioButton3());
            QTest::mouseClick(d.Button1(), Qt::LeftButton);
        });
        QVERIFY(run.appeared);
        QVERIFY(run.result);
        QVERIFY(engine.GetIndication());
        QCOMPARE(engine.GetCriterion(), 2);
    }

    void captionsAndItems()
    {
        TSpAnEngine engine;
        TSpAnTurnForm dialog(engine);
        QCOMPARE(dialog.windowTitle(), QString("Настройка модуля спектрального анализа"));
        QStringList levels, parts;
        for (int i = 0; i < dialog.ComboBox1()->count(); ++i)
            levels << dialog.ComboBox1()->itemText(i);
        for (int i = 0; i < dialog.ComboBox2()->count(); ++i)
            parts << dialog.ComboBox2()->itemText(i);
        // Levels are listed in descending order and energy fractions in ascending order; the Home
        // key in the width test depends on this order.
        QCOMPARE(levels, QStringList({"0,7", "0,5", "0,3", "0,1", "0,05", "0,01"}));
        QCOMPARE(parts, QStringList({"0,8", "0,85", "0,9", "0,95", "0,99"}));
        QCOMPARE(dialog.CheckBox1()->text(), QString("Включить индикацию хода выполения расчётов"));
        QCOMPARE(dialog.Button1()->text(), QString("Принять"));
        QCOMPARE(dialog.Button2()->text(), QString("По умолчанию"));
        QCOMPARE(dialog.Button3()->text(), QString("Отмена"));
    }
};

// Same test entry point as in the progress-window test.
QTEST_MAIN(TSpAnTurnFormTest)
#include "TSpAnTurnFormTest.moc"
