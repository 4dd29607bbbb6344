// Picture helpers and the numeric key filter, driven as a user would.
#include "charting/TDiagram.h"
#include "common/PictureFunctions.h"
#include "common/TNumericKeyFilter.h"

#include "support/QtMessageCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <utility>

using namespace orvane;

namespace {

// Waits for a file dialog to show and acts on it once. A dialog that comes
// after the deadline is still closed (rejected), so that a test fails
// instead of hanging; Handled() tells whether the action ran in time.
class FileDialogDriver
{
public:
    // Polling and the deadline clock start here, so the driver must exist before the call that
    // opens the dialog. That call blocks in the dialog's own event loop, where the 10 ms timer
    // keeps firing and Look() finds the dialog.
    explicit FileDialogDriver(std::function<void(QFileDialog *)> action) : action(std::move(action))
    {
        // The lambda captures this, and the timer is a member, so no poll can outlive the driver.
        QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
        poll.start(10);
        deadline.start();
    }

    bool Handled() const { return handled; }

private:
    // Takes the first visible QFileDialog among the top-level windows. A hidden one is passed
    // over, so nothing is done to a dialog that is not yet on screen.
    void Look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopping the poll first makes the action run at most once, even if the action itself
            // spins the event loop.
            poll.stop();
            // The 5000 ms count from construction, not from when the dialog appears. handled is
            // set only on this branch, and it is what Handled() reports.
            if (deadline.elapsed() < kTimeoutMs) {
                handled = true;
                action(dialog);
            } else {
                // A late dialog is rejected so the blocked call returns and the test fails on
                // Handled() instead of hanging.
                dialog->reject();
            }
            return;
        }
    }

    static constexpr qint64 kTimeoutMs = 5000;
    std::function<void(QFileDialog *)> action;
    QTimer poll;
    QElapsedTimer deadline;
    bool handled = false;
};

} // namespace

class PictureFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the name passed in, the name expected back and the one message expected; an
    // empty message means none. The extension check ignores case, and the message quotes the given
    // path and then the extension in lower case.
    void bmpNameCorrection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("message");
        QTest::newRow("bmp kept") << "/d/plot.bmp" << "/d/plot.bmp" << "";
        QTest::newRow("upper-case BMP kept") << "/d/plot.BMP" << "/d/plot.BMP" << "";
        QTest::newRow("JPG corrected") << "/d/plot.JPG" << "/d/plot.bmp"
                                       << "/d/plot.JPG:\nФормат файлов .jpg не поддерживается.Произведена коррекция.";
        // Without an extension the message shows an empty extension, hence the two spaces, and
        // ".bmp" is appended.
        QTest::newRow("no extension") << "/d/plot" << "/d/plot.bmp"
                                      << "/d/plot:\nФормат файлов  не поддерживается.Произведена коррекция.";
        // The point in the folder "d.v1" is not read as an extension: only the file name's own
        // extension counts.
        QTest::newRow("point in a folder only") << "/d.v1/plot" << "/d.v1/plot.bmp"
                                                << "/d.v1/plot:\nФормат файлов  не поддерживается.Произведена коррекция.";
    }

    void bmpNameCorrection()
    {
        QFETCH(QString, name);
        QFETCH(QString, corrected);
        QFETCH(QString, message);
        QtMessageCapture capture;
        QCOMPARE(CorrectBmpName(name), corrected);
        // An empty message column means no message at all, not one empty message.
        QCOMPARE(capture.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Traced: '1' is taken, the first '.' is taken and shown as ',', the second '.' is refused,
    // '2' and '5' are taken, '-' and 'e' are refused, ',' is refused because a separator is
    // already there, and '7' is taken, giving "1,257". Editing keys still pass the filter.
    void decimalFieldTakesEitherSeparatorOnce()
    {
        QLineEdit edit;
        TNumericKeyFilter::Install(&edit, TNumericKeyFilter::Decimal);
        QTest::keyClicks(&edit, "1.2.5-e,7");
        QCOMPARE(edit.text(), QString("1,257"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("1,25"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString(",25"));
    }

    // Separators, the space and the letter are all dropped: "12.3,4 x5" gives "12345".
    void digitFieldTakesDigitsOnly()
    {
        QLineEdit edit;
        TNumericKeyFilter::Install(&edit, TNumericKeyFilter::Digits);
        QTest::keyClicks(&edit, "12.3,4 x5");
        QCOMPARE(edit.text(), QString("12345"));
    }

    void editIsPlacedBesideTheImage()
    {
        QWidget form;
        QLabel image(&form);
        QLineEdit edit(&form);
        image.setGeometry(10, 20, 100, 41);
        edit.resize(60, 21);
        PlaceEditBesideImage(&image, &edit);
        // x = 10 + 100, the image's right edge; y = 20 + 10 + 1, where 10 is half the height
        // difference (41 − 21) / 2 between image and edit.
        QCOMPARE(edit.pos(), QPoint(110, 20 + 10 + 1));
    }

    void formRectGoesToTheClipboard()
    {
        QWidget form;
        form.resize(200, 100);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(10, 200, 30));
        form.setPalette(palette);
        // Without auto-fill the palette's Window colour would not be painted, and the copied pixel
        // would not show it.
        form.setAutoFillBackground(true);
        CopyFormRectToClipboard(&form, 0, 0, 120, 80);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(120, 80));
        QCOMPARE(copied.pixel(60, 40), qRgb(10, 200, 30));
    }

    // The save dialog of a chart: cancelled it writes nothing where it
    // would have saved; confirmed with a typed name it writes the corrected
    // file. The dialog starts in the working folder, made a fresh one here.
    void saveDialogCancelledAndConfirmed()
    {
        QTemporaryDir dir;
        // The dialog opens in the working folder, so that folder is switched to the empty
        // temporary one and set back after the second save.
        const QString previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QtMessageCapture capture;
        TDiagram diagram;
        diagram.resize(200, 150);

        QString proposed;
        // The driver is made before SaveBmpFile because that call blocks while the dialog is open;
        // it records the name the dialog proposes, then cancels.
        FileDialogDriver cancel([&proposed](QFileDialog *dialog) {
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        diagram.SaveBmpFile();
        QVERIFY2(cancel.Handled(), "no file dialog appeared");
        QCOMPARE(QFileInfo(proposed).fileName(), QString("Диаграмма.bmp"));
        // Both paths go through QFileInfo so that they are compared in the same absolute form.
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        QVERIFY(!QFileInfo::exists(proposed));
        // The folder stays empty: cancelling writes no file under any name.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(capture.messages.isEmpty());

        // The name is typed as a user would, in the folder the dialog shows:
        // selecting a path elsewhere races with the dialog's folder loading.
        const QString typed = dir.filePath("mine.png");
        FileDialogDriver confirm([typed](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(typed);
            static_cast<QDialog *>(dialog)->accept();
        });
        diagram.SaveBmpFile();
        QDir::setCurrent(previousFolder);
        QVERIFY2(confirm.Handled(), "no file dialog appeared");
        // The typed "mine.png" is written as "mine.bmp", and that correction raises the one
        // message counted below.
        QVERIFY(QFileInfo::exists(dir.filePath("mine.bmp")));
        QCOMPARE(capture.messages.size(), 1);
    }
};

QTEST_MAIN(PictureFunctionsTest)
#include "PictureFunctionsTest.moc"
