// The timing page driven as a user would: its layout at the first paint,
// "Измерение" filling both curves, the progress shown meanwhile, and the
// signals the main window relies on.
#include "app/TTimingPage.h"
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "spectral/TSpAnForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace orvane;

namespace {

// The engine's window, recording what the page showed at each transform.
class ProbeForm : public TSpAnForm
{
public:
    void ProgressStart(const std::string &label, unsigned steps) override
    {
        TSpAnForm::ProgressStart(label, steps);
        if (page) {
            progressShown.append(page->MeasureProgress()->isVisible());
            progressLabels.append(page->MeasureLabel()->text());
            buttonEnabled.append(page->BitBtn1()->isEnabled());
        }
    }
    TTimingPage *page = nullptr;
    QList<bool> progressShown;
    QStringList progressLabels;
    QList<bool> buttonEnabled;
};

} // namespace

class TTimingPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form = std::make_unique<ProbeForm>();
        page = std::make_unique<TTimingPage>(form->Engine());
        form->page = page.get();
        page->resize(1000, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->FirstPaintLayout();
    }
    void cleanup()
    {
        page.reset();
        form.reset();
    }

    void firstPaintLaysOutTheChartAboveTheGroupBox()
    {
        QGroupBox *box = page->GroupBox2();
        QCOMPARE(box->width(), 998);
        QCOMPARE(box->y(), 600 - box->height() - 5);
        QCOMPARE(page->DFTime()->geometry(), QRect(0, 0, 998, box->y() - 2));
        QCOMPARE(page->ComboBox1()->currentText(), QString("256"));
        TDiagram *d = page->DFTime()->Diagram();
        QCOMPARE(int(d->GetKeeperListLength()), 2);
        QCOMPARE(d->GetKeeper(0)->GetColor(), clNavy);
        QCOMPARE(d->GetKeeper(1)->GetColor(), clRed);
        QCOMPARE(QString::fromStdString(d->GetNameDiagram()), QString("Время выполнения ДПФ и БПФ"));
        QCOMPARE(QString::fromStdString(d->GetNameY()), QString("t, мс"));
        QCOMPARE(QString::fromStdString(d->GetNameX()), QString("n"));
        // The legend squares carry the curves' colours.
        const QImage legend = page->Shape2()->grab().toImage();
        QCOMPARE(legend.pixelColor(legend.width() / 2, legend.height() / 2), QColor(0, 0, 128));
        const QImage legend1 = page->Shape1()->grab().toImage();
        QCOMPARE(legend1.pixelColor(legend1.width() / 2, legend1.height() / 2), QColor(255, 0, 0));
        QVERIFY(!page->Image5()->pixmap().isNull());
        QVERIFY(!page->Image6()->pixmap().isNull());
    }

    void measurementFillsBothCurves()
    {
        QSignalSpy started(page.get(), &TTimingPage::measurementStarted);
        QSignalSpy measured(page.get(), &TTimingPage::measured);
        QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
        QCOMPARE(started.count(), 1);
        QCOMPARE(measured.count(), 1);

        const double *dft = page->DftTimes();
        const double *fft = page->FftTimes();
        for (int n = 0; n < 6; ++n) {
            QVERIFY2(dft[n] > 0, qPrintable(QString("DFT n = %1").arg(n)));
            QVERIFY2(fft[n] > 0, qPrintable(QString("FFT n = %1").arg(n)));
        }

        // Both series run over 0 … 6 with seven points, the chart shows
        // n = 0 … 5 and times from 0 to the larger maximum.
        TDiagram *d = page->DFTime()->Diagram();
        for (unsigned char i = 0; i < 2; ++i) {
            QCOMPARE(d->GetKeeper(i)->GetCount(), 7);
            QCOMPARE(d->GetKeeper(i)->GetXmin(), 0.0);
            QCOMPARE(d->GetKeeper(i)->GetXmax(), 6.0);
        }
        QCOMPARE(d->GetKeeper(0)->ValueAt(3.0), dft[3]);
        QCOMPARE(d->GetKeeper(1)->ValueAt(5.5), fft[5]);
        QCOMPARE(d->GetXmin(), 0.0);
        QCOMPARE(d->GetXmax(), 5.0);
        QCOMPARE(d->GetLimitXmax(), 5.0);
        QCOMPARE(d->GetYmin(), 0.0);
        // The top is the highest time of either curve (usually the direct
        // transform's at n = 5, unless another process delayed an earlier one).
        const double top = std::max(*std::max_element(dft, dft + 7), *std::max_element(fft, fft + 7));
        QCOMPARE(d->GetYmax(), top);

        // The engine ran 256 samples, last of all the fast transform at 2^5.
        QCOMPARE(form->Engine().GetLength(), 8192u);
        QVERIFY(form->Engine().GetFlags() & 0x01);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(page->BitBtn1()->isEnabled());
        QVERIFY(!page->MeasureProgress()->isVisible());
    }

    void theDirectTransformsTimeRisesWithDetail()
    {
        // Other processes may delay any transform, even twice as long on a
        // busy machine: the least of several measurements stands for each
        // point, and the check compares points two steps apart, four times
        // the work, which no such delay can invert.
        double least[6];
        std::fill(std::begin(least), std::end(least), 1e300);
        const auto rising = [&least] {
            for (int n = 2; n < 6; ++n)
                if (!(least[n] > least[n - 2]))
                    return false;
            return true;
        };
        for (int round = 0; round < 5 && (round < 1 || !rising()); ++round) {
            QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
            for (int n = 0; n < 6; ++n)
                least[n] = std::min(least[n], page->DftTimes()[n]);
        }
        for (int n = 2; n < 6; ++n)
            QVERIFY2(least[n] > least[n - 2], qPrintable(QString("DFT n = %1: %2 ms, n = %3: %4 ms")
                                                             .arg(n)
                                                             .arg(least[n])
                                                             .arg(n - 2)
                                                             .arg(least[n - 2])));
    }

    void progressIsShownInTheGroupBoxWhileTheTransformsRun()
    {
        QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
        QCOMPARE(form->progressShown.size(), 12);
        for (int i = 0; i < 12; ++i) {
            QVERIFY(form->progressShown[i]);
            QVERIFY(!form->buttonEnabled[i]);
        }
        QCOMPARE(form->progressLabels.first(), QString("Измерение: ДПФ, n = 0"));
        QCOMPARE(form->progressLabels[7], QString("Измерение: БПФ, n = 1"));
        QCOMPARE(form->progressLabels.last(), QString("Измерение: БПФ, n = 5"));
    }

    void theChosenLengthIsMeasured()
    {
        page->ComboBox1()->setFocus();
        QTest::keyClick(page->ComboBox1(), Qt::Key_Down);
        QCOMPARE(page->ComboBox1()->currentText(), QString("512"));
        QSignalSpy measured(page.get(), &TTimingPage::measured);
        QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
        QCOMPARE(measured.count(), 1);
        QCOMPARE(form->Engine().GetLength(), 512u * 32);
        int K = 0;
        QCOMPARE(form->Engine().GetAmplitude(K)[0], 512.0);
    }

    void measuringTwiceGivesTwoSignalsAndFreshTimes()
    {
        QSignalSpy measured(page.get(), &TTimingPage::measured);
        QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
        const double first = page->DftTimes()[5];
        QTest::mouseClick(page->BitBtn1(), Qt::LeftButton);
        QCOMPARE(measured.count(), 2);
        QVERIFY(page->DftTimes()[5] > 0);
        QVERIFY(first > 0);
    }

private:
    std::unique_ptr<ProbeForm> form;
    std::unique_ptr<TTimingPage> page;
};

QTEST_MAIN(TTimingPageTest)
#include "TTimingPageTest.moc"
