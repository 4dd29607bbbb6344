// The zoom window: it shows the source's series, returns to the range at
// opening, writes the zoomed range back on closing, and never keeps a link
// into the source's list.
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "editors/TDiagramIncrease.h"
#include "support/QtMessageCapture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace orvane;

namespace {

// Only pixels with exactly this value match the red series colour; shades blended at the line's
// edges are not counted.
const QRgb kRed = qRgb(255, 0, 0);

// Scans every pixel of the image, which is fine for small diagram pictures.
int countColour(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// Runs `inside` once the modal zoom window runs, then closes it.
int runEnlarged(TDiagramIncrease &zoom, TDiagram *diagram, const std::function<void()> &inside)
{
    // The zero-delay timer fires only once ShowEnlarged's modal loop processes events. Using zoom
    // as context drops the timer if zoom is destroyed first. If the window is never exposed,
    // inside is skipped but the window still closes, so the test cannot hang.
    QTimer::singleShot(0, &zoom, [&zoom, inside] {
        if (QTest::qWaitForWindowExposed(&zoom))
            inside();
        zoom.SpeedButtonClose()->trigger();
    });
    // Blocks until the window is closed and returns ShowEnlarged's result.
    return zoom.ShowEnlarged(diagram);
}

} // namespace

class TDiagramIncreaseTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        source = std::make_unique<TDiagram>();
        source->resize(400, 250);
        // Two keepers: keeper 1 holds the five values over x from 0 to 4 in red, and keeper 0 is
        // hidden.
        source->NewKeeperList(2);
        source->GetKeeper(1)->SetArray(values, 5, 0, 4);
        source->GetKeeper(1)->SetColor(clRed);
        source->GetKeeper(0)->Hide();
        source->SetNameDiagram("Сигнал");
        source->SetRangeX(-1, 5);
        // The source range [−1, 5] × [−1, 3] is the one the zoom window opens on and returns to.
        source->SetRangeY(-1, 3);
    }
    void cleanup() { source.reset(); }

    void noDiagramShowsNothing()
    {
        TDiagramIncrease zoom;
        // A null source gives 0 and never shows the window.
        QCOMPARE(zoom.ShowEnlarged(nullptr), 0);
        QVERIFY(!zoom.isVisible());
    }

    void showsTheSourcesSeriesAndReturnsHome()
    {
        TDiagramIncrease zoom;
        int listLength = 0, redPixels = 0;
        bool baseHidden = false;
        QString title;
        double zoomedXmax = 0, homeXmax = 0, homeYmin = 0;
        // Everything is read inside the modal window and checked after it closes, so a failed
        // check cannot leave the window open.
        runEnlarged(zoom, source.get(), [&] {
            TDiagram *d = zoom.Diagram1();
            listLength = d->GetKeeperListLength();
            baseHidden = !d->GetKeeper(0)->IsVisible();
            redPixels = countColour(d->Picture(), kRed);
            title = zoom.windowTitle();
            // Triggering the limit button shows the spinners used below.
            zoom.SpeedButtonLimit()->trigger();
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(zoom.UpDown(4)->Button(TUpDown::btPrev), Qt::LeftButton);
            zoomedXmax = d->GetXmax();
            // RetLim returns to the range the window opened with, undoing the three Xmax steps.
            zoom.SpeedButtonRetLim()->trigger();
            homeXmax = d->GetXmax();
            homeYmin = d->GetYmin();
            // This single step takes Xmin from −1 to −0.9, and the window is closed on that range.
            QTest::mouseClick(zoom.UpDown(3)->Button(TUpDown::btNext), Qt::LeftButton);
        });
        // The zoom's own base keeper followed by the source's two.
        QCOMPARE(listLength, 1 + 2);
        QVERIFY(baseHidden);
        QVERIFY(redPixels > 50);
        QCOMPARE(title, QString("Сигнал"));
        QVERIFY(zoomedXmax < 5.0);
        QCOMPARE(homeXmax, 5.0);
        QCOMPARE(homeYmin, -1.0);
        // Closed on [−0.9, 5]: the source keeps the zoomed range.
        QVERIFY(qAbs(source->GetXmin() + 0.9) < 1e-12);
        QCOMPARE(source->GetXmax(), 5.0);
        // After closing, the zoom window keeps only its own keeper.
        QCOMPARE(zoom.Diagram1()->GetKeeperListLength(), 1);
    }

    void rangeBeyondTheSourcesGoesBackWhole()
    {
        TDiagramIncrease zoom;
        // [8, 9] lies outside the source's data, yet it is still written back unchanged.
        runEnlarged(zoom, source.get(), [&] { zoom.Diagram1()->SetRangeX(8, 9); });
        QCOMPARE(source->GetXmin(), 8.0);
        QCOMPARE(source->GetXmax(), 9.0);
    }

    void destroyedZoomWindowNeverReachesIntoTheSource()
    {
        auto zoom = std::make_unique<TDiagramIncrease>();
        runEnlarged(*zoom, source.get(), [] {});
        // After closing, the zoom's base keeper no longer links to any keeper.
        QCOMPARE(zoom->Diagram1()->GetKeeper(0)->GetNext(), nullptr);
        zoom.reset();
        // Destroying the zoom window leaves the source's list and keeper 1's five values
        // unchanged.
        QCOMPARE(source->GetKeeperListLength(), 2);
        QCOMPARE(source->GetKeeper(1)->GetCount(), 5);
        // A zoom window outliving its last source is destroyed safely too.
        auto later = std::make_unique<TDiagramIncrease>();
        runEnlarged(*later, source.get(), [] {});
        // Here the source is destroyed before the zoom window that last showed it.
        source.reset();
        later.reset();
    }

    void heldSpinnerHidesTheSeriesWhenAsked()
    {
        TDiagramIncrease zoom;
        bool enabledWhileHeld = true, enabledAfter = false, enabledHeldNormally = false;
        runEnlarged(zoom, source.get(), [&] {
            zoom.SpeedButtonLimit()->trigger();
            QToolButton *arrow = zoom.UpDown(1)->Button(TUpDown::btNext);
            QTest::mousePress(arrow, Qt::LeftButton);
            // Without SpeedButton1, the line stays enabled while the arrow is held.
            enabledHeldNormally = zoom.Diagram1()->IsLineEnabled();
            QTest::mouseRelease(arrow, Qt::LeftButton);
            // SpeedButton1 asks for the series to be hidden while a spinner arrow is held down.
            zoom.SpeedButton1()->trigger();
            QTest::mousePress(arrow, Qt::LeftButton);
            enabledWhileHeld = zoom.Diagram1()->IsLineEnabled();
            QTest::mouseRelease(arrow, Qt::LeftButton);
            // Releasing the arrow enables the line again.
            enabledAfter = zoom.Diagram1()->IsLineEnabled();
        });
        QVERIFY(enabledHeldNormally);
        QVERIFY(!enabledWhileHeld);
        QVERIFY(enabledAfter);
    }

    void readOutFollowsTheMouse()
    {
        TDiagramIncrease zoom;
        QString inside, outside;
        QString expected;
        bool arrived = false, cleared = false;
        runEnlarged(zoom, source.get(), [&] {
            TDiagram *d = zoom.Diagram1();
            // Centre of the net, where the read-out must show the point's coordinates.
            const QPoint p((d->Get_xb_net() + d->Get_xe_net()) / 2, (d->Get_yb_net() + d->Get_ye_net()) / 2);
            // Two more decimals than each axis precision, commas as decimal separators, and x and
            // y joined by "; " in parentheses.
            expected = "(" + QString::number(d->PhisToMathX(p.x()), 'f', d->GetPrecisionX() + 2).replace('.', ',')
                       + "; " + QString::number(d->PhisToMathY(p.y()), 'f', d->GetPrecisionY() + 2).replace('.', ',')
                       + ")";
            // On a real X server the moves arrive when they arrive.
            QTest::mouseMove(d, p + QPoint(3, 3));
            QTest::mouseMove(d, p);
            // qWaitFor polls for up to 3 s; the value is kept so that a timeout is reported after
            // the window closes.
            arrived = QTest::qWaitFor([&] { return zoom.ReadOut() == expected; }, 3000);
            inside = zoom.ReadOut();
            // (1, 1) lies outside the net, and there the read-out must be empty.
            QTest::mouseMove(d, QPoint(1, 1));
            cleared = QTest::qWaitFor([&] { return zoom.ReadOut().isEmpty(); }, 3000);
            outside = zoom.ReadOut();
        });
        QCOMPARE(inside, expected);
        QVERIFY(arrived);
        QVERIFY(outside.isEmpty());
        QVERIFY(cleared);
    }

    void frameOpensTheZoomWindowOnItsDiagram()
    {
        TDiagramFrame frame;
        frame.resize(400, 250);
        TDiagramIncrease zoom;
        // The frame opens this zoom window from its increase button.
        frame.SetZoomWindow(&zoom);
        frame.Diagram()->SetRangeX(0, 10);
        double opened = 0;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTest::mouseMove(frame.Diagram(), QPoint(203, 102));
        QTest::mouseMove(frame.Diagram(), QPoint(200, 100));
        // The increase button is visible only after the hover has shown the tools.
        QTRY_VERIFY(frame.SpeedButtonIncrease()->isVisible());
        // Armed just before the click: it runs inside the modal window.
        QTimer::singleShot(0, &zoom, [&] {
            opened = zoom.Diagram1()->GetXmax();
            zoom.Diagram1()->SetRangeX(2, 3);
            zoom.close();
        });
        // The click blocks in the modal window until the timer's lambda closes it.
        QTest::mouseClick(frame.SpeedButtonIncrease(), Qt::LeftButton);
        // The window opens on the frame's 0 to 10 range, and on closing it writes [2, 3] back to
        // the frame's diagram.
        QCOMPARE(opened, 10.0);
        QCOMPARE(frame.Diagram()->GetXmin(), 2.0);
        QCOMPARE(frame.Diagram()->GetXmax(), 3.0);
    }

    void saveDataItemSitsInTheFileMenu()
    {
        TDiagramIncrease zoom;
        QMenu *file = nullptr;
        // The menu is found by its title; if several menus share it, the last one found is used.
        for (QMenu *m : zoom.findChildren<QMenu *>())
            if (m->title() == "Файл")
                file = m;
        QVERIFY(file);
        // The save-data item must be the first action in that menu.
        QCOMPARE(file->actions().first(), zoom.SaveDataItem());
        QCOMPARE(zoom.SaveDataItem()->text(), QString("Сохранить данные..."));
    }

    // The series shown in the zoom window over its range, as a .csv file;
    // another extension is corrected with the bitmap save's message.
    void saveDataWritesTheVisibleSeries()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Collects the messages reported during the save, so their count and text can be checked.
        QtMessageCapture messages;
        TDiagramIncrease zoom;
        bool written = false;
        runEnlarged(zoom, source.get(), [&] {
            zoom.Diagram1()->SetRangeX(1, 3);
            // A .txt name is corrected, as the message below shows, and the data is written as
            // .csv.
            written = zoom.SaveDataFile(dir.filePath("chart.txt"));
        });
        QVERIFY(written);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains("Формат файлов .txt не поддерживается.Произведена коррекция."));
        // Nothing is left under the .txt name.
        QVERIFY(!QFile::exists(dir.filePath("chart.txt")));
        QFile file(dir.filePath("chart.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Rows end in CRLF; SkipEmptyParts drops the empty piece after the last one.
        const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // {0, 2, 1, 2.5, 0.5} on [0, 4], shown on [1, 3]: x = 1, 2, 3.
        QCOMPARE(rows.size(), 4);
        // The first row starts with a byte order mark, then the diagram name, then the x and y
        // column headings separated by a semicolon.
        QCOMPARE(rows[0], QString("\uFEFFСигнал: x (1);y (1)"));
        QCOMPARE(rows[1], QString("1;2"));
        QCOMPARE(rows[2], QString("2;1"));
        // 2.5 is written with a decimal comma, like the read-out.
        QCOMPARE(rows[3], QString("3;2,5"));
    }

    void unwritableDataFileIsReported()
    {
        QtMessageCapture messages;
        TDiagramIncrease zoom;
        bool written = true;
        // The folder does not exist, so the save fails, returns false and reports exactly one
        // message.
        runEnlarged(zoom, source.get(), [&] { written = zoom.SaveDataFile("/nonexistent-folder/a.csv"); });
        QVERIFY(!written);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].startsWith("Не удаётся сохранить файл"));
    }

private:
    // Keeper 1's data; the saved file's rows and the red pixels come from these values.
    double values[5] = {0, 2, 1, 2.5, 0.5};
    std::unique_ptr<TDiagram> source;
};

QTEST_MAIN(TDiagramIncreaseTest)
#include "TDiagramIncreaseTest.moc"
