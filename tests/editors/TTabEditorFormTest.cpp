// The table editor driven as a user drives it: keys typed one by one into
// the cell editor, clicks on cells, the commands, the files and closing.
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "editors/TTabEditorForm.h"
#include "support/QtMessageCapture.h"

#include <QAction>
#include <QFrame>
#include <QPointer>
#include <QToolBar>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace orvane;

namespace {

// 1.0 and −2.5 little-endian, then four bytes of an incomplete value.
QByteArray twentyBytes()
{
    const unsigned char bytes[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0, 1, 2, 3, 4};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray bytes;
    for (double v : values) {
        unsigned char raw[8];
        std::memcpy(raw, &v, 8); // the build machines are little-endian
        bytes.append(reinterpret_cast<const char *>(raw), 8);
    }
    return bytes;
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    // Returns true only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    // An unreadable file gives an empty array, which then fails the comparison in the test rather
    // than in this helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TTabEditorFormTest : public QObject
{
    Q_OBJECT

private:
    // A fresh form for each test, made in init() and destroyed in cleanup().
    std::unique_ptr<TTabEditorForm> form;

    QTableWidget *grid() const { return form->StringGrid1(); }

    // The widget that receives typed keys: the open cell editor, else the grid.
    QWidget *keyTarget() const
    {
        for (QLineEdit *edit : grid()->viewport()->findChildren<QLineEdit *>())
            if (edit->isVisible())
                return edit;
        return grid();
    }

    // Types text key by key; '\n' is Enter, '^' the Up key.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(keyTarget(), Qt::Key_Return);
            else if (c == u'^')
                QTest::keyClick(keyTarget(), Qt::Key_Up);
            else
                QTest::keyClick(keyTarget(), c.toLatin1());
        }
    }

    // Converts the current grid position into a value index through the form's own mapping, so the
    // tests can use indices 0 to 499 instead of rows and columns.
    int currentIndex() const { return TTabEditorForm::CellIndex(grid()->currentRow(), grid()->currentColumn()); }

    void clickCell(int row, int column)
    {
        const QRect r = grid()->visualRect(grid()->model()->index(row, column));
        // QVERIFY inside a helper returns only from the helper; the failure is still recorded for
        // the running test.
        QVERIFY(r.isValid());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The form maps index k to its row and column, so the click lands on the value cell rather
    // than on its label.
    void clickValueCell(int k) { clickCell(TTabEditorForm::CellRow(k), TTabEditorForm::CellColumn(k)); }

    void showForm()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Sets cells 0 to count-1 to their own index as text through SetCellText, without typing any
    // keys.
    void fill(int count)
    {
        for (int k = 0; k < count; ++k)
            form->SetCellText(k, QString::number(k));
    }


    // Answers the file dialogs that open one after another by typing the
    // given names into them; records the name each one offered.
    struct DialogAnswers {
        // The names to type into successive dialogs, in order; rounds counts the dialogs answered
        // so far.
        QStringList names;
        // The name each dialog had selected when it appeared, one entry per answered dialog.
        QStringList offered;
        int rounds = 0;
        QObject context; // the timers die with it
        // The dialog answered last. The retry skips it while it is still closing, so no dialog is
        // answered twice.
        QPointer<QFileDialog> answered;
        std::function<void()> answer;
    };
    // The answering runs on timers because trigger() blocks inside the modal dialog's own event
    // loop. The lambda holds a reference to the DialogAnswers, which lives in the test until
    // trigger() has returned.
    void answerFileDialogs(DialogAnswers &a)
    {
        a.answer = [&a] {
            // Polls every 20 ms until a visible file dialog, other than the one answered last, is
            // the active modal widget.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == a.answered || !dialog->isVisible()) {
                QTimer::singleShot(20, &a.context, a.answer);
                return;
            }
            a.answered = dialog;
            // The offered name is recorded before the new name is typed, so offered[i] shows what
            // the form proposed in round i.
            a.offered << dialog->selectedFiles().value(0);
            // Typed as a user types it: selectFile() of another folder races
            // with the dialog's own folder loading.
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(a.names[a.rounds++]);
            static_cast<QDialog *>(dialog)->accept();
            // Schedules another round only while names remain; a dialog opened after the last name
            // is left to the ten-second guard.
            if (a.rounds < a.names.size())
                QTimer::singleShot(20, &a.context, a.answer);
        };
        QTimer::singleShot(20, &a.context, a.answer);
        // Guard: after ten seconds, any modal widget still open is closed, so a dialog that was
        // never answered cannot hang the test.
        QTimer::singleShot(10000, &a.context, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
    }

private slots:
    void init()
    {
        // Key clicks and cell rectangles need an exposed window, so each test starts from a newly
        // built form that is already on screen.
        form = std::make_unique<TTabEditorForm>();
        showForm();
    }
    void cleanup() { form.reset(); }

    void opensOnTheFirstCellWithItsEditor()
    {
        QCOMPARE(form->windowTitle(), QString("Редактор таблиц"));
        QCOMPARE(form->PageControl1()->currentIndex(), 0);
        QCOMPARE(currentIndex(), 0);
        QVERIFY(qobject_cast<QLineEdit *>(keyTarget()));
        // Labels s(i) stand above their values, ten per row, so label row 98, column 9 holds
        // s(499), the last of the 500 cells.
        QCOMPARE(grid()->item(0, 0)->text(), QString("s(0)"));
        QCOMPARE(grid()->item(98, 9)->text(), QString("s(499)"));
        QCOMPARE(form->DF()->Diagram()->GetNameY(), std::string("s(n)"));
        QCOMPARE(form->SpeedButton5()->toolTip(), QString("Открыть"));
        QCOMPARE(form->SpeedButton5()->text(), QString("Открыть..."));
        QCOMPARE(form->SpeedButton8()->toolTip(), QString("Закрыть"));
        QCOMPARE(form->SpeedButton8()->text(), QString("Отменить последнее редактирование и закрыть окно"));
        // The starting states: N16 checked rather than N17, and N19 and Enter1 both checked. Other
        // tests toggle these and rely on these defaults.
        QVERIFY(form->N16()->isChecked() && !form->N17()->isChecked());
        QVERIFY(form->N19()->isChecked() && form->Enter1()->isChecked());
    }

    void typedKeysLeaveText_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Each row types its keys one by one and expects the resulting cell text. Refused keys
        // leave no trace, e.g. "1,5.2,3" keeps only the first separator and gives "1,523".
        QTest::newRow("minus, 1, 2") << "-12" << "-12";
        QTest::newRow("1 then minus") << "1-" << "1";
        QTest::newRow("point becomes comma") << "1.5" << "1,5";
        QTest::newRow("second separator refused") << "1,5.2,3" << "1,523";
        // A cell takes eight characters at most, with minus and comma counted, as "-1,23456" in
        // the next row shows.
        QTest::newRow("ninth character refused") << "123456789" << "12345678";
        QTest::newRow("eight with comma and minus") << "-1,23456" << "-1,23456";
        QTest::newRow("second minus refused") << "--7" << "-7";
        QTest::newRow("letters and blanks refused") << "a1 b+2e" << "12";
    }
    void typedKeysLeaveText()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        type(keys);
        // The stored cell text and the text of the open editor must agree.
        QCOMPARE(form->CellText(0), text);
        QCOMPARE(qobject_cast<QLineEdit *>(keyTarget())->text(), text);
    }

    void nothingIsTypedInFrontOfAMinus()
    {
        type("-5");
        // Home moves the cursor in front of the minus, and the 1 typed there is refused.
        QTest::keyClick(keyTarget(), Qt::Key_Home);
        type("1");
        QCOMPARE(form->CellText(0), QString("-5"));
    }

    void enterMovesOnAndFillsAnEmptyCellWithZero()
    {
        // 5 and Enter move on to cell 1. Enter on the empty cell 1 writes 0 and moves on. 7 and
        // Enter fill cell 2 and leave cell 3 current.
        type("5\n\n7\n");
        QCOMPARE(form->CellText(0), QString("5"));
        QCOMPARE(form->CellText(1), QString("0"));
        QCOMPARE(form->CellText(2), QString("7"));
        QCOMPARE(currentIndex(), 3);

        // Towards a filled cell Enter stays put.
        clickValueCell(0);
        type("\n");
        QCOMPARE(currentIndex(), 0);

        // With Enter1 unchecked, Enter on the empty cell 3 neither writes 0 nor moves.
        form->Enter1()->trigger();
        QVERIFY(!form->Enter1()->isChecked());
        clickValueCell(3);
        type("\n");
        QCOMPARE(currentIndex(), 3);
        QCOMPARE(form->CellText(3), QString());
    }

    void collectFillsTheGapsAndCountsUpToTheLastValue()
    {
        form->SetCellText(0, "1,5");
        form->SetCellText(1, "-2");
        form->SetCellText(5, "4");
        // Cells 0, 1 and 5 are filled. Collect writes 0 into the gaps 2 to 4 and counts up to the
        // last filled cell: 5 + 1 = 6. Cell 6 stays empty.
        form->Collect();
        QCOMPARE(form->UsedCount(), 6);
        for (int k : {2, 3, 4})
            QCOMPARE(form->CellText(k), QString("0"));
        QCOMPARE(form->CellText(6), QString());
        const double expected[] = {1.5, -2, 0, 0, 0, 4};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(form->Values()[k], expected[k]);
    }

    void collectOfAnEmptyTable()
    {
        // With nothing filled, the table still counts one value: a 0 written into cell 0.
        form->Collect();
        QCOMPARE(form->UsedCount(), 1);
        QCOMPARE(form->CellText(0), QString("0"));
        QCOMPARE(form->Values()[0], 0.0);
    }

    void sequentialInputReachesOneCellPastTheLastFilled()
    {
        // Cells 0 to 2 are filled, so with N19 checked cell 3 is as far as the selection may go.
        // Clicks further on and the Right key leave it at 3.
        fill(3);
        clickValueCell(3);
        QCOMPARE(currentIndex(), 3);
        clickValueCell(4);
        QCOMPARE(currentIndex(), 3);
        clickValueCell(12);
        QCOMPARE(currentIndex(), 3);
        QTest::keyClick(keyTarget(), Qt::Key_Right);
        QCOMPARE(currentIndex(), 3);

        form->N19()->trigger(); // off: any cell
        clickValueCell(12);
        QCOMPARE(currentIndex(), 12);
        // Checking N19 again moves the selection back from 12 to the last filled cell, 2.
        form->N19()->trigger(); // on again: back to the last filled cell
        QCOMPARE(currentIndex(), 2);
    }

    void aLabelClickSelectsTheValueBelowOrAfterUpAbove()
    {
        // With N19 off, any cell may be clicked. A click on the label in row 2 selects the value
        // below it in row 3 and clears Upward.
        form->N19()->trigger();
        clickCell(2, 3);
        QCOMPARE(grid()->currentRow(), 3);
        QCOMPARE(grid()->currentColumn(), 3);
        QVERIFY(!form->Upward());

        type("^"); // from row 3 to row 1, over the label row
        QCOMPARE(grid()->currentRow(), 1);
        QVERIFY(form->Upward());
        // A label click right after an Up step selects the value above the label instead: label
        // row 4 gives value row 3, and Upward is cleared again.
        clickCell(4, 5);
        QCOMPARE(grid()->currentRow(), 3);
        QCOMPARE(grid()->currentColumn(), 5);
        QVERIFY(!form->Upward());

        clickCell(0, 6); // nothing above the first label row
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(grid()->currentColumn(), 6);
    }

    void theWheelMovesOneValueRow()
    {
        form->N19()->trigger();
        // One wheel notch of 120 moves one value row, ten cells, upward: index 24 becomes 14 and
        // Upward is set.
        clickValueCell(24);
        const QPoint centre = grid()->viewport()->rect().center();
        QWheelEvent up(centre, grid()->viewport()->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &up);
        QCOMPARE(currentIndex(), 14);
        QVERIFY(form->Upward());
        type("7"); // any key but Up ends the upward run
        QVERIFY(!form->Upward());
        // Up from 14 moves one more value row up, to 4.
        type("^");
        QVERIFY(form->Upward());
        QCOMPARE(currentIndex(), 4);
        // -240 is two notches down, two value rows: 4 becomes 24, and moving down clears Upward.
        QWheelEvent down(centre, grid()->viewport()->mapToGlobal(centre), {}, QPoint(0, -240), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &down);
        QCOMPARE(currentIndex(), 24);
        QVERIFY(!form->Upward());
    }

    void insertAtTheFirstCellOfAFullTableDropsTheLast()
    {
        // In a full table, insert at cell 0 empties that cell and shifts every value on by one;
        // the value 499 in the last cell drops out.
        fill(500);
        clickValueCell(0);
        form->SpeedButton3()->trigger();
        QCOMPARE(form->CellText(0), QString());
        for (int k = 1; k < 500; ++k)
            QCOMPARE(form->CellText(k), QString::number(k - 1));
    }

    void insertAndDeleteInTheMiddle()
    {
        fill(5);
        clickValueCell(2);
        // Insert at cell 2 leaves that cell empty and shifts 2 to 4 on by one, so the values end
        // at cell 5 and cell 6 is still empty.
        form->SpeedButton3()->trigger();
        const QStringList inserted = {"0", "1", "", "2", "3", "4", ""};
        for (int k = 0; k < inserted.size(); ++k)
            QCOMPARE(form->CellText(k), inserted[k]);

        clickValueCell(1);
        // Delete at cell 1 removes the "1" and shifts the cells after it back by one.
        form->SpeedButton4()->trigger();
        // Delete gathers first, so the inserted gap became "0".
        const QStringList deleted = {"0", "0", "2", "3", "4", "", ""};
        for (int k = 0; k < deleted.size(); ++k)
            QCOMPARE(form->CellText(k), deleted[k]);
    }

    void deleteInAFullTableEmptiesTheLastCell()
    {
        fill(500);
        form->N19()->trigger();
        clickValueCell(497);
        // Delete at 497 moves 498 and 499 back one cell and leaves cell 499 empty.
        form->SpeedButton4()->trigger();
        QCOMPARE(form->CellText(496), QString("496"));
        QCOMPARE(form->CellText(497), QString("498"));
        QCOMPARE(form->CellText(498), QString("499"));
        QCOMPARE(form->CellText(499), QString());
    }

    void newTableEmptiesEveryCell()
    {
        fill(30);
        form->N19()->trigger();
        clickValueCell(25);
        // New (SpeedButton2) empties every cell, makes cell 0 current and leaves N19 unchecked.
        form->SpeedButton2()->trigger();
        for (int k = 0; k < 30; ++k)
            QCOMPARE(form->CellText(k), QString());
        QCOMPARE(currentIndex(), 0);
        QVERIFY(!form->N19()->isChecked());
    }

    void framemodeClosesTheEditorAndTypingOpensIt()
    {
        // N17 closes the cell editor; QTRY_VERIFY polls until the editor is gone.
        form->N17()->trigger();
        QVERIFY(form->N17()->isChecked() && !form->N16()->isChecked());
        QTRY_VERIFY(!qobject_cast<QLineEdit *>(keyTarget()));
        // A digit typed while the editor is closed opens it with that digit, and later keys
        // continue the text: 4 then 2 give 42.
        type("4");
        QVERIFY(qobject_cast<QLineEdit *>(keyTarget()));
        type("2\n");
        QCOMPARE(form->CellText(0), QString("42"));
        QCOMPARE(currentIndex(), 1);
        form->N16()->trigger();
        QVERIFY(qobject_cast<QLineEdit *>(keyTarget()));
    }

    void plotHoldsZero_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<double>("ymax");
        QTest::addColumn<double>("xmax");
        // The plotted x range starts at 0, and the y range always includes zero: 5 and 6 give 0 to
        // 6. With several values, xmax is the last index, e.g. 1 for two values.
        QTest::newRow("both signs") << "3\n-1\n2" << -1.0 << 3.0 << 2.0;
        QTest::newRow("positive") << "5\n6" << 0.0 << 6.0 << 1.0;
        QTest::newRow("negative") << "-5\n-6" << -6.0 << 0.0 << 1.0;
        // As the row name says, the single value 2 is drawn as the three points 2, 0, 0, so xmax
        // is 2.
        QTest::newRow("single value is value, 0, 0") << "2" << 0.0 << 2.0 << 2.0;
    }
    void plotHoldsZero()
    {
        QFETCH(QString, keys);
        QFETCH(double, ymin);
        QFETCH(double, ymax);
        QFETCH(double, xmax);
        type(keys);
        // Page 1 holds the plot; the checks read its diagram after switching to it.
        form->PageControl1()->setCurrentIndex(1);
        TDiagram *diagram = form->DF()->Diagram();
        QCOMPARE(diagram->GetYmin(), ymin);
        QCOMPARE(diagram->GetYmax(), ymax);
        QCOMPARE(diagram->GetXmin(), 0.0);
        QCOMPARE(diagram->GetXmax(), xmax);
        QCOMPARE(diagram->GetKeeper(0)->GetXmax(), xmax);
    }

    void labelCellsArePaintedInTheMenuColour()
    {
        const QImage image = grid()->viewport()->grab().toImage();
        // Pixels are read 3 px inside the top-right corner of each cell, clear of the grid lines.
        // Label cells match the palette's window colour; value cells do not.
        const QRect label = grid()->visualRect(grid()->model()->index(0, 4));
        const QColor menu = grid()->palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(label.right() - 3, label.top() + 3), menu);
        const QRect value = grid()->visualRect(grid()->model()->index(3, 4));
        QVERIFY(image.pixelColor(value.right() - 3, value.top() + 3) != menu);
    }

    void openReadsWholeValuesAndIgnoresAnIncompleteOne()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("two.tbl");
        // Twenty bytes: two whole values and four bytes left over.
        QVERIFY(writeFile(name, twentyBytes()));
        QtMessageCapture capture;
        QVERIFY(form->OpenTableFile(name));
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(form->CellText(0), QString("1"));
        QCOMPARE(form->CellText(1), QString("-2,5"));
        QCOMPARE(form->CellText(2), QString());
        // A short text gets no tooltip; in longValuesAreShownWholeAndReadBackExactly the long text
        // is repeated in one.
        QCOMPARE(grid()->item(1, 1)->toolTip(), QString());
        QCOMPARE(form->UsedCount(), 2);
    }

    void openFillsATableOfFiveHundredAndIgnoresTheRest()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("long.inp");
        QByteArray bytes;
        // 520 values at steps of 0.25. Only 500 fit, and the last one kept, 499 × 0.25 = 124.75,
        // is shown with a comma.
        for (int i = 0; i < 520; ++i)
            bytes += doubles({i * 0.25});
        QVERIFY(writeFile(name, bytes));
        QVERIFY(form->OpenTableFile(name));
        QCOMPARE(form->UsedCount(), 500);
        QCOMPARE(form->CellText(499), QString("124,75"));
    }

    void openRefusesAValueThatIsNoNumberAndKeepsTheTable()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("bad.tbl");
        QVERIFY(writeFile(name, doubles({1.0, std::numeric_limits<double>::quiet_NaN()})));
        // The table holds 7 and 8 before the open, so the checks show that a refusal leaves it
        // untouched.
        type("7\n8");
        QtMessageCapture capture;
        QVERIFY(!form->OpenTableFile(name));
        // Exactly one message, and it names the file.
        QCOMPARE(capture.messages.size(), 1);
        QVERIFY(capture.messages[0].contains(name));
        QCOMPARE(form->CellText(0), QString("7"));
        QCOMPARE(form->CellText(1), QString("8"));
    }

    void openOfAMissingFileSaysSo()
    {
        QtMessageCapture capture;
        QVERIFY(!form->OpenTableFile("/nonexistent/none.tbl"));
        // The message is the fixed text followed directly by the path.
        QCOMPARE(capture.messages, QStringList{"Не удаётся открыть файл/nonexistent/none.tbl"});
    }

    void longValuesAreShownWholeAndReadBackExactly()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in.tbl"), out = dir.filePath("out.tbl");
        // 0.1 + 0.2 needs 17 significant digits for a text that reads back exactly.
        const QByteArray bytes = doubles({0.1 + 0.2, -1.0 / 3.0, 6.02214076e23});
        QVERIFY(writeFile(in, bytes));
        QVERIFY(form->OpenTableFile(in));
        QCOMPARE(form->CellText(0), QString("0,30000000000000004"));
        QCOMPARE(grid()->item(1, 0)->toolTip(), QString("0,30000000000000004"));
        // Saving the texts that are shown gives back the original bytes, so the displayed text
        // loses nothing.
        QVERIFY(form->SaveTableFile(out));
        QCOMPARE(readFile(out), bytes);
    }

    void saveWritesTheUsedValues()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("t.tbl");
        // Enter on the empty second cell writes 0, so three values are saved: 1, 0, -2.5.
        type("1\n\n-2,5");
        QVERIFY(form->SaveTableFile(name));
        QCOMPARE(readFile(name), doubles({1.0, 0.0, -2.5}));
    }

    void aFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        // A name so long that no temporary file can stand beside it.
        const QString name = dir.filePath(QString(250, 'a') + ".tbl");
        QVERIFY(writeFile(name, doubles({9.0})));
        type("1");
        QtMessageCapture capture;
        QVERIFY(!form->SaveTableFile(name));
        QVERIFY(!form->ExportTableFile(name));
        // Save and export fail with the same message, and the old file still holds 9.0.
        QCOMPARE(capture.messages, QStringList({"Не удаётся создать файл", "Не удаётся создать файл"}));
        QCOMPARE(readFile(name), doubles({9.0}));
        // A name inside a missing folder fails and leaves no file behind.
        QVERIFY(!form->SaveTableFile(dir.filePath("missing/t.tbl")));
        QVERIFY(!QFile::exists(dir.filePath("missing/t.tbl")));
    }

    void exportOfTwelveValues()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("t.xls");
        // Every label row lists all ten labels, each followed by a tab, then a line break. The
        // value row stops after the last used cell, 11, without a line break.
        type("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
        QVERIFY(form->ExportTableFile(name));
        QCOMPARE(readFile(name), QByteArray("s(0)\ts(1)\ts(2)\ts(3)\ts(4)\ts(5)\ts(6)\ts(7)\ts(8)\ts(9)\t\n"
                                            "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t\n"
                                            "s(10)\ts(11)\ts(12)\ts(13)\ts(14)\ts(15)\ts(16)\ts(17)\ts(18)\ts(19)\t\n"
                                            "10\t11\t"));
    }

    void saveAsksAgainForAWrongExtension()
    {
        QTemporaryDir dir;
        type("3");
        DialogAnswers a;
        // The first name has the wrong extension, so it is refused with one message. The dialog
        // reopens offering that name with .tbl, and the second name is saved.
        a.names = {dir.filePath("x.txt"), dir.filePath("y.tbl")};
        answerFileDialogs(a);
        QtMessageCapture capture;
        form->SpeedButton6()->trigger();
        QCOMPARE(a.rounds, 2);
        QCOMPARE(capture.messages, QStringList{"Формат файлов с указанным расширением не поддерживатеся."});
        // The first dialog offers the form's default file name ending in .tbl.
        QVERIFY(a.offered[0].endsWith("Таблица.tbl"));
        QVERIFY(a.offered[1].endsWith("x.tbl"));
        QCOMPARE(readFile(dir.filePath("y.tbl")), doubles({3.0}));
    }

    void openAsksAgainForAWrongExtension()
    {
        QTemporaryDir dir;
        // Both files hold valid values, so only the extension decides: .txt is refused and .inp
        // opens.
        QVERIFY(writeFile(dir.filePath("v.txt"), doubles({7.0})));
        QVERIFY(writeFile(dir.filePath("v.inp"), doubles({4.0, 5.0})));
        DialogAnswers a;
        a.names = {dir.filePath("v.txt"), dir.filePath("v.inp")};
        answerFileDialogs(a);
        QtMessageCapture capture;
        form->SpeedButton5()->trigger();
        QCOMPARE(a.rounds, 2);
        QCOMPARE(capture.messages, QStringList{"Формат файлов с указанным расширением не поддерживатеся."});
        QCOMPARE(form->CellText(0), QString("4"));
        QCOMPARE(form->CellText(1), QString("5"));
    }

    void exportCorrectsTheExtensionSilently()
    {
        QTemporaryDir dir;
        type("1\n2");
        DialogAnswers a;
        a.names = {dir.filePath("e.txt")};
        answerFileDialogs(a);
        QtMessageCapture capture;
        // Export takes e.txt and writes e.xls, with no message and no second dialog. The first
        // dialog offers the default name without an extension.
        form->SpeedButton7()->trigger();
        QCOMPARE(a.rounds, 1);
        QVERIFY(a.offered[0].endsWith("Таблица"));
        QVERIFY(capture.messages.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("e.txt")));
        QCOMPARE(readFile(dir.filePath("e.xls")),
                 QByteArray("s(0)\ts(1)\ts(2)\ts(3)\ts(4)\ts(5)\ts(6)\ts(7)\ts(8)\ts(9)\t\n1\t2\t"));
    }

    void movingOverTheWindowHidesThePlotTools()
    {
        form->PageControl1()->setCurrentIndex(1);
        TDiagram *diagram = form->DF()->Diagram();
        QTRY_VERIFY(diagram->isVisible());
        // Two moves to different points inside the diagram make sure a move event reaches it, and
        // the panel then shows. Moving onto the toolbar hides it.
        QTest::mouseMove(diagram, QPoint(203, 102));
        QTest::mouseMove(diagram, QPoint(200, 100));
        QTRY_VERIFY(form->DF()->Panel()->isVisible());
        QTest::mouseMove(form->ToolBar(), QPoint(300, 5));
        QTRY_VERIFY(!form->DF()->Panel()->isVisible());
    }

    void closeWithoutProcessingBringsBackTheLastAccepted()
    {
        type("5\n6");
        // SpeedButton8 closes without accepting. The cells go back to the last accepted values,
        // none yet, so GetValues reports a count of zero.
        form->SpeedButton8()->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(!form->IsAccepted());
        QCOMPARE(form->CellText(0), QString());
        QCOMPARE(form->CellText(1), QString());
        int count = -1;
        form->GetValues(count);
        QCOMPARE(count, 0);

        // Reopening starts at cell 0; SpeedButton1 accepts 1 and 2.5 and closes the form.
        showForm();
        QCOMPARE(currentIndex(), 0);
        type("1\n2,5");
        form->SpeedButton1()->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(form->IsAccepted());
        const double *values = form->GetValues(count);
        QCOMPARE(count, 2);
        QCOMPARE(values[0], 1.0);
        QCOMPARE(values[1], 2.5);

        showForm();
        // Showing the form again resets IsAccepted. Closing it with the unaccepted edits 9, 9, 9
        // brings back the accepted 1 and 2.5.
        QVERIFY(!form->IsAccepted());
        type("9\n9\n9");
        form->close();
        QCOMPARE(form->CellText(0), QString("1"));
        QCOMPARE(form->CellText(1), QString("2,5"));
        QCOMPARE(form->CellText(2), QString());
        values = form->GetValues(count);
        QCOMPARE(count, 2);
        QCOMPARE(values[1], 2.5);
    }

    void escapeDoesNotThrowTheEditsAway()
    {
        type("4");
        // Neither of the two Escape presses closes the form or drops the typed 4.
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(form->CellText(0), QString("4"));
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init and cleanup
// around it. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TTabEditorFormTest)
#include "TTabEditorFormTest.moc"
