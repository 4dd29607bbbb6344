// The table signal editor: the user types the samples s(0) … s(499) of a
// discrete signal into a grid, sees them plotted, reads and writes table
// files; the main window shows it modally and reads the accepted values.
#pragma once

#include "app/TTableSignalSource.h"
#include "editors/TTableFile.h"

#include <QDialog>
#include <QList>

#include <array>
#include <string>

class QAction;
class QKeyEvent;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace orvane {

class TDiagramFrame;
class TDiagramIncrease;
class TTabCellDelegate;

class TTabEditorForm : public QDialog, public TTableSignalSource
{
    Q_OBJECT
public:
    static constexpr int cellCapacity = TTableFile::cellCapacity;
    static constexpr int columnCount = 10;
    static constexpr int rowCount = 100;

    explicit TTabEditorForm(QWidget *parent = nullptr);

    // True when the window last shown was left with "Обработать данные".
    bool IsAccepted() const { return accepted; }
    // The values last accepted, s(0) … s(count − 1); owned by the window and
    // valid until it is next accepted.
    const double *GetValues(int &count) const override;
    // The program's one zoom window, opened by the plot's "Увеличение" (not
    // owned); without one the plot makes its own for each use.
    void SetZoomWindow(TDiagramIncrease *window);

    // The index of the value cell at (row, column), or −1 for a label cell.
    static int CellIndex(int row, int column);
    // Row and column of the value cell of index k (0 … 499).
    static int CellRow(int k) { return 2 * (k / columnCount) + 1; }
    static int CellColumn(int k) { return k % columnCount; }

    // Cell text by index ("" outside 0 … 499) and its setter.
    QString CellText(int k) const;
    void SetCellText(int k, const QString &text);

    // Fills `values` from the cells and finds usedCount (see the data model).
    void Collect();
    int UsedCount() const { return usedCount; }
    const double *Values() const { return values.data(); }

    // File work without the dialogs; each reports failures to the user.
    bool OpenTableFile(const QString &fileName);
    bool SaveTableFile(const QString &fileName);
    bool ExportTableFile(const QString &fileName);

    // Components, for the main window's tests and the picture renderer.
    QTableWidget *StringGrid1() const { return grid; }
    QTabWidget *PageControl1() const { return pages; }
    TDiagramFrame *DF() const { return frame; }
    QToolBar *ToolBar() const { return toolBar; }
    QAction *SpeedButton1() const { return actProcess; }
    QAction *SpeedButton2() const { return actNewTable; }
    QAction *SpeedButton3() const { return actInsert; }
    QAction *SpeedButton4() const { return actDelete; }
    QAction *SpeedButton5() const { return actOpen; }
    QAction *SpeedButton6() const { return actSave; }
    QAction *SpeedButton7() const { return actExport; }
    QAction *SpeedButton8() const { return actClose; }
    QAction *N16() const { return actCursor; }
    QAction *N17() const { return actFrame; }
    QAction *N19() const { return actSequential; }
    QAction *Enter1() const { return actEnterMoves; }
    bool Upward() const { return upward; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createGrid();
    void createPages();
    void watchMouseMoves(QWidget *widget);
    QAction *makeAction(const QString &caption, const QString &hint, const QIcon &icon,
                        void (TTabEditorForm::*handler)());
    void FitColumns();
    QLineEdit *OpenEditor() const;
    bool LeaveEnterToGrid(QLineEdit *editor);
    bool StringGrid1MousePress(const QPoint &position);
    void EmptyTable();
    void SelectValueCell(int k, bool ignoreSequential);
    void WriteValues(const double *source, int count);

    void SpeedButton1Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton8Click();
    void N16Click();
    void N17Click();
    void N19Click();
    void SwapCells(int a, int b);

    bool StringGrid1KeyDown(QKeyEvent *event, QLineEdit *editor);
    bool StringGrid1SelectCell(int column, int row, int &redirectRow);
    void StringGrid1CurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void StringGrid1MouseWheel(bool up);
    void PageControl1Change(int page);
    void FormShow();
    void FormClose();
    void FormMouseMove();

    QToolBar *toolBar;
    QTabWidget *pages;
    QTableWidget *grid;
    TTabCellDelegate *delegate;
    TDiagramFrame *frame;
    QAction *actProcess, *actOpen, *actSave, *actExport, *actNewTable, *actInsert, *actDelete, *actClose;
    QAction *actCursor, *actFrame, *actSequential, *actEnterMoves;

    const std::string signalName = "s";
    std::array<double, cellCapacity> values{};
    int usedCount = 1;
    std::array<double, cellCapacity> output{};
    int outputCount = 0;
    // A single value is plotted as the three samples (value, 0, 0).
    std::array<double, 3> singlePlot{};

    bool upward = false;
    bool accepted = false;
    bool restoreOnClose = false;
    bool layoutPending = true;
    bool reverting = false;
    int wheelRest = 0;
    QList<QObject *> mouseWatched;
};

} // namespace orvane
