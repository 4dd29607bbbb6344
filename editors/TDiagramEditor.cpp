// The graphical signal editor: drawing, sampling, limits, files and the
// snapshot that a close without acceptance restores.
#include "editors/TDiagramEditor.h"

#include "charting/TDiagram.h"
#include "common/Fonts.h"
#include "common/Message.h"
#include "common/NumberText.h"
#include "common/PictureFunctions.h"
#include "common/TIconSet.h"
#include "common/YesNoDialog.h"
#include "editors/TDrawingFile.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace orvane {

namespace {

// Lower bound for the sample capacity, and the width used when there is no screen.
constexpr int kDesignWidth = 808;
// Header plus the largest sample count a 32-bit count can hold. OpenDrawing rejects a larger file
// before allocating anything for it.
constexpr qint64 kLargestDrawingFile =
    static_cast<qint64>(TDrawingFile::kHeaderSize) +
    static_cast<qint64>(TDrawingFile::kSampleSize) * std::numeric_limits<std::int32_t>::max();

QColor toQColor(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A name whose extension is not ext (compared in lower case) gets the
// correction message and ext in place of its own extension.
QString CorrectExtension(const QString &name, const QString &ext)
{
    // Only the file's own name is searched for the dot, and its extension is compared in lower
    // case. "/a/plot.DKR" is kept; "/a/plot.txt" and "/a/plot" both become "/a/plot.dkr", after
    // the message.
    const QString fileName = QFileInfo(name).fileName();
    const int dot = fileName.lastIndexOf('.');
    const QString own = dot >= 0 ? fileName.mid(dot).toLower() : QString();
    if (own == ext)
        return name;
    ShowMessage((name + ":\nФормат файлов " + own + " не поддерживается.Произведена коррекция.").toStdString());
    const QString stem = dot >= 0 ? fileName.left(dot) : fileName;
    return name.left(name.size() - fileName.size()) + stem + ext;
}

// Returns "" when the dialog is cancelled. Saving allows a new name; opening needs an existing
// file. Both default to the .dkr suffix.
QString AskFileName(QWidget *parent, bool save, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter("Графики (*.dkr)");
    dialog.setDefaultSuffix("dkr");
    dialog.selectFile("График.dkr");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

TDiagramEditor::TDiagramEditor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Редактор диаграмм");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    Diagram1 = nullptr;
    scrollBox = new QScrollArea(this);
    scrollBox->setWidgetResizable(true);
    scrollBox->setFrameShape(QFrame::NoFrame);
    scrollClient = new QWidget;
    scrollBox->setWidget(scrollClient);
    Diagram1 = new TDiagram(scrollClient);
    // Spinners 0 and 1 are vertical and 2 and 3 horizontal. UpDownClick receives their 1-based
    // number.
    for (int i = 0; i < 4; ++i) {
        upDowns[i] = new TUpDown(i < 2 ? Qt::Vertical : Qt::Horizontal, scrollClient);
        upDowns[i]->resize(upDowns[i]->sizeHint());
        upDowns[i]->hide();
        connect(upDowns[i], &TUpDown::Click, this, [this, i](TUpDown::TUDBtnType b) { UpDownClick(i + 1, b); });
    }

    CreateActions();
    CreateMenus();
    CreateToolBar();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The menu bar found here is the one CreateMenus made, now placed above the tool bar.
    column->setMenuBar(findChild<QMenuBar *>());
    column->addWidget(toolBar);
    column->addWidget(scrollBox, 1);

    // Keys reach the window whatever was clicked last.
    for (QWidget *w : findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    Diagram1->SetColorBackDiagram(clBtnFace);
    Diagram1->SetColorBackNet(clWhite);
    Diagram1->SetColorNetLine(clBlack);
    Diagram1->SetPenStyleNetLine(psDot);
    Diagram1->SetNameX("x");
    Diagram1->SetNameY("y");
    Diagram1->SetNameDiagram("График");
    QFont names = SerifFont(12);
    names.setBold(true);
    names.setItalic(true);
    Diagram1->SetFontNameX(names);
    Diagram1->SetFontNameY(names);
    Diagram1->SetFontName(names);
    Diagram1->SetFontNet(SerifFont(12));
    Diagram1->SetPenStyleFeeler(psSolid);
    Diagram1->SetColorFeeler(clBlack);
    Diagram1->SetNetCursor(Qt::CrossCursor);
    Diagram1->SetLimitX(-TDiagramModel::kLimit, TDiagramModel::kLimit);
    Diagram1->SetLimitY(-TDiagramModel::kLimit, TDiagramModel::kLimit);
    Diagram1->setMouseTracking(true);
    // Both filters end in eventFilter: the client's resizes lay the chart out again, and the
    // chart's mouse, resize and paint events drive the drawing.
    Diagram1->installEventFilter(this);
    scrollClient->installEventFilter(this);

    // FormCreate runs last because it uses the keeper, the chart's geometry and the actions
    // created above.
    FormCreate();
}

TDiagramEditor::~TDiagramEditor()
{
    // FormDestroy: the buffers go with their owners.
    ReleaseClip();
}

QAction *TDiagramEditor::MakeAction(const QString &caption, const QString &hint, const QIcon &icon,
                                    void (TDiagramEditor::*handler)())
{
    // The hint serves as both tooltip and status tip; triggering the action calls the given
    // member.
    auto *action = new QAction(icon, caption, this);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TDiagramEditor::CreateActions()
{
    QStyle *s = style();
    actInput = MakeAction("Обработать данные", "Обработать график", s->standardIcon(QStyle::SP_DialogApplyButton),
                          &TDiagramEditor::SpeedButtonInputClick);
    actNew = MakeAction("Создать...", "Создать", s->standardIcon(QStyle::SP_FileIcon),
                        &TDiagramEditor::SpeedButtonNewClick);
    actSave = MakeAction("Сохранить...", "Сохранить", s->standardIcon(QStyle::SP_DialogSaveButton),
                         &TDiagramEditor::SpeedButtonSaveClick);
    actOpen = MakeAction("Открыть...", "Открыть", s->standardIcon(QStyle::SP_DialogOpenButton),
                         &TDiagramEditor::NOpenClick);
    actMeasure = MakeAction("Измерения", "Измерения", TIconSet::Icon(TIconSet::Measure),
                            &TDiagramEditor::SpeedButtonMeasureClick);
    actMeasure->setCheckable(true);
    actMeasure->setChecked(true);
    actLimit = MakeAction("Пределы", "Пределы", TIconSet::Icon(TIconSet::Limits),
                          &TDiagramEditor::SpeedButtonLimitClick);
    actLimit->setCheckable(true);
    actRetLim = MakeAction("Исходные пределы", "Исходные пределы", TIconSet::Icon(TIconSet::HomeLimits),
                           &TDiagramEditor::SpeedButtonRetLimClick);
    actBmp = MakeAction("Сохранить как рисунок", "Сохранить как рисунок", TIconSet::Icon(TIconSet::SaveBitmap),
                        &TDiagramEditor::SpeedButtonBmpClick);
    actCopy = MakeAction("Копировать в буфер обмена", "Копировать", TIconSet::Icon(TIconSet::Copy),
                         &TDiagramEditor::SpeedButtonCopyClick);
    actClose = MakeAction("Закрыть редактор диаграмм...", "Закрыть", TIconSet::Icon(TIconSet::Close),
                          &TDiagramEditor::SpeedButtonCloseClick);
}

void TDiagramEditor::CreateMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu("Файл");
    file->addAction(actNew);
    file->addAction(actOpen);
    file->addAction(actSave);
    file->addSeparator();
    file->addAction(actBmp);
    file->addAction(actCopy);
    file->addSeparator();
    file->addAction(actClose);
    QMenu *diagram = bar->addMenu("Диаграмма");
    diagram->addAction(actInput);
    diagram->addSeparator();
    diagram->addAction(actMeasure);
    diagram->addAction(actLimit);
    diagram->addAction(actRetLim);
}

void TDiagramEditor::CreateToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->addAction(actInput);
    toolBar->addSeparator();
    toolBar->addAction(actNew);
    toolBar->addAction(actOpen);
    toolBar->addAction(actSave);
    toolBar->addSeparator();
    toolBar->addAction(actMeasure);
    toolBar->addAction(actLimit);
    toolBar->addAction(actRetLim);
    toolBar->addSeparator();
    toolBar->addAction(actBmp);
    toolBar->addAction(actCopy);
    toolBar->addSeparator();
    toolBar->addAction(actClose);
    toolBar->addSeparator();
    // The coordinate read-out, filled by ShowReadOut.
    panel2 = new QLabel(toolBar);
    panel2->setFrameShape(QFrame::StyledPanel);
    panel2->setFrameShadow(QFrame::Sunken);
    panel2->setMinimumWidth(260);
    panel2->setAlignment(Qt::AlignCenter);
    toolBar->addWidget(panel2);
}

// ---- life cycle -----------------------------------------------------------

void TDiagramEditor::FormCreate()
{
    // The whole screen also where no window manager maximizes.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen, the design size is used.
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, kDesignWidth, 600);
    setGeometry(desk);
    setWindowState(Qt::WindowMaximized);
    // The width a maximized window gets: the buffer holds one sample for
    // every pixel column the net can ever have.
    capacity = std::max(kDesignWidth, desk.width());
    // On failure AllocateBuffers has already zeroed both counts, so they are set here only on
    // success.
    if (AllocateBuffers()) {
        count = 0;
        backupCount = 0;
    }
    // Nothing is drawn yet, so the signal series stays hidden until something is stored.
    Diagram1->GetKeeper(0)->Hide();
    SetLimitControls(true);
}

bool TDiagramEditor::AllocateBuffers()
{
    // The nothrow new gives null instead of throwing. Both buffers are kept or neither is, so the
    // rest of the code tests samples alone.
    samples.reset(new (std::nothrow) double[static_cast<std::size_t>(capacity)]);
    backup.reset(new (std::nothrow) double[static_cast<std::size_t>(capacity)]);
    if (samples && backup)
        return true;
    samples.reset();
    backup.reset();
    count = 0;
    backupCount = 0;
    ShowMessage("Редактор диаграмм: Не удалось установить режим редактирования. \n Недостаточно памяти.");
    return false;
}

void TDiagramEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for runs FormShow. A show from the window system, such as after
    // a minimize, does not, so the snapshot is not taken again.
    if (!event->spontaneous())
        FormShow();
}

void TDiagramEditor::FormShow()
{
    // The first show lays the chart out at its real size, sets the default limits and puts the pen
    // at (Xmin, 0).
    if (firstShow) {
        LayoutDiagram();
        TKeeper *keeper = Diagram1->GetKeeper(0);
        keeper->Hide();
        keeper->SetColor(drawColor);
        DefaultLimits();
        ResetPen();
        firstShow = false;
        Redraw();
    }
    // Allocation is tried again. If it still fails, the dialog is rejected from the event loop
    // once the show is done; QDialog::reject skips the close question.
    if (!samples && !AllocateBuffers()) {
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    // Each showing records the state that a close without acceptance brings back, and clears the
    // acceptance of the previous run.
    TakeSnapshot();
    accepted = false;
    setFocus();
}

void TDiagramEditor::TakeSnapshot()
{
    // Only the count samples in use are copied.
    std::copy(samples.get(), samples.get() + count, backup.get());
    backupCount = count;
    backupXmin = Diagram1->GetXmin();
    backupXmax = Diagram1->GetXmax();
    backupYmin = Diagram1->GetYmin();
    backupYmax = Diagram1->GetYmax();
}

void TDiagramEditor::RunModal()
{
    exec();
}

// Escape, the close button and close() all come here; a refused question keeps the editor open.
void TDiagramEditor::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

void TDiagramEditor::closeEvent(QCloseEvent *event)
{
    // QDialog turns a close into reject(), which asks.
    QDialog::closeEvent(event);
    // FormClose runs only when the close went through.
    if (event->isAccepted())
        FormClose();
}

// Every hide, including after accept(), removes the band and releases the cursor rule.
void TDiagramEditor::hideEvent(QHideEvent *event)
{
    FormClose();
    QDialog::hideEvent(event);
}

void TDiagramEditor::FormClose()
{
    EraseBand();
    ReleaseClip();
}

bool TDiagramEditor::FormCloseQuery()
{
    // An accepted session, or one with no buffers, closes without asking and without restoring.
    if (accepted || !samples)
        return true;
    EraseBand();
    ReleaseClip();
    // noAskClose is filled from the check box, so after it is ticked, later closes restore at once
    // without asking. An answer of "Нет" cancels the close.
    if (!noAskClose &&
        YesNoDialog("Закрыть редактор диаграмм",
                    "Выполение выбранной команды приведёт к отмене всех изменений, сделанных с момента последнего "
                    "вызова редактора диаграмм. \nПродолжить?",
                    noAskClose) == 0)
        return false;
    // The limits are restored and laid out before the pen is placed, so the pixel mapping is the
    // one the backup was taken with.
    Diagram1->SetRangeX(backupXmin, backupXmax);
    Diagram1->SetRangeY(backupYmin, backupYmax);
    Diagram1->ShowDiagram();
    std::copy(backup.get(), backup.get() + backupCount, samples.get());
    count = backupCount;
    // There is one sample per pixel column from the Xmin column, so the pen stands just past the
    // last one. With Xmin at column 40 and 120 samples, penX is 160.
    penX = Diagram1->MathToPhisX(backupXmin) + backupCount;
    penY = Diagram1->MathToPhisY(count > 0 ? samples[count - 1] : 0.0);
    Redraw();
    // An empty drawing may have its limits changed again.
    SetLimitControls(count == 0);
    // The keeper again holds the drawing as it was when the editor was shown.
    StoreToKeeper();
    return true;
}

// ---- layout -----------------------------------------------------------------

// The chart fills the scroll box less room for the spinners; the drawing
// keeps its place in values when the net changes size.
void TDiagramEditor::LayoutDiagram()
{
    const QRect area = scrollClient->rect();
    const int left = upDowns[0]->width() + 5;
    // For a 1000×700 client with 20-pixel spinners, the chart gets (25, 5) and a size of 960×670.
    const QRect wanted(left, 5, area.width() - (upDowns[0]->width() + 20), area.height() - (upDowns[2]->height() + 10));
    if (!wanted.isValid() || wanted == Diagram1->geometry())
        return;
    // The pen is kept as values, so it can be put back on the new pixel grid after the net changes
    // size.
    const bool drawn = !firstShow && Diagram1->Get_w_out() > 1;
    const double penMathX = drawn ? Diagram1->PhisToMathX(penX) : 0.0;
    const double penMathY = drawn ? Diagram1->PhisToMathY(penY) : 0.0;
    const double oldStep = drawn ? PixelStep() : 0.0;
    EraseBand();
    Diagram1->setGeometry(wanted);
    Diagram1->ShowDiagram();
    if (drawn && Diagram1->Get_w_out() > 1) {
        penX = Diagram1->MathToPhisX(penMathX);
        penY = Diagram1->MathToPhisY(penMathY);
        // The pen's distance in columns from Xmin is the number of samples the new grid needs.
        RegridSamples(oldStep, penX - Diagram1->MathToPhisX(Diagram1->GetXmin()));
    }
    Redraw();
}

// After the net changed width: the drawing read on straight lines between
// its old columns at the new ones, one sample per column up to the pen's.
void TDiagramEditor::RegridSamples(double oldStep, int columns)
{
    // Fewer than two samples give nothing to interpolate, and the step must be positive.
    if (!samples || count < 2 || columns <= 0 || !(oldStep > 0.0))
        return;
    const std::vector<double> old(samples.get(), samples.get() + count);
    const double xmin = Diagram1->GetXmin();
    const double end = xmin + oldStep * (count - 1);
    TKeeper keeper;
    // The old samples become a keeper series from xmin to end. If it does not take all of them,
    // the drawing is left as it is.
    keeper.SetArray(old.data(), count, xmin, end);
    if (keeper.GetCount() != count)
        return;
    const double step = PixelStep();
    const int n = std::min(columns, capacity);
    for (int k = 0; k < n; ++k)
        samples[k] = keeper.ValueAt(std::min(xmin + k * step, end));
    count = n;
}

void TDiagramEditor::PlaceSpinners()
{
    const QRect d = Diagram1->geometry();
    // The y spinners stand left of the chart at the top and bottom of the net; the x spinners sit
    // under it at the net's left and right ends.
    upDowns[0]->move(5, d.top() + Diagram1->Get_yb_net());
    upDowns[1]->move(5, d.top() + Diagram1->Get_ye_net() - upDowns[1]->height());
    upDowns[2]->move(d.left() + Diagram1->Get_xb_net(), d.bottom() + 1);
    upDowns[3]->move(d.left() + Diagram1->Get_xe_net() - upDowns[3]->width(), d.bottom() + 1);
}

// The whole chart anew, then the drawing on it.
void TDiagramEditor::Redraw()
{
    // The band is removed while the old picture still holds it, since the XOR erase needs the same
    // pixels.
    EraseBand();
    Diagram1->ShowDiagram();
    bandShown = false;
    DrawSamples(drawColor);
    // The drawing is current, so the next paint does not draw it again.
    samplesStale = false;
    PlaceSpinners();
}

// ---- operations for the main window ------------------------------------------

void TDiagramEditor::SetDrawColor(TColor color)
{
    drawColor = color;
    EraseBand();
    // The stored series takes the new colour too, so the main window shows it in that colour.
    Diagram1->GetKeeper(0)->SetColor(color);
    Redraw();
}

const TKeeper &TDiagramEditor::GetSignalKeeper() const
{
    return *Diagram1->GetKeeper(0);
}

const double *TDiagramEditor::GetSamples(int &n) const
{
    // With no buffers, n is 0 and the pointer is null.
    n = samples ? count : 0;
    return samples.get();
}

// ---- building blocks -----------------------------------------------------------

bool TDiagramEditor::InsideNet(int x, int y) const
{
    return Diagram1->InsideNet(x, y);
}

double TDiagramEditor::PixelStep() const
{
    // The value width of one pixel column: 0 to 10 over 501 columns gives 0.02. The net must be
    // wider than one column.
    return (Diagram1->GetXmax() - Diagram1->GetXmin()) / (Diagram1->Get_w_out() - 1);
}

void TDiagramEditor::ResetPen()
{
    penX = Diagram1->MathToPhisX(Diagram1->GetXmin());
    penY = Diagram1->MathToPhisY(0.0);
}

// Set as one range per axis: the same limits whatever the previous ones were.
void TDiagramEditor::DefaultLimits()
{
    // Setting one range per axis avoids an intermediate state where the minimum is above the
    // maximum.
    Diagram1->SetRangeX(0.0, 10.0);
    Diagram1->SetRangeY(-1.0, 1.0);
    Redraw();
}

void TDiagramEditor::DrawLine(int x0, int y0, int x1, int y1, TColor color, int width, bool xorMode)
{
    QPainter p(&Diagram1->Picture());
    // Drawing the same line twice in this mode gives back the original pixels, which is how
    // EraseBand removes the band.
    if (xorMode)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(toQColor(color), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin);
    if (width <= 1)
        pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(x0, y0, x1, y1);
    p.end();
    // Only the line's bounding box, widened by the pen width, is repainted.
    Diagram1->update(QRect(QPoint(x0, y0), QPoint(x1, y1)).normalized().adjusted(-width, -width, width, width));
}

void TDiagramEditor::EraseBand()
{
    // The band is the rubber line from the pen to the cursor. The erase redraws it with the same
    // end points, so it must run before the pen moves or the picture is redrawn.
    if (!bandShown)
        return;
    DrawLine(penX, penY, bandX, bandY, drawColor, 1, true);
    bandShown = false;
}

void TDiagramEditor::DrawBand(int x, int y)
{
    EraseBand();
    // Outside the net no band is drawn, so none needs erasing later.
    if (!InsideNet(x, y))
        return;
    bandX = x;
    bandY = y;
    DrawLine(penX, penY, bandX, bandY, drawColor, 1, true);
    bandShown = true;
}

// The system cursor cannot be confined here, so the rule is kept by hand:
// while it holds, a move left of the pen's column is put back on it.
void TDiagramEditor::ClipToPen()
{
    // This only records that the rule holds; Diagram1MouseMove does the pull-back.
    clipActive = true;
}

void TDiagramEditor::ReleaseClip()
{
    clipActive = false;
}

void TDiagramEditor::DrawSamples(TColor color)
{
    EraseBand();
    // A single sample draws no line.
    if (!samples || count < 2)
        return;
    QPolygon line(count);
    const int x0 = Diagram1->MathToPhisX(Diagram1->GetXmin());
    // Sample k lies in pixel column x0 + k.
    for (int k = 0; k < count; ++k)
        line.setPoint(k, x0 + k, Diagram1->MathToPhisY(samples[k]));
    QPainter p(&Diagram1->Picture());
    p.setPen(QPen(toQColor(color), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
    p.end();
    Diagram1->update();
}

void TDiagramEditor::SetLimitControls(bool enabled)
{
    // Disabling also hides the spinners. The Limits button is unchecked either way.
    if (!enabled)
        for (TUpDown *u : upDowns)
            u->hide();
    actLimit->setChecked(false);
    actLimit->setEnabled(enabled);
    actRetLim->setEnabled(enabled);
}

void TDiagramEditor::StoreToKeeper()
{
    if (!samples)
        return;
    TKeeper *keeper = Diagram1->GetKeeper(0);
    const double xmin = Diagram1->GetXmin();
    double xLast = Diagram1->PhisToMathX(penX);
    if (count == 0) {
        // An empty drawing is stored as zero from Xmin to one unit past the pen. With the pen at
        // Xmin 0, that is [0, 1].
        keeper->SetConstant(0.0, xmin, xLast + 1.0);
        return;
    }
    // A pen put back on the first column (an opened drawing shorter than a
    // pixel) still gives the series a span.
    if (!(xLast > xmin))
        xLast = xmin + PixelStep() * std::max(count - 1, 1);
    keeper->SetArray(samples.get(), count, xmin, xLast);
}

void TDiagramEditor::AddPoint(int x, int y)
{
    // Points only go rightwards. A point on the pen's column moves the pen vertically and adds no
    // sample.
    if (!samples || !InsideNet(x, y) || x < penX)
        return;
    EraseBand();
    const bool feeler = Diagram1->GetShowFeeler();
    // The feeler is hidden while the segment is drawn, then put back as it was.
    Diagram1->SetShowFeeler(false);
    DrawLine(penX, penY, x, y, drawColor, 2, false);
    if (x > penX) {
        const double x0 = Diagram1->PhisToMathX(penX), y0 = Diagram1->PhisToMathY(penY);
        const double x1 = Diagram1->PhisToMathX(x), y1 = Diagram1->PhisToMathY(y);
        const double h = (y1 - y0) / (x1 - x0);
        const double l = y0 - h * x0;
        const double step = PixelStep();
        // Samples lie on the line through the pen and the new point, one per pixel step from the
        // pen up to but not including x1; x1's own column starts the next segment. With a step of
        // 0.25 from 0 to 1, that gives samples at 0, 0.25, 0.5 and 0.75.
        for (double g = x0; g < x1; g += step) {
            // At capacity further samples are dropped, but the pen still moves.
            if (count >= capacity)
                break;
            samples[count++] = h * g + l;
        }
    }
    penX = x;
    penY = y;
    ClipToPen();
    // Once anything is drawn, the limits can no longer be changed.
    SetLimitControls(false);
    Diagram1->SetShowFeeler(feeler);
}

// ---- mouse and keys -----------------------------------------------------------

void TDiagramEditor::ShowReadOut(int x, int y)
{
    QString text;
    if (InsideNet(x, y))
        text = QString::fromStdString(CoordinateText(Diagram1->PhisToMathX(x), Diagram1->PhisToMathY(y),
                                                     Diagram1->GetPrecisionX() + 2, Diagram1->GetPrecisionY() + 2));
    // The label is set only when the text changes.
    if (panel2->text() != text)
        panel2->setText(text);
}

void TDiagramEditor::Diagram1MouseMove(int x, int y, bool leftHeld)
{
    ShowReadOut(x, y);
    // A window restored to normal size is maximized again on the next move over the chart; the
    // capacity was sized for the maximized width.
    if (isVisible() && !isMaximized())
        showMaximized();
    if (InsideNet(x, y)) {
        ClipToPen();
        // The cursor itself is moved back onto the pen's column, so a drawing never goes back in
        // x.
        if (x < penX) {
            x = penX;
            QCursor::setPos(Diagram1->mapToGlobal(QPoint(x, y)));
        }
    } else {
        ReleaseClip();
    }
    DrawBand(x, y);
    // Dragging with the left button draws continuously.
    if (leftHeld)
        AddPoint(x, y);
}

void TDiagramEditor::Diagram1MouseDown(int x, int y)
{
    AddPoint(x, y);
}

void TDiagramEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        FormKeyDown(event->key());
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TDiagramEditor::FormKeyDown(int key)
{
    // The keys act at the cursor's place on the chart and do nothing when it is outside the net.
    const QPoint at = Diagram1->mapFromGlobal(QCursor::pos());
    if (!InsideNet(at.x(), at.y()))
        return;
    QPoint to = at;
    switch (key) {
    case Qt::Key_Return:
    // Enter adds a point as a click would.
    case Qt::Key_Enter: AddPoint(at.x(), at.y()); return;
    case Qt::Key_Left: to.rx() -= 1; break;
    case Qt::Key_Up: to.ry() -= 1; break;
    case Qt::Key_Right: to.rx() += 1; break;
    case Qt::Key_Down: to.ry() += 1; break;
    default: return;
    }
    // An arrow moves the cursor by one pixel, but never out of the net.
    if (InsideNet(to.x(), to.y()))
        QCursor::setPos(Diagram1->mapToGlobal(to));
}

bool TDiagramEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrollClient && event->type() == QEvent::Resize) {
        // Before the first show FormShow lays the chart out, so a resize then is ignored.
        if (!firstShow)
            LayoutDiagram();
    } else if (watched == Diagram1) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint p = mouse->position().toPoint();
            Diagram1MouseMove(p.x(), p.y(), mouse->buttons() & Qt::LeftButton);
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                Diagram1MouseDown(mouse->position().toPoint().x(), mouse->position().toPoint().y());
            break;
        }
        case QEvent::Leave:
            EraseBand();
            ReleaseClip();
            ShowReadOut(-1, -1);
            break;
        case QEvent::Resize:
            // The chart redraws itself on a resize, without the drawing.
            bandShown = false;
            samplesStale = true;
            break;
        case QEvent::Paint:
            if (samplesStale) {
                // The flag is cleared before drawing, because DrawSamples asks for another paint
                // and would otherwise draw again.
                samplesStale = false;
                DrawSamples(drawColor);
            }
            break;
        default: break;
        }
    }
    // The events go on to their widgets either way.
    return QDialog::eventFilter(watched, event);
}

// ---- commands -------------------------------------------------------------------

void TDiagramEditor::SpeedButtonInputClick()
{
    // The flag makes the close after accept() keep the drawing instead of restoring the snapshot.
    accepted = true;
    StoreToKeeper();
    accept();
}

void TDiagramEditor::SpeedButtonNewClick()
{
    // The question is skipped after its box was ticked once; "Нет" keeps the drawing.
    if (!noAskNew &&
        YesNoDialog("Новый график",
                    "Выполение выбранной команды приведёт к удалению текущего графика. \nПродолжить?",
                    noAskNew) == 0)
        return;
    Diagram1->GetKeeper(0)->Hide();
    // Only the count is cleared; the old values in the buffer are left and later overwritten.
    count = 0;
    ReleaseClip();
    EraseBand();
    DefaultLimits();
    ResetPen();
    SetLimitControls(true);
}

void TDiagramEditor::SpeedButtonSaveClick()
{
    if (!samples)
        return;
    EraseBand();
    ReleaseClip();
    const QString name = AskFileName(this, true, "Сохранить");
    if (!name.isEmpty())
        SaveDrawing(name);
}

void TDiagramEditor::SaveDrawing(const QString &chosen)
{
    if (!samples)
        return;
    EraseBand();
    ReleaseClip();
    const QString name = CorrectExtension(chosen, ".dkr");
    TDrawingFile drawing;
    drawing.Xmin = Diagram1->GetXmin();
    drawing.Xmax = Diagram1->GetXmax();
    // The end is stored as the pen's x value, since the samples only reach the column before it.
    drawing.xLast = Diagram1->PhisToMathX(penX);
    drawing.Ymin = Diagram1->GetYmin();
    drawing.Ymax = Diagram1->GetYmax();
    drawing.samples.assign(samples.get(), samples.get() + count);
    const std::vector<std::uint8_t> bytes = drawing.ToBytes();
    // The earlier file is replaced only by a complete new one.
    QSaveFile file(name);
    // Each step runs only if the previous one succeeded. A failed write is never committed, so an
    // earlier file stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         file.commit();
    if (!written)
        ShowMessage(("Не удаётся создать файл" + name).toStdString());
}

void TDiagramEditor::NOpenClick()
{
    if (!samples)
        return;
    EraseBand();
    ReleaseClip();
    const QString name = AskFileName(this, false, "Открыть");
    if (!name.isEmpty())
        OpenDrawing(name);
}

void TDiagramEditor::OpenDrawing(const QString &name)
{
    if (!samples)
        return;
    EraseBand();
    ReleaseClip();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(("Не удаётся открыть файл " + name).toStdString());
        return;
    }
    const std::string damaged = ("Файл " + name + " повреждён. \n Операция не выполнена").toStdString();
    // No file of ours is larger; nothing is read from one that is.
    if (file.size() < static_cast<qint64>(TDrawingFile::kHeaderSize) || file.size() > kLargestDrawingFile) {
        ShowMessage(damaged);
        return;
    }
    TDrawingFile drawing;
    std::vector<std::uint8_t> bytes;
    try {
        // A size the memory cannot hold is reported instead of throwing out of the handler.
        bytes.resize(static_cast<std::size_t>(file.size()));
    } catch (const std::bad_alloc &) {
        ShowMessage(("Не удаётся открыть файл " + name + "\n Не достаточно памяти.").toStdString());
        return;
    }
    const qint64 got = file.read(reinterpret_cast<char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    // The read must fill the buffer and end at the end of the file; a file that changed while
    // being read counts as damaged.
    const bool whole = got == static_cast<qint64>(bytes.size()) && file.atEnd();
    file.close();
    if (!whole || !drawing.FromBytes(bytes.data(), bytes.size())) {
        ShowMessage(damaged);
        return;
    }

    // An opened drawing locks the limits, as a drawn one does.
    SetLimitControls(false);
    Diagram1->SetRangeX(drawing.Xmin, drawing.Xmax);
    Diagram1->SetRangeY(drawing.Ymin, drawing.Ymax);
    // The new limits move the net: lay it out before reading pixel steps.
    Diagram1->ShowDiagram();
    // The stored samples are read at the new net's pixel columns, at most capacity of them.
    const std::vector<double> grid = drawing.Resample(Diagram1->GetXmin(), PixelStep(), capacity);
    count = static_cast<int>(grid.size());
    std::copy(grid.begin(), grid.end(), samples.get());
    penX = Diagram1->MathToPhisX(drawing.xLast);
    // The pen stands at the stored end and at the height of the last sample, or at 0 when there is
    // none.
    penY = Diagram1->MathToPhisY(count > 0 ? samples[count - 1] : 0.0);
    Redraw();
}

void TDiagramEditor::SpeedButtonMeasureClick()
{
    Diagram1->SetShowFeeler(!Diagram1->GetShowFeeler());
    // The check mark follows the chart's actual feeler state.
    actMeasure->setChecked(Diagram1->GetShowFeeler());
}

void TDiagramEditor::SpeedButtonLimitClick()
{
    // All four spinners toggle together, following the first one's visibility.
    const bool show = !upDowns[0]->isVisible();
    PlaceSpinners();
    for (TUpDown *u : upDowns) {
        u->setVisible(show);
        u->raise();
    }
    actLimit->setChecked(show);
}

void TDiagramEditor::SpeedButtonRetLimClick()
{
    EraseBand();
    DefaultLimits();
    ResetPen();
}

void TDiagramEditor::UpDownClick(int number, TUpDown::TUDBtnType button)
{
    TUpDown::StepLimit(*Diagram1, number, button);
    // The line y = 0, where every drawing starts, stays inside the limits.
    if (number == 1 && button == TUpDown::btPrev && Diagram1->GetYmax() < 0)
        Diagram1->SetYmax(0.0);
    if (number == 2 && button == TUpDown::btNext && Diagram1->GetYmin() > 0)
        Diagram1->SetYmin(0.0);
    Redraw();
    // Limits change only while nothing is drawn, so the pen goes back to (Xmin, 0) under the new
    // limits.
    ResetPen();
}

void TDiagramEditor::SpeedButtonBmpClick()
{
    EraseBand();
    ReleaseClip();
    const QString name = AskBmpFileName(this, "Диаграмма.bmp");
    if (!name.isEmpty())
        SaveBitmap(name);
}

void TDiagramEditor::SaveBitmap(const QString &chosen)
{
    EraseBand();
    ReleaseClip();
    const QString name = CorrectBmpName(chosen);
    // The bitmap gets the chart in print mode with a black drawing; afterwards the screen colours
    // are restored.
    Diagram1->SetPrintMode();
    DrawSamples(clBlack);
    WriteBmpFile(Diagram1->Picture(), name);
    Diagram1->ResetPrintMode();
    DrawSamples(drawColor);
}

void TDiagramEditor::SpeedButtonCopyClick()
{
    EraseBand();
    Diagram1->SetPrintMode();
    DrawSamples(clBlack);
    // The clipboard gets the same black print-mode picture as the bitmap.
    QGuiApplication::clipboard()->setImage(Diagram1->Picture());
    Diagram1->ResetPrintMode();
    DrawSamples(drawColor);
}

void TDiagramEditor::SpeedButtonCloseClick()
{
    // close() goes through closeEvent and reject(), so an unaccepted session still asks before
    // restoring.
    close();
}

} // namespace orvane
