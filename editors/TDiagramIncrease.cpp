// Zoom window.
#include "editors/TDiagramIncrease.h"

#include "charting/TDiagram.h"
#include "common/Fonts.h"
#include "common/Message.h"
#include "common/NumberText.h"
#include "common/TIconSet.h"
#include "editors/TDiagramDataFile.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSaveFile>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

// Builds a menu bar, a tool bar and a box holding the diagram and four spinners. The diagram is
// not in a layout; PlaceDiagram sizes it by hand.
TDiagramIncrease::TDiagramIncrease(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Диаграмма");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuBar = new QMenuBar(this);
    auto *toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(20, 20));
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);

    scrollBox = new QWidget(this);
    scrollBox->setMinimumSize(200, 150);
    // Resizes of the box reach eventFilter, which places the diagram again after the first show.
    scrollBox->installEventFilter(this);
    layout->addWidget(scrollBox, 1);
    diagram1 = new TDiagram(scrollBox);
    QFont serif = SerifFont(12);
    diagram1->SetFontNet(serif);
    diagram1->SetFontNameX(serif);
    // Axis names and the title use a bold italic copy of the serif font; the second SetFontNameX
    // call is the one that takes effect.
    QFont names = serif;
    names.setBold(true);
    names.setItalic(true);
    diagram1->SetFontNameX(names);
    diagram1->SetFontNameY(names);
    diagram1->SetFontName(names);
    diagram1->installEventFilter(this);
    connect(diagram1, &TDiagram::OnMouseMove, this,
            [this](TDiagram *, Qt::KeyboardModifiers, int x, int y) { Diagram1MouseMove(x, y); });

    for (int i = 0; i < 4; ++i) {
        upDowns[i] = new TUpDown(i < 2 ? Qt::Vertical : Qt::Horizontal, scrollBox);
        upDowns[i]->hide();
        connect(upDowns[i], &TUpDown::Click, this, [this, i](TUpDown::TUDBtnType b) { UpDownClick(i + 1, b); });
        // All four spinners share one press handler and one release handler, which react to the
        // "hide lines" toggle.
        connect(upDowns[i], &TUpDown::MouseDown, this, [this] { UpDown1MouseDown(); });
        connect(upDowns[i], &TUpDown::MouseUp, this, [this] { UpDown1MouseUp(); });
    }

    // The read-out label goes into the tool bar in BuildMenusAndToolBar. Its minimum width
    // reserves room for the coordinate text.
    panel2 = new QLabel(this);
    panel2->setMinimumWidth(220);
    panel2->setFrameShape(QFrame::StyledPanel);
    BuildMenusAndToolBar(toolBar, menuBar);
}

TDiagramIncrease::~TDiagramIncrease()
{
    // Never reach into a source that may be gone.
    diagram1->GetKeeper(0)->ClearNext();
}

QAction *TDiagramIncrease::makeAction(int glyph, const QString &text, bool toggle)
{
    auto *action = new QAction(TIconSet::Icon(static_cast<TIconSet::Glyph>(glyph)), text, this);
    action->setToolTip(text);
    action->setCheckable(toggle);
    return action;
}

// One action serves a tool-bar button and its menu item, so that the
// button's state and the menu check follow each other.
void TDiagramIncrease::BuildMenusAndToolBar(QWidget *toolBarHost, QWidget *menuHost)
{
    measureAction = makeAction(TIconSet::Measure, "Измерения", true);
    // The measure action starts checked.
    measureAction->setChecked(true);
    limitAction = makeAction(TIconSet::Limits, "Пределы", true);
    retLimAction = makeAction(TIconSet::HomeLimits, "Исходные пределы", false);
    hideLinesAction = makeAction(TIconSet::HideLines, "Не показывать график при изменении пределов", true);
    bmpAction = makeAction(TIconSet::SaveBitmap, "Сохранить как рисунок", false);
    copyAction = makeAction(TIconSet::Copy, "Копировать", false);
    closeAction = makeAction(TIconSet::Close, "Закрыть", false);

    auto *toolBar = static_cast<QToolBar *>(toolBarHost);
    toolBar->addAction(measureAction);
    toolBar->addAction(limitAction);
    toolBar->addAction(retLimAction);
    toolBar->addAction(hideLinesAction);
    toolBar->addSeparator();
    toolBar->addAction(bmpAction);
    toolBar->addAction(copyAction);
    toolBar->addSeparator();
    toolBar->addWidget(panel2);
    toolBar->addSeparator();
    toolBar->addAction(closeAction);

    auto *menuBar = static_cast<QMenuBar *>(menuHost);
    QMenu *file = menuBar->addMenu("Файл");
    saveDataAction = file->addAction("Сохранить данные...");
    file->addSeparator();
    file->addAction(closeAction);
    QMenu *chart = menuBar->addMenu("Диаграмма");
    chart->addAction(measureAction);
    chart->addAction(limitAction);
    chart->addAction(retLimAction);
    chart->addSeparator();
    chart->addAction(bmpAction);
    // A separate menu item with a longer caption does the same copy as the tool-bar action.
    QAction *copyItem = chart->addAction(TIconSet::Icon(TIconSet::Copy), "Копировать в буфер обмена");

    connect(measureAction, &QAction::triggered, this, [this] { SpeedButtonMeasureClick(); });
    connect(limitAction, &QAction::triggered, this, [this] { SpeedButtonLimitClick(); });
    connect(retLimAction, &QAction::triggered, this, [this] { SpeedButtonRetLimClick(); });
    connect(bmpAction, &QAction::triggered, this, [this] { diagram1->SaveBmpFile(); });
    connect(copyAction, &QAction::triggered, this, [this] { diagram1->CopyToClipboard(); });
    connect(copyItem, &QAction::triggered, this, [this] { diagram1->CopyToClipboard(); });
    // Closing ends the modal run through done(), which returns the range to the source.
    connect(closeAction, &QAction::triggered, this, [this] { close(); });
    connect(saveDataAction, &QAction::triggered, this, [this] { SaveDataClick(); });
}

// A null diagram clears the source and returns 0 without showing anything. Otherwise the settings
// are copied in and exec()'s result is returned.
int TDiagramIncrease::ShowEnlarged(TDiagram *diagram)
{
    if (!diagram) {
        source = nullptr;
        return 0;
    }
    TakeSettings(diagram);
    return exec();
}

void TDiagramIncrease::TakeSettings(TDiagram *diagram)
{
    // Line drawing stays off while settings are copied, so the diagram is drawn once, by the
    // ShowDiagram at the end.
    diagram1->GetKeeper(0)->Hide();
    diagram1->EnableLine(false);
    source = diagram;
    diagram1->SetColorBackDiagram(diagram->GetColorBackDiagram());
    diagram1->SetColorBackNet(diagram->GetColorBackNet());
    diagram1->SetColorNetLine(diagram->GetColorNetLine());
    diagram1->SetPenStyleNetLine(diagram->GetPenStyleNetLine());
    diagram1->SetNameY(diagram->GetNameY());
    diagram1->SetNameX(diagram->GetNameX());
    diagram1->SetNameDiagram(diagram->GetNameDiagram());
    diagram1->SetLimitX(diagram->GetLimitXmin(), diagram->GetLimitXmax());
    diagram1->SetLimitY(diagram->GetLimitYmin(), diagram->GetLimitYmax());
    diagram1->SetRangeX(diagram->GetXmin(), diagram->GetXmax());
    diagram1->SetRangeY(diagram->GetYmin(), diagram->GetYmax());
    // A null picture is passed as nullptr, so no picture caption is set for that axis.
    diagram1->SetBitmapX(diagram->GetBitmapX().isNull() ? nullptr : &diagram->GetBitmapX());
    diagram1->SetBitmapY(diagram->GetBitmapY().isNull() ? nullptr : &diagram->GetBitmapY());
    // Keeper 0 links to the source's keeper 0, so the zoom draws the source's data through that
    // link. done() and the destructor remove the link.
    diagram1->GetKeeper(0)->SetNext(diagram->GetKeeper(0));
    diagram1->EnableLine(true);
    diagram1->ShowDiagram();
    setWindowTitle(QString::fromStdString(diagram->GetNameDiagram()));
    // The home range is read back from diagram1 after the ranges are set, so it is the range the
    // zoom actually took.
    homeXmin = diagram1->GetXmin();
    homeXmax = diagram1->GetXmax();
    homeYmin = diagram1->GetYmin();
    homeYmax = diagram1->GetYmax();
}

void TDiagramIncrease::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is maximized on every show. The diagram is placed here only on the first show;
    // later placements come from resize events of the box.
    setWindowState(windowState() | Qt::WindowMaximized);
    if (firstShow) {
        PlaceDiagram();
        firstShow = false;
    }
}

// The diagram fills the box less room for the spinners at its left and
// below it; the spinners stand at the ends of the axes.
void TDiagramIncrease::PlaceDiagram()
{
    const QSize box = scrollBox->size();
    const int spinnerWidth = upDowns[0]->width();
    const int spinnerHeight = upDowns[2]->height();
    // The diagram leaves the spinner width plus 5 px on the left and the spinner height plus 15 px
    // below. For a box of 800x600 with 20 px spinners, the geometry is (25, 5, 760, 565). The
    // 40x30 floor keeps a tiny box from giving a negative size.
    diagram1->setGeometry(spinnerWidth + 5, 5, std::max(box.width() - spinnerWidth - 20, 40),
                          std::max(box.height() - spinnerHeight - 10 - 5, 30));
    // A shown diagram has redrawn itself on the resize; the spinners need
    // the net of the new size either way.
    if (!diagram1->isVisible())
        diagram1->ShowDiagram();
    const QPoint o = diagram1->pos();
    // Spinners 1 and 2 stand at x = 5, in the strip left of the diagram, level with the net's top
    // and bottom.
    upDowns[0]->move(5, o.y() + diagram1->Get_yb_net());
    upDowns[1]->move(5, o.y() + diagram1->Get_ye_net() - upDowns[1]->height());
    // Spinners 3 and 4 stand just below the diagram, under the two ends of the net.
    upDowns[2]->move(o.x() + diagram1->Get_xb_net(), o.y() + diagram1->height());
    upDowns[3]->move(o.x() + diagram1->Get_xe_net() - upDowns[3]->width(), o.y() + diagram1->height());
}

void TDiagramIncrease::done(int result)
{
    // With a null source (ShowEnlarged got null) nothing is written back.
    if (source) {
        // The range goes back whole: bound by bound, a new minimum above the
        // old maximum would be swapped into a wrong range.
        source->EnableLine(false);
        source->SetRangeX(diagram1->GetXmin(), diagram1->GetXmax());
        source->SetRangeY(diagram1->GetYmin(), diagram1->GetYmax());
        // The link is removed before the source redraws, so the zoom no longer refers to the
        // source's keeper once it is closed.
        diagram1->GetKeeper(0)->ClearNext();
        source->EnableLine(true);
        source->ShowDiagram();
    }
    QDialog::done(result);
}

bool TDiagramIncrease::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == diagram1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A release counts as a click only after a left press and only inside the diagram, as
            // in the frame.
            leftPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && leftPressed && diagram1->rect().contains(mouse->pos()))
                SpeedButtonMeasureClick();
            leftPressed = false;
        }
    } else if (watched == scrollBox && event->type() == QEvent::Resize && !firstShow) {
        PlaceDiagram();
    }
    return QDialog::eventFilter(watched, event);
}

void TDiagramIncrease::SpeedButtonMeasureClick()
{
    diagram1->SetShowFeeler(!diagram1->GetShowFeeler());
    measureAction->setChecked(diagram1->GetShowFeeler());
}

void TDiagramIncrease::SpeedButtonLimitClick()
{
    const bool show = !upDowns[0]->isVisible();
    for (TUpDown *u : upDowns) {
        u->setVisible(show);
        u->raise();
    }
    limitAction->setChecked(show);
}

void TDiagramIncrease::SpeedButtonRetLimClick()
{
    // This returns to the range copied in TakeSettings, not to any home range the source keeps.
    diagram1->SetRangeX(homeXmin, homeXmax);
    diagram1->SetRangeY(homeYmin, homeYmax);
}

void TDiagramIncrease::UpDownClick(int number, TUpDown::TUDBtnType button)
{
    TUpDown::StepLimit(*diagram1, number, button);
}

// With "Не показывать график при изменении пределов" down, a held spinner
// redraws only net and axes until it is released.
void TDiagramIncrease::UpDown1MouseDown()
{
    // The toggle is read on press and again on release. If it changes while a spinner is held, the
    // lines stay disabled until the next release with it down.
    if (hideLinesAction->isChecked())
        diagram1->EnableLine(false);
}

void TDiagramIncrease::UpDown1MouseUp()
{
    if (hideLinesAction->isChecked()) {
        diagram1->EnableLine(true);
        diagram1->ShowDiagram();
    }
}

void TDiagramIncrease::Diagram1MouseMove(int x, int y)
{
    QString text;
    // Outside the net the text is empty. Inside it, the coordinates show two more digits than the
    // axes' own precision.
    if (diagram1->InsideNet(x, y))
        text = QString::fromStdString(CoordinateText(diagram1->PhisToMathX(x), diagram1->PhisToMathY(y),
                                                     diagram1->GetPrecisionX() + 2, diagram1->GetPrecisionY() + 2));
    // The label is set only when its text changes, so moves within one value do not repaint it.
    if (panel2->text() != text)
        panel2->setText(text);
}

// A caption drawn as a picture (Greek letters, subscripts) carries its
// text for files that cannot hold a picture.
QString TDiagramIncrease::AxisName(bool xAxis) const
{
    const QString name = QString::fromStdString(xAxis ? diagram1->GetNameX() : diagram1->GetNameY()).trimmed();
    const QImage &picture = xAxis ? diagram1->GetBitmapX() : diagram1->GetBitmapY();
    // The caption is taken from the picture's "Caption" text only when the plain name is empty or
    // only spaces.
    if (name.isEmpty() && !picture.isNull())
        return picture.text("Caption");
    return name;
}

void TDiagramIncrease::SaveDataClick()
{
    QFileDialog dialog(this, "Сохранить данные");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter("Данные для электронных таблиц (*.csv)");
    dialog.setDefaultSuffix("csv");
    // The suggested file name is the diagram's title plus ".csv".
    dialog.selectFile(QString::fromStdString(diagram1->GetNameDiagram()) + ".csv");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveDataFile(dialog.selectedFiles().first());
}

bool TDiagramIncrease::SaveDataFile(const QString &name)
{
    bool corrected = false;
    std::string extension;
    // CorrectName may replace an unsupported extension; the user is told, and the save goes on
    // under the corrected name.
    const QString target =
        QString::fromStdString(TDiagramDataFile::CorrectName(name.toStdString(), corrected, extension));
    if (corrected)
        ShowMessage((name + ":\nФормат файлов " + QString::fromStdString(extension)
                     + " не поддерживается.Произведена коррекция.")
                        .toStdString());
    const std::string text =
        TDiagramDataFile::Text(*diagram1, AxisName(true).toStdString(), AxisName(false).toStdString());
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // short write or failed commit therefore leaves an existing file as it was, shows a message
    // and returns false.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit()) {
        ShowMessage(("Не удаётся сохранить файл " + target + ".").toStdString());
        return false;
    }
    return true;
}

QString TDiagramIncrease::ReadOut() const
{
    // This is the read-out label's current text, empty while the pointer is outside the net.
    return panel2->text();
}

} // namespace orvane
