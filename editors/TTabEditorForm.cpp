// Table signal editor: the grid of samples, its commands and files, and the
// plot of the values typed so far.
#include "editors/TTabEditorForm.h"

#include "charting/TDiagram.h"
#include "common/Message.h"
#include "common/NumberText.h"
#include "common/TIconSet.h"
#include "editors/TDiagramFrame.h"
#include "editors/TTabCellDelegate.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

// Shown through ShowMessage when a file name has the wrong extension, or a file cannot be written
// by SaveTableFile or ExportTableFile.
const char *const kWrongExtension = "Формат файлов с указанным расширением не поддерживатеся.";
const char *const kCannotCreate = "Не удаётся создать файл";

enum class Glyph { Process, Open, Save, Export, NewTable, Insert, Delete };

// A small grid of cells, the common part of the table glyphs.
void drawCells(QPainter &p, const QRectF &r)
{
    // Draws the vertical lines at a third and two thirds of the width; the loop stops half a unit
    // before the right edge, so no line is drawn over the border.
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (double x = r.left() + r.width() / 3; x < r.right() - 0.5; x += r.width() / 3)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Coordinates are in a 16×16 box; glyphIcon scales the painter for larger pixmaps.
void drawGlyph(QPainter &p, Glyph glyph)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::Process:
        drawCells(p, QRectF(1.5, 2.5, 9, 7));
        p.setPen(QPen(QColor(0, 140, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(9, 14), QPointF(15, 6)}));
        break;
    case Glyph::Open:
        p.setPen(QPen(QColor(150, 110, 20), 0.8));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                                 QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(QColor(255, 225, 120));
        p.drawPolygon(QPolygonF({QPointF(1.5, 13.5), QPointF(4, 7.5), QPointF(15.5, 7.5), QPointF(14.5, 13.5)}));
        break;
    case Glyph::Save:
        p.setPen(QPen(QColor(20, 40, 110), 0.8));
        p.setBrush(QColor(50, 90, 190));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9.5, 8, 5));
        break;
    case Glyph::Export:
        drawCells(p, QRectF(4.5, 1.5, 10, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 60));
        p.drawRect(QRectF(1, 4, 8, 8));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(3, 6), QPointF(7, 10));
        p.drawLine(QPointF(7, 6), QPointF(3, 10));
        break;
    case Glyph::NewTable:
        p.setPen(QPen(QColor(90, 90, 90), 0.8));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(2.5, 1.5), QPointF(10, 1.5), QPointF(13.5, 5), QPointF(13.5, 14.5),
                                 QPointF(2.5, 14.5)}));
        p.drawLine(QPointF(10, 1.5), QPointF(10, 5));
        p.drawLine(QPointF(10, 5), QPointF(13.5, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 190, 0));
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case Glyph::Insert:
    case Glyph::Delete:
        drawCells(p, QRectF(1.5, 1.5, 13, 8));
        p.setPen(QPen(glyph == Glyph::Insert ? QColor(0, 140, 0) : QColor(200, 0, 0), 2.2, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLine(QPointF(8, 12.5), QPointF(14, 12.5));
        if (glyph == Glyph::Insert)
            p.drawLine(QPointF(11, 9.5), QPointF(11, 15.5));
        break;
    }
}

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    // A 16 and a 32 pixel picture of the same glyph; for 32 the scale is 2, so the one drawing
    // fills both.
    for (const int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.scale(size / 16.0, size / 16.0);
        drawGlyph(p, glyph);
        // The painter is ended before the pixmap is added to the icon.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

// name with its last extension replaced by (or given) ".ext".
QString changeExtension(const QString &name, const QString &ext)
{
    // A dot before the last slash belongs to a folder: "/a.b/c" has its dot at 2 and slash at 4,
    // so it becomes "/a.b/c.tbl", while "x.txt" becomes "x.tbl".
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const int dot = name.lastIndexOf('.');
    const QString stem = dot > slash ? name.left(dot) : name;
    return stem + '.' + ext;
}

QString lowerExtension(const QString &name)
{
    // Lower-cased so that "TBL" or "Inp" pass the extension checks.
    return QFileInfo(name).suffix().toLower();
}

// Writes bytes whole or not at all: the file that was there stays intact on
// any failure.
bool writeWhole(const QString &fileName, const std::string &bytes)
{
    // QSaveFile writes elsewhere first; only commit puts the bytes in place of fileName.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write discards everything written so far.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

TTabEditorForm::TTabEditorForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Редактор таблиц");
    // The grid must exist before createPages places it on the table page.
    createActions();
    createGrid();
    createPages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Called only once the layout exists, because it hands the menu bar to layout().
    createMenus();
    layout->addWidget(toolBar);
    layout->addWidget(pages);
    resize(640, 480);

    // Mouse tracking delivers moves without a pressed button, so any move over these widgets
    // reaches FormMouseMove.
    watchMouseMoves(this);
    watchMouseMoves(toolBar);
    // Tool buttons exist only once the actions are on the toolbar, so they are collected here.
    for (QAction *action : toolBar->actions())
        if (QWidget *button = toolBar->widgetForAction(action))
            watchMouseMoves(button);
    watchMouseMoves(pages);
    watchMouseMoves(pages->tabBar());
    watchMouseMoves(pages->widget(0));
    watchMouseMoves(pages->widget(1));
}

QAction *TTabEditorForm::makeAction(const QString &caption, const QString &hint, const QIcon &icon,
                                    void (TTabEditorForm::*handler)())
{
    // The caption shows in the menu; the hint serves as both tooltip and status text.
    auto *action = new QAction(icon, caption, this);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// One action per command, shared by its tool button (hint) and menu item
// (caption).
void TTabEditorForm::createActions()
{
    actProcess = makeAction("Обработать данные", "Обработать данные", glyphIcon(Glyph::Process),
                            &TTabEditorForm::SpeedButton1Click);
    actOpen = makeAction("Открыть...", "Открыть", glyphIcon(Glyph::Open), &TTabEditorForm::SpeedButton5Click);
    actSave = makeAction("Сохранить...", "Сохранить", glyphIcon(Glyph::Save), &TTabEditorForm::SpeedButton6Click);
    actExport = makeAction("Сохранить в формате Exel...", "Сохранить в формате Exel", glyphIcon(Glyph::Export),
                           &TTabEditorForm::SpeedButton7Click);
    actNewTable = makeAction("Новая таблица", "Новая таблица", glyphIcon(Glyph::NewTable),
                             &TTabEditorForm::SpeedButton2Click);
    actInsert = makeAction("Вставить столбец", "Вставить столбец", glyphIcon(Glyph::Insert),
                           &TTabEditorForm::SpeedButton3Click);
    actDelete = makeAction("Удалить столбец", "Удалить столбец", glyphIcon(Glyph::Delete),
                           &TTabEditorForm::SpeedButton4Click);
    actClose = makeAction("Отменить последнее редактирование и закрыть окно", "Закрыть",
                          TIconSet::Icon(TIconSet::Close), &TTabEditorForm::SpeedButton8Click);

    actCursor = makeAction("Курсор", "Курсор", QIcon(), &TTabEditorForm::N16Click);
    actFrame = makeAction("Рамка", "Рамка", QIcon(), &TTabEditorForm::N17Click);
    // The group makes Cursor and Frame exclusive, with Cursor on at start.
    auto *modes = new QActionGroup(this);
    for (QAction *mode : {actCursor, actFrame}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    actCursor->setChecked(true);
    actSequential = makeAction("Последовательный ввод", "Последовательный ввод", QIcon(), &TTabEditorForm::N19Click);
    actSequential->setCheckable(true);
    actSequential->setChecked(true);
    // This action has no handler; StringGrid1KeyDown reads its checked state.
    actEnterMoves = new QAction("Переход по <Enter>", this);
    actEnterMoves->setCheckable(true);
    actEnterMoves->setChecked(true);

    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->addAction(actProcess);
    toolBar->addSeparator();
    toolBar->addActions({actOpen, actSave, actExport});
    toolBar->addSeparator();
    toolBar->addActions({actNewTable, actInsert, actDelete});
    toolBar->addSeparator();
    toolBar->addAction(actClose);
}

void TTabEditorForm::createMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu("Файл");
    file->addActions({actOpen, actSave, actExport});
    file->addSeparator();
    file->addAction(actProcess);
    QMenu *table = bar->addMenu("Таблица");
    table->addActions({actNewTable, actInsert, actDelete});
    QMenu *control = bar->addMenu("Управление");
    control->addActions({actCursor, actFrame});
    control->addSeparator();
    control->addActions({actSequential, actEnterMoves});
    QMenu *close = bar->addMenu("Закрыть");
    close->addAction(actClose);
    layout()->setMenuBar(bar);
}

void TTabEditorForm::createGrid()
{
    // Created without a parent; the table page's layout reparents it in createPages.
    grid = new QTableWidget(rowCount, columnCount);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // CurrentChanged opens an editor on each new current cell; it is cursor mode's trigger, which
    // N17Click removes and N16Click restores.
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    delegate = new TTabCellDelegate(grid);
    // The delegate passes each key pressed in an editor to StringGrid1KeyDown before its own
    // character check.
    delegate->SetKeyDownHandler([this](QKeyEvent *event, QLineEdit *editor) { return StringGrid1KeyDown(event, editor); });
    grid->setItemDelegate(delegate);

    // Label cells can neither be selected nor edited, and keyboard moves pass
    // over them.
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            auto *item = new QTableWidgetItem;
            // Even rows are labels. The label index is column + 10·(row/2), so row 2, column 3
            // gets label 13.
            if (row % 2 == 0) {
                item->setText(QString::fromStdString(TTableFile::LabelText(signalName, column + 10 * (row / 2))));
                // No flags: the cell is neither enabled, selectable nor editable.
                item->setFlags(Qt::NoItemFlags);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            grid->setItem(row, column, item);
        }
    }
    // Every change of current cell goes through the refusal and redirection in
    // StringGrid1CurrentChanged.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TTabEditorForm::StringGrid1CurrentChanged);
    // The grid itself is watched for keys and resizes, and its viewport for mouse presses, drags
    // and the wheel.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

void TTabEditorForm::createPages()
{
    pages = new QTabWidget(this);
    auto *tablePage = new QWidget;
    auto *tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(5, 5, 5, 5);
    tableLayout->addWidget(grid);
    pages->addTab(tablePage, "Таблица");

    auto *plotPage = new QWidget;
    auto *plotLayout = new QVBoxLayout(plotPage);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    frame = new TDiagramFrame(plotPage);
    plotLayout->addWidget(frame);
    pages->addTab(plotPage, "Диаграмма");
    frame->Diagram()->SetNameY(signalName + "(n)");
    connect(pages, &QTabWidget::currentChanged, this, &TTabEditorForm::PageControl1Change);
}

void TTabEditorForm::watchMouseMoves(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // Only widgets in this list trigger FormMouseMove in eventFilter.
    mouseWatched.append(widget);
}

void TTabEditorForm::SetZoomWindow(TDiagramIncrease *window)
{
    frame->SetZoomWindow(window);
}

const double *TTabEditorForm::GetValues(int &count) const
{
    // output holds the values kept by the last close after "Обработать данные"; count gets how
    // many.
    count = outputCount;
    return output.data();
}

int TTabEditorForm::CellIndex(int row, int column)
{
    // Label rows (even), out-of-range rows and out-of-range columns all give −1.
    if (row < 0 || row >= rowCount || row % 2 == 0 || column < 0 || column >= columnCount)
        return -1;
    // Value row r holds values from columnCount·(r−1)/2 on: row 1 starts at 0, and row 5, column 2
    // gives 2 + 2·columnCount.
    return column + columnCount * ((row - 1) / 2);
}

QString TTabEditorForm::CellText(int k) const
{
    // Outside the table the text is empty.
    if (k < 0 || k >= cellCapacity)
        return QString();
    return grid->item(CellRow(k), CellColumn(k))->text();
}

void TTabEditorForm::SetCellText(int k, const QString &text)
{
    if (k < 0 || k >= cellCapacity)
        return;
    QTableWidgetItem *item = grid->item(CellRow(k), CellColumn(k));
    item->setText(text);
    // A value read from a file may be longer than a cell shows.
    item->setToolTip(text.size() > TTabCellDelegate::maxCellLength ? text : QString());
}

void TTabEditorForm::Collect()
{
    // usedCount runs up to the last non-empty cell and is at least 1. With cells 0 and 3 filled it
    // is 4, and cells 1 and 2 become "0"; an empty table gets a single "0" in cell 0.
    int last = -1;
    for (int k = 0; k < cellCapacity; ++k)
        if (!CellText(k).isEmpty())
            last = k;
    usedCount = std::max(last + 1, 1);
    for (int k = 0; k < usedCount; ++k) {
        if (CellText(k).isEmpty())
            SetCellText(k, "0");
        // value starts at 0, so it is 0 unless TextToFloat stores another value in it.
        double value = 0;
        TextToFloat(CellText(k).toStdString(), value);
        values[static_cast<std::size_t>(k)] = value;
    }
}

void TTabEditorForm::FitColumns()
{
    // Columns share the grid's width less 30 px, each at least 20 px wide.
    const int width = std::max((grid->width() - 30) / columnCount, 20);
    for (int column = 0; column < columnCount; ++column)
        grid->setColumnWidth(column, width);
}

// The open cell editor, if any.
QLineEdit *TTabEditorForm::OpenEditor() const
{
    // Returns the first visible line editor inside the viewport.
    for (QLineEdit *edit : grid->viewport()->findChildren<QLineEdit *>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

void TTabEditorForm::EmptyTable()
{
    for (int k = 0; k < cellCapacity; ++k)
        SetCellText(k, QString());
    // The move to cell 0 bypasses the sequential check.
    SelectValueCell(0, true);
}

void TTabEditorForm::WriteValues(const double *source, int count)
{
    // Values past cellCapacity are dropped.
    for (int k = 0; k < std::min(count, static_cast<int>(cellCapacity)); ++k)
        SetCellText(k, QString::fromStdString(TTableFile::ValueText(source[k])));
}

// Selects the value cell k; ignoreSequential lets the move past the
// sequential-input check.
void TTabEditorForm::SelectValueCell(int k, bool ignoreSequential)
{
    const bool sequential = actSequential->isChecked();
    // setChecked emits toggled, not triggered, so N19Click does not run; the saved state is
    // restored after the move.
    if (ignoreSequential)
        actSequential->setChecked(false);
    grid->setCurrentCell(CellRow(k), CellColumn(k));
    actSequential->setChecked(sequential);
}

// ---- Commands ----

void TTabEditorForm::SpeedButton1Click()
{
    // restoreOnClose off keeps the table as it is, and accepted makes FormClose copy the values
    // into output.
    Collect();
    restoreOnClose = false;
    accepted = true;
    accept();
}

void TTabEditorForm::SpeedButton5Click()
{
    QString name;
    // The dialog is shown again until the chosen file ends in .tbl or .inp, or the user cancels.
    for (;;) {
        QFileDialog dialog(this, "Открыть");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({"Таблицы (*.tbl *.inp)", "Таблицы (*.tbl)", "Таблицы программы Tavrel (*.inp)"});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        name = dialog.selectedFiles().constFirst();
        const QString ext = lowerExtension(name);
        if (ext == "tbl" || ext == "inp")
            break;
        ShowMessage(kWrongExtension);
    }
    OpenTableFile(name);
}

void TTabEditorForm::SpeedButton6Click()
{
    QString name = "Таблица.tbl";
    // The first round only proposes "Таблица.tbl". A later round comes after a wrong extension:
    // "data.txt" is offered again as "data.tbl", with a message.
    for (bool firstRound = true;; firstRound = false) {
        name = changeExtension(name, "tbl");
        if (!firstRound)
            ShowMessage(kWrongExtension);
        QFileDialog dialog(this, "Сохранить");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter("Таблицы (*.tbl)");
        dialog.setDefaultSuffix("tbl");
        dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        name = dialog.selectedFiles().constFirst();
        if (lowerExtension(name) == "tbl")
            break;
    }
    SaveTableFile(name);
}

void TTabEditorForm::SpeedButton7Click()
{
    QFileDialog dialog(this, "Сохранение в формате Microsoft Exel");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("Книга Microsoft Exel (*.xls)");
    dialog.selectFile("Таблица");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Whatever extension was typed, the file gets ".xls".
    ExportTableFile(changeExtension(dialog.selectedFiles().constFirst(), "xls"));
}

void TTabEditorForm::SpeedButton2Click()
{
    EmptyTable();
}

void TTabEditorForm::SpeedButton3Click()
{
    Collect();
    const int k = CellIndex(grid->currentRow(), grid->currentColumn());
    if (k < 0)
        return;
    // Moves cells usedCount down to k one place right, leaving k empty: [A,B,C] with k = 1 gives
    // [A,"",B,C]. When usedCount + 1 is outside the table, SwapCells empties the last cell, so its
    // value is lost.
    for (int i = usedCount; i >= k; --i)
        SwapCells(i + 1, i);
}

void TTabEditorForm::SpeedButton4Click()
{
    Collect();
    const int k = CellIndex(grid->currentRow(), grid->currentColumn());
    if (k < 0)
        return;
    // Empties k, then bubbles the gap to the end: [A,B,C] with k = 1 gives [A,C].
    SetCellText(k, QString());
    for (int i = k; i <= usedCount - 1; ++i)
        SwapCells(i, i + 1);
}

void TTabEditorForm::SpeedButton8Click()
{
    // close goes through done, and so through FormClose.
    close();
}

// Cursor mode: the current value cell always has its editor open.
void TTabEditorForm::N16Click()
{
    grid->setEditTriggers(grid->editTriggers() | QAbstractItemView::CurrentChanged);
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // Either the open editor gets the focus or one is opened on the current cell.
    if (QLineEdit *editor = OpenEditor())
        editor->setFocus();
    else
        grid->edit(current);
}

// Frame mode: the current cell is shown highlighted; typing opens the editor.
void TTabEditorForm::N17Click()
{
    // Without CurrentChanged, moving no longer opens an editor.
    grid->setEditTriggers(grid->editTriggers() & ~QAbstractItemView::CurrentChanged);
    if (QLineEdit *editor = OpenEditor())
        emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    grid->viewport()->update();
}

void TTabEditorForm::N19Click()
{
    if (!actSequential->isChecked())
        return;
    // Switching sequential input on jumps to the last used cell.
    Collect();
    SelectValueCell(usedCount - 1, true);
}

// Exchanges the texts of cells a and b; a cell outside the table counts as
// empty, so the one inside is emptied.
void TTabEditorForm::SwapCells(int a, int b)
{
    const bool aInside = a >= 0 && a < cellCapacity;
    const bool bInside = b >= 0 && b < cellCapacity;
    if (aInside && bInside) {
        const QString text = CellText(a);
        SetCellText(a, CellText(b));
        SetCellText(b, text);
    } else if (aInside) {
        SetCellText(a, QString());
    } else if (bInside) {
        SetCellText(b, QString());
    }
}

// ---- Grid events ----

// A key in the open cell editor; true consumes it.
bool TTabEditorForm::StringGrid1KeyDown(QKeyEvent *event, QLineEdit *editor)
{
    // Every key records whether it was Up, so a hop onto a label row is redirected in the same
    // direction.
    upward = event->key() == Qt::Key_Up;
    // Only Enter is handled; other keys go on to the delegate's character check.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const int k = CellIndex(grid->currentRow(), grid->currentColumn());
    if (!actEnterMoves->isChecked() || k < 0)
        return LeaveEnterToGrid(editor);
    // Enter on an empty cell writes "0" into it.
    if (CellText(k).isEmpty())
        SetCellText(k, "0");
    // In the last cell the target is the cell itself, which is no longer empty, so Enter stays.
    const int target = std::min(k + 1, static_cast<int>(cellCapacity) - 1);
    // Enter moves only into an empty next cell; a filled one keeps the cursor where it is.
    if (!CellText(target).isEmpty())
        return LeaveEnterToGrid(editor);
    SelectValueCell(target, false);
    return true;
}

// Enter in a cell stays there: the always-open editor of cursor mode keeps
// the text, selected; in frame mode the editor closes.
bool TTabEditorForm::LeaveEnterToGrid(QLineEdit *editor)
{
    // In frame mode the editor receives the Enter itself and closes.
    if (!actCursor->isChecked())
        return false;
    editor->selectAll();
    return true;
}

// Whether the cell at (column, row) may become current; a label cell never
// may, and redirectRow then names the value row to go to instead (or −1).
bool TTabEditorForm::StringGrid1SelectCell(int column, int row, int &redirectRow)
{
    redirectRow = -1;
    if (CellIndex(row, column) < 0) {
        // A move down from row 1 lands on label row 2 and is sent on to row 3. Going up from row 0
        // gives −1, so nothing is selected instead.
        const int target = upward ? row - 1 : row + 1;
        upward = false;
        if (target > 0 && target < rowCount)
            redirectRow = target;
        return false;
    }
    // The first value cell is always allowed.
    if (column == 0 && row == 1)
        return true;
    if (actSequential->isChecked()) {
        Collect();
        // Only the filled cells and the first empty one after them may become current: with
        // usedCount 4, cells 0 to 4 pass and 5 is refused.
        if (CellIndex(row, column) > usedCount)
            return false;
    }
    return true;
}

// Keyboard and programmatic moves: a refused cell gives the current cell
// back to the one before.
void TTabEditorForm::StringGrid1CurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // reverting stops this handler from judging the index it puts back itself.
    if (reverting || !current.isValid())
        return;
    int redirectRow = -1;
    if (StringGrid1SelectCell(current.column(), current.row(), redirectRow))
        return;
    {
        // The guard clears reverting at the end of the block, before the redirect, so the
        // redirected cell is judged again.
        const QScopedValueRollback<bool> guard(reverting, true);
        // The current cell returns to the previous one only if that was a value cell; otherwise
        // the selection is cleared.
        if (previous.isValid() && CellIndex(previous.row(), previous.column()) >= 0)
            grid->selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        else
            grid->selectionModel()->clear();
    }
    if (redirectRow >= 0)
        grid->setCurrentCell(redirectRow, current.column());
}

// A click: a label cell selects a value cell instead, a refused cell
// nothing; true when the press is handled here.
bool TTabEditorForm::StringGrid1MousePress(const QPoint &position)
{
    // Returning false for an allowed cell lets the view handle the click as usual.
    const QModelIndex index = grid->indexAt(position);
    if (!index.isValid())
        return false;
    int redirectRow = -1;
    if (StringGrid1SelectCell(index.column(), index.row(), redirectRow))
        return false;
    if (redirectRow >= 0)
        grid->setCurrentCell(redirectRow, index.column());
    return true;
}

// The wheel moves one value row up or down.
void TTabEditorForm::StringGrid1MouseWheel(bool up)
{
    upward = up;
    // Two rows make one value row, so a value cell moves to a value cell; with no current row
    // (−1), the wheel down gives row 1.
    const int row = grid->currentRow() + (up ? -2 : 2);
    if (row > 0 && row < rowCount)
        grid->setCurrentCell(row, std::max(grid->currentColumn(), 0));
}

// ---- Pages and window ----

void TTabEditorForm::PageControl1Change(int page)
{
    // Only the diagram page (index 1) is refilled.
    if (page != 1)
        return;
    Collect();
    TDiagram *diagram = frame->Diagram();
    TKeeper *keeper = diagram->GetKeeper(0);
    // A single value is plotted as value, 0, 0 over 0..2, so the keeper gets a span; the three
    // values are kept in a member.
    if (usedCount == 1) {
        singlePlot = {values[0], 0.0, 0.0};
        keeper->SetArray(singlePlot.data(), 3, 0, 2);
    } else {
        keeper->SetArray(values.data(), usedCount, 0, usedCount - 1);
    }
    keeper->SetDiscrete();
    keeper->SetColor(clBlue);
    double ymin = keeper->GetYmin(), ymax = keeper->GetYmax();
    // The Y range is made to include zero: 2..5 becomes 0..5 and −5..−2 becomes −5..0. A product
    // of zero or less already spans it.
    if (ymin * ymax > 0) {
        if (ymin > 0)
            ymin = 0;
        else
            ymax = 0;
    }
    diagram->EnableLine(false);
    diagram->AutoRangeX();
    diagram->EnableLine(true);
    diagram->SetRangeY(ymin, ymax);
    diagram->ShowDiagram();
    // Recorded after ShowDiagram, so the frame's home limits are the range just set.
    frame->SaveHomeLimits();
}

void TTabEditorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TTabEditorForm::FormShow()
{
    // Only on the first show, the minimum size is set just below the window's size and the columns
    // are fitted.
    if (layoutPending) {
        setMinimumSize(width() - 5, height() - 5);
        FitColumns();
        layoutPending = false;
    }
    // Each show starts on the table page at cell 0, with the editor open in cursor mode.
    pages->setCurrentIndex(0);
    grid->setFocus();
    SelectValueCell(0, true);
    if (actCursor->isChecked())
        N16Click();
    accepted = false;
    // Until "Обработать данные" is used, any close restores the last accepted table.
    restoreOnClose = true;
}

void TTabEditorForm::done(int result)
{
    // Every way of closing passes through done, so FormClose runs before the dialog finishes.
    FormClose();
    QDialog::done(result);
}

// Closing without "Обработать данные" brings back the last accepted table.
void TTabEditorForm::FormClose()
{
    if (accepted) {
        // Copies values[0..usedCount) as the accepted result.
        std::copy(values.begin(), values.begin() + usedCount, output.begin());
        outputCount = usedCount;
    }
    if (restoreOnClose) {
        // Cleared first so that a second call does not refill the table again.
        restoreOnClose = false;
        EmptyTable();
        WriteValues(output.data(), outputCount);
    }
}

void TTabEditorForm::FormMouseMove()
{
    frame->HideTools();
}

// Escape does not throw the edits away; "Закрыть" does that on purpose.
void TTabEditorForm::keyPressEvent(QKeyEvent *event)
{
    // Swallowing Escape keeps QDialog from rejecting the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTabEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == grid) {
        if (type == QEvent::KeyPress)
            upward = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Up;
        else if (type == QEvent::Resize)
            FitColumns();
    } else if (watched == grid->viewport()) {
        // Double clicks go through the same check, so a label cell cannot start an edit.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (StringGrid1MousePress(mouse->position().toPoint()))
                return true;
        } else if (type == QEvent::MouseMove) {
            // No drag selection: one cell is current at a time.
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                return true;
        } else if (type == QEvent::Wheel) {
            // Deltas add up until they reach 120, one wheel step: three events of 40 make one
            // move. Returning true keeps the view from scrolling.
            wheelRest += static_cast<QWheelEvent *>(event)->angleDelta().y();
            while (std::abs(wheelRest) >= 120) {
                StringGrid1MouseWheel(wheelRest > 0);
                wheelRest -= wheelRest > 0 ? 120 : -120;
            }
            return true;
        }
    }
    // Moves or entries over any watched widget hide the diagram frame's tools.
    if ((type == QEvent::MouseMove || type == QEvent::Enter) && mouseWatched.contains(watched))
        FormMouseMove();
    return QDialog::eventFilter(watched, event);
}

// ---- Files ----

bool TTabEditorForm::OpenTableFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage("Не удаётся открыть файл" + fileName.toStdString());
        return false;
    }
    // Values past the table's capacity are never read.
    const QByteArray bytes = file.read(qint64(cellCapacity) * 8);
    // A read error reports the file as unopenable, the same as a failed open.
    if (file.error() != QFileDevice::NoError) {
        ShowMessage("Не удаётся открыть файл" + fileName.toStdString());
        return false;
    }
    std::vector<double> read;
    int badIndex = -1;
    // On failure badIndex names the value that is not a number, shown through its label text.
    if (TTableFile::Read(reinterpret_cast<const unsigned char *>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()), read, badIndex) != TTableFile::TReadResult::Ok) {
        ShowMessage("Файл " + fileName.toStdString() + " не прочитан: значение " +
                    TTableFile::LabelText(signalName, badIndex) + " не является числом.");
        return false;
    }
    // The table is replaced only after the whole file has been read without error.
    EmptyTable();
    WriteValues(read.data(), static_cast<int>(read.size()));
    Collect();
    return true;
}

bool TTabEditorForm::SaveTableFile(const QString &fileName)
{
    Collect();
    // usedCount values are written whole or not at all, so a failed save leaves the old file
    // intact.
    if (!writeWhole(fileName, TTableFile::Write(values.data(), usedCount))) {
        ShowMessage(kCannotCreate);
        return false;
    }
    return true;
}

bool TTabEditorForm::ExportTableFile(const QString &fileName)
{
    Collect();
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(usedCount));
    // The cells' texts are exported as typed, not the parsed values.
    for (int k = 0; k < usedCount; ++k)
        texts.push_back(CellText(k).toStdString());
    if (!writeWhole(fileName, TTableFile::ExportText(signalName, texts, usedCount))) {
        ShowMessage(kCannotCreate);
        return false;
    }
    return true;
}

} // namespace orvane
