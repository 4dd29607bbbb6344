// Library window: components, layout, parameter browsing, redraw, choosing
// and closing, hover panels, and the staged copy to the clipboard.
#include "library/TLibForm.h"

#include "library/TLibDiagram.h"
#include "common/NumberText.h"
#include "common/PictureFunctions.h"
#include "common/TIconSet.h"
#include "common/TNumericKeyFilter.h"
#include "editors/TDiagramIncrease.h"
#include "library/TFormulaPicture.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// Lower bound of both τ and V0 in ApplyEditRule; a text that does not convert becomes 0 and is
// clamped up to this.
constexpr double kMinValue = 0.01;
constexpr double kMaxValue = 100.0;
// Each stage of a clipboard copy waits this long: print look, then the grab by timer1 or timer3,
// then the restore by timer2.
constexpr int kCopyDelayMs = 400;

// The shortest text that reads back as value, with a decimal comma.
QString FloatToStr(double value)
{
    // Fifteen significant digits with 'g' drop trailing zeros, e.g. 0.25 gives "0,25" and 100
    // gives "100".
    return QString::number(value, 'g', 15).replace('.', ',');
}

// Items run from first to 4, so their count is 5 − first and an item's index is its value minus
// first: k and m get 0…4, l gets 1…4.
QComboBox *MakeCombo(QWidget *parent, const char *prefix, int first, const QString &hint)
{
    auto *combo = new QComboBox(parent);
    for (int i = 0; i < 5 - first; ++i)
        combo->addItem(QString("%1=%2").arg(prefix).arg(first + i));
    combo->setToolTip(hint);
    combo->setFocusPolicy(Qt::StrongFocus);
    return combo;
}

// The label is sized to the image because these labels are placed by hand, and PlaceComponents
// centres them by their size.
QLabel *MakePicture(QWidget *parent, const QImage &image)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(image));
    label->resize(image.size());
    return label;
}

} // namespace

// Order matters: actions exist before the menus, tool bar and formula panel that add them, and
// mainPanel exists before the charts, panels and group parented to it.
TLibForm::TLibForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Библиотека видеосигналов");
    setMinimumSize(900, 600);
    setAutoFillBackground(true);
    // Taken before any print look, so Timer2Timer can restore the original colours.
    savedPalette = palette();

    CreateActions();
    CreateMenus();
    CreateToolBar();
    mainPanel = new QWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 20, 0);
    column->setSpacing(0);
    // The menu bar, tool bar and main panel stack vertically; only the main panel stretches, and
    // its children are placed by PlaceComponents, not by a layout.
    column->setMenuBar(menuBar);
    column->addWidget(toolBar);
    column->addWidget(mainPanel, 1);
    CreateCharts();
    CreateHoverPanels();
    CreateFormulaPanel();
    CreateParameterGroup();

    timer1 = new QTimer(this);
    timer2 = new QTimer(this);
    timer3 = new QTimer(this);
    // Single-shot timers with one shared delay; each stage starts the next.
    for (QTimer *timer : {timer1, timer2, timer3}) {
        timer->setInterval(kCopyDelayMs);
        timer->setSingleShot(true);
    }
    connect(timer1, &QTimer::timeout, this, &TLibForm::Timer1Timer);
    connect(timer2, &QTimer::timeout, this, &TLibForm::Timer2Timer);
    connect(timer3, &QTimer::timeout, this, &TLibForm::Timer3Timer);

    // Any part of the window other than the charts hides the hover panels.
    mainPanel->installEventFilter(this);
    // Tracking makes moves without a pressed button reach the filter, which hides the hover
    // panels.
    mainPanel->setMouseTracking(true);
    panelFormul->setMouseTracking(true);
    groupBox->setMouseTracking(true);
    // The filter goes on each host and on every child it has at this point; widgets added later
    // are not filtered.
    for (QWidget *host : std::initializer_list<QWidget *>{menuBar, toolBar, panelFormul, groupBox}) {
        host->installEventFilter(this);
        for (QWidget *child : host->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    ChooseFamily(1);
    SetParameterCombos();
    resize(1600, 900);
    PlaceComponents();
    // Edits start unmodified so RedrawIfModified only reacts to the user's typing.
    editTay->setModified(false);
    editV0->setModified(false);
    Redraw();
    setWindowState(Qt::WindowMaximized);
}

TLibForm::~TLibForm() = default;

void TLibForm::CreateActions()
{
    actionNext = new QAction(style()->standardIcon(QStyle::SP_ArrowRight), "Следующий", this);
    actionPrevious = new QAction(style()->standardIcon(QStyle::SP_ArrowLeft), "Предыдущий", this);
    actionChoose = new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton), "Выбрать сигнал", this);
    actionN9 = new QAction("Сигнал и спектр", this);
    actionN10 = new QAction("Сигнал и АКФ", this);
    actionCopyAll = new QAction(TIconSet::Icon(TIconSet::Copy), "Всё изображение", this);
    actionCopyAll->setToolTip("Копировать в буфер");
    actionCopyGraphs = new QAction("Только графики", this);
    actionClose = new QAction(TIconSet::Icon(TIconSet::Close), "Закрыть", this);
    actionN13 = new QAction("Копировать", this);
    actionN14 = new QAction("Сохранить", this);

    // The group makes N9 and N10 an exclusive pair, so checking one unchecks the other.
    auto *view = new QActionGroup(this);
    for (QAction *a : {actionN9, actionN10}) {
        a->setCheckable(true);
        view->addAction(a);
    }
    actionN9->setChecked(true);

    connect(actionNext, &QAction::triggered, this, &TLibForm::N4Click);
    connect(actionPrevious, &QAction::triggered, this, &TLibForm::N5Click);
    connect(actionChoose, &QAction::triggered, this, &TLibForm::N7Click);
    connect(actionN9, &QAction::triggered, this, &TLibForm::N9Click);
    connect(actionN10, &QAction::triggered, this, &TLibForm::N10Click);
    connect(actionCopyAll, &QAction::triggered, this, &TLibForm::N11Click);
    connect(actionCopyGraphs, &QAction::triggered, this, &TLibForm::N12Click);
    connect(actionClose, &QAction::triggered, this, &TLibForm::N3Click);
    connect(actionN13, &QAction::triggered, this, &TLibForm::N13Click);
    connect(actionN14, &QAction::triggered, this, &TLibForm::N14Click);
}

void TLibForm::CreateMenus()
{
    menuBar = new QMenuBar(this);
    QMenu *signal = menuBar->addMenu("Сигнал");
    signal->addAction(actionNext);
    signal->addAction(actionPrevious);
    signal->addSeparator();
    signal->addAction(actionChoose);
    QMenu *view = menuBar->addMenu("Вид");
    view->addAction(actionN9);
    view->addAction(actionN10);
    QMenu *copy = menuBar->addMenu("Копировать");
    copy->addAction(actionCopyAll);
    copy->addAction(actionCopyGraphs);
    // The menu bar shows the word, the tool bar the glyph.
    QAction *n3 = menuBar->addAction("Закрыть");
    // A second Close entry in the menu bar, wired to the same handler as actionClose.
    connect(n3, &QAction::triggered, this, &TLibForm::N3Click);
}

void TLibForm::CreateToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->addAction(actionChoose);
    toolBar->addAction(actionPrevious);
    toolBar->addAction(actionNext);
    toolBar->addSeparator();
    comboBoxF = new QComboBox(toolBar);
    // Items follow families 1 to 7, so an index is always family − 1.
    for (int family = 1; family <= 7; ++family)
        comboBoxF->addItem(TPulse::FamilyName(family));
    comboBoxF->setToolTip("Семейство сигналов");
    comboBoxK = MakeCombo(toolBar, "k", 0, QString());
    comboBoxL = MakeCombo(toolBar, "l", 1, QString());
    comboBoxM = MakeCombo(toolBar, "m", 0, QString());
    for (QComboBox *combo : {comboBoxF, comboBoxK, comboBoxL, comboBoxM})
        toolBar->addWidget(combo);
    toolBar->addSeparator();
    toolBar->addAction(actionCopyAll);
    toolBar->addAction(actionClose);
    // Only the user's own choices count: programmatic index changes follow
    // the parameters and must not feed back.
    connect(comboBoxF, &QComboBox::activated, this, &TLibForm::ComboBoxFChange);
    connect(comboBoxK, &QComboBox::activated, this, &TLibForm::ComboBoxKChange);
    connect(comboBoxL, &QComboBox::activated, this, &TLibForm::ComboBoxLChange);
    connect(comboBoxM, &QComboBox::activated, this, &TLibForm::ComboBoxMChange);
}

void TLibForm::CreateCharts()
{
    diagramSignal = new TLibDiagram(mainPanel);
    diagramSignal->SetNameDiagram("Сигнал");
    diagramSignal->SetNameX("t, с");
    diagramSignal->SetNameY("s(t), В");
    diagramSpectr = new TLibDiagram(mainPanel);
    diagramSpectr->SetNameDiagram("         Амплитудный спектр");
    diagramSpectr->SetNameX("f, Гц");
    diagramSpectr->SetNameY("|S(f)|, В/Гц");
    for (TDiagram *d : {diagramSignal, diagramSpectr}) {
        d->SetShowFeeler(false);
        d->GetKeeper(0)->SetColor(clRed);
        d->installEventFilter(this);
    }
}

QToolButton *TLibForm::MakePanelButton(QFrame *panel, int glyph, const QString &hint, bool toggle)
{
    auto *button = new QToolButton(panel);
    button->setIcon(TIconSet::Icon(static_cast<TIconSet::Glyph>(glyph)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    // The button never takes focus, so clicking it does not fire an edit's FocusOut.
    button->setFocusPolicy(Qt::NoFocus);
    panel->layout()->addWidget(button);
    return button;
}

void TLibForm::CreateHoverPanels()
{
    // Pointers to the members let both panels be built by one loop and still land in panelSignal
    // and panelSpectr.
    for (QFrame **panel : {&panelSignal, &panelSpectr}) {
        *panel = new QFrame(mainPanel);
        (*panel)->setFrameShape(QFrame::StyledPanel);
        (*panel)->setAutoFillBackground(true);
        auto *row = new QHBoxLayout(*panel);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(1);
    }
    speedButtonISig = MakePanelButton(panelSignal, TIconSet::Zoom, "Увеличение", false);
    speedButtonMSig = MakePanelButton(panelSignal, TIconSet::Measure, "Измерения", true);
    speedButtonISp = MakePanelButton(panelSpectr, TIconSet::Zoom, "Увеличение", false);
    speedButtonMSp = MakePanelButton(panelSpectr, TIconSet::Measure, "Измерения", true);
    for (QFrame *panel : {panelSignal, panelSpectr}) {
        // The panels have no parent layout, so adjustSize fits each to its buttons before it is
        // first shown.
        panel->adjustSize();
        panel->hide();
    }
    connect(speedButtonISig, &QToolButton::clicked, this, [this] { OpenZoom(diagramSignal); });
    connect(speedButtonISp, &QToolButton::clicked, this, [this] { OpenZoom(diagramSpectr); });
    connect(speedButtonMSig, &QToolButton::clicked, this, [this] { ToggleFeeler(diagramSignal, speedButtonMSig); });
    connect(speedButtonMSp, &QToolButton::clicked, this, [this] { ToggleFeeler(diagramSpectr, speedButtonMSp); });
}

void TLibForm::CreateFormulaPanel()
{
    panelFormul = new QFrame(mainPanel);
    panelFormul->setFrameShape(QFrame::Panel);
    panelFormul->setFrameShadow(QFrame::Sunken);
    QPalette white = panelFormul->palette();
    white.setColor(QPalette::Window, Qt::white);
    panelFormul->setPalette(white);
    panelFormul->setAutoFillBackground(true);
    // Created before the pictures, so they stack above it; it fills the panel and shows only where
    // no picture covers it.
    captionFormul = new QLabel("Файл не найден", panelFormul);
    captionFormul->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 7; ++i)
        images[i] = MakePicture(panelFormul, TFormulaPicture::Family(i + 1));
    panelFormul->setContextMenuPolicy(Qt::ActionsContextMenu);
    panelFormul->addAction(actionN13);
    panelFormul->addAction(actionN14);
    for (QLabel *image : images) {
        image->setContextMenuPolicy(Qt::ActionsContextMenu);
        image->addAction(actionN13);
        image->addAction(actionN14);
    }
}

void TLibForm::CreateParameterGroup()
{
    groupBox = new QGroupBox("  Параметры  ", mainPanel);
    labelK = new QLabel("k = 0", groupBox);
    labelL = new QLabel("l = 1", groupBox);
    labelM = new QLabel("m = 0", groupBox);
    imageTi = MakePicture(groupBox, TFormulaPicture::Tau());
    imageTi001 = MakePicture(groupBox, TFormulaPicture::Tau001());
    imageV0 = MakePicture(groupBox, TFormulaPicture::V0());
    editTay = new QLineEdit("1", groupBox);
    editV0 = new QLineEdit("1", groupBox);
    for (QLineEdit *edit : {editTay, editV0}) {
        // Six characters fit values such as "0,0125" or "100".
        edit->setMaxLength(6);
        edit->resize(64, edit->sizeHint().height());
        TNumericKeyFilter::Install(edit, TNumericKeyFilter::Decimal);
        edit->installEventFilter(this);
    }
    // Both τ pictures end where the edit starts.
    const int top = 24;
    // Both τ pictures are right-aligned at tauRight, so the one ChooseFamily shows always ends
    // where the τ edit starts; the V0 picture starts 140 px further on.
    const int tauRight = 230 + imageTi001->width();
    imageTi001->move(tauRight - imageTi001->width(), top);
    imageTi->move(tauRight - imageTi->width(), top);
    imageV0->move(tauRight + 140, top);
    PlaceEditBesideImage(imageTi, editTay);
    PlaceEditBesideImage(imageV0, editV0);
    // The k, l, m captions on the edits' text line.
    const int labelTop = editTay->y() + (editTay->height() - labelK->sizeHint().height()) / 2;
    labelK->move(16, labelTop);
    labelL->move(76, labelTop);
    labelM->move(136, labelTop);
}

// The layout of the main panel for its current size.
void TLibForm::PlaceComponents()
{
    // The layout works bottom-up: the group sits 40 px above the bottom, the formula panel 20 px
    // above the group, and the charts take what is left, e.g. h 800, group 60 and formulas 150
    // give group y 700, panel y 530 and charts 500 high.
    const int w = mainPanel->width(), h = mainPanel->height();
    int pictureHeight = 0;
    for (QLabel *image : images)
        pictureHeight = std::max(pictureHeight, image->height());
    const int groupHeight = std::max(imageTi001->height(), editTay->height()) + 36;
    const int formulaWidth = std::max(w - 30, 100);
    const int formulaHeight = pictureHeight + 12;

    groupBox->setGeometry(10, h - 40 - groupHeight, formulaWidth, groupHeight);
    panelFormul->setGeometry(10, groupBox->y() - 20 - formulaHeight, formulaWidth, formulaHeight);
    captionFormul->setGeometry(panelFormul->rect());
    for (QLabel *image : images)
        image->move((formulaWidth - image->width()) / 2, (formulaHeight - image->height()) / 2);

    const int chartTop = 10;
    const int chartHeight = std::max(panelFormul->y() - 20 - chartTop, 40);
    // With w 1600 the spectrum starts at 790 and is 780 wide, and the signal runs from 10 to 770;
    // the 40 px floors keep tiny windows from giving negative sizes.
    const int spectrLeft = w / 2 - 10;
    diagramSpectr->setGeometry(spectrLeft, chartTop, std::max(w / 2 - 20, 40), chartHeight);
    diagramSignal->setGeometry(10, chartTop, std::max(spectrLeft - 20, 40), chartHeight);
    // The hover panels sit on the charts' top-left corners and are raised above them after each
    // relayout.
    panelSignal->move(diagramSignal->x(), diagramSignal->y());
    panelSpectr->move(diagramSpectr->x(), diagramSpectr->y());
    panelSignal->raise();
    panelSpectr->raise();
}

// The result of exec is not used: only N7Click sets chosenFlag, and showEvent clears it on each
// opening.
bool TLibForm::RunModal()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    return chosenFlag;
}

double TLibForm::GetTau() const
{
    // The getters read the last chosen signal, not the one being browsed.
    return chosen.tau;
}

int TLibForm::GetSymmetry() const
{
    return TPulse(chosen).Symmetry();
}

TSignalFunction TLibForm::GetSignalFunction() const
{
    return TPulse(chosen).SignalFunction();
}

QImage TLibForm::VisibleFormula() const
{
    // isHidden tests the explicit hide flag, so this works while the window itself is not shown;
    // with no picture shown it returns a null image.
    for (QLabel *image : images)
        if (!image->isHidden())
            return image->pixmap().toImage();
    return QImage();
}

// ---- Redraw -------------------------------------------------------------

void TLibForm::Redraw()
{
    labelK->setText(QString("k = %1").arg(current.k));
    labelL->setText(QString("l = %1").arg(current.l));
    labelM->setText(QString("m = %1").arg(current.m));
    // The labels are not in a layout, so each is resized to its new text.
    labelK->adjustSize();
    labelL->adjustSize();
    labelM->adjustSize();
    // The edits' text is applied before current is read below, so a typed value takes effect in
    // this redraw.
    ApplyEditRule(editTay, current.tau);
    ApplyEditRule(editV0, current.V0);

    const double tau = current.tau, v0 = current.V0;
    double xmin = -tau, xmax = tau;
    double ymin = 0, ymax = 1.1 * v0;
    const TPulse pulse(current);
    // When Symmetry() is 2 the y range mirrors below zero; either way 10 % headroom is left above
    // V0.
    if (pulse.Symmetry() == 2)
        ymin = -1.1 * v0;
    if (current.family == 1 || current.family == 4) {
        xmin = -0.5 * tau;
        // Families 1 and 4 start at t = 0, so their window is shifted right, e.g. τ 2 gives −1 … 3
        // instead of −2 … 2.
        xmax = 1.5 * tau;
    }
    RedrawSignal(pulse, xmin, xmax, ymin, ymax);
    RedrawSpectrum(pulse);
}

// Each chart holds its redraws while its series and ranges change, and
// draws once at the end.
void TLibForm::RedrawSignal(const TPulse &pulse, double xmin, double xmax, double ymin, double ymax)
{
    diagramSignal->HoldRedraw();
    // The series covers twice the visible x range, e.g. −2 … 2 for τ 1 shown over −1 … 1.
    diagramSignal->GetKeeper(0)->SetFunction(pulse.SignalFunction(), 5, 2 * xmin, 2 * xmax);
    diagramSignal->SetRangeX(xmin, xmax);
    diagramSignal->SetRangeY(ymin, ymax);
    diagramSignal->ReleaseRedraw();
    diagramSignal->ShowDiagram();
}

void TLibForm::RedrawSpectrum(const TPulse &pulse)
{
    // With τ 1, F is 5 Hz: the series covers ±75 Hz, panning is limited to ±70 Hz and ±10 Hz is
    // shown.
    const double F = 5.0 / current.tau;
    TKeeper *keeper = diagramSpectr->GetKeeper(0);
    diagramSpectr->HoldRedraw();
    keeper->SetFunction(pulse.SpectrumFunction(), 200, -15 * F, 15 * F);
    // The 200 points miss f = 0, where a narrow main lobe has its peak;
    // without it the top of a rectangle's spectrum would be cut off.
    const double peak = std::max(keeper->GetYmax(), pulse.Spectrum(0.0));
    // 25 % headroom above the higher of the sampled maximum and the value at f = 0.
    diagramSpectr->SetRangeY(0, 1.25 * peak);
    diagramSpectr->SetLimitX(-14 * F, 14 * F);
    diagramSpectr->SetRangeX(-2 * F, 2 * F);
    diagramSpectr->ReleaseRedraw();
    diagramSpectr->ShowDiagram();
}

// Empty text restores the value; otherwise the number (0 when it does not
// convert) is clamped to 0,01 … 100 and written back. True when the value
// changed.
bool TLibForm::ApplyEditRule(QLineEdit *edit, double &value)
{
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) {
        edit->setText(FloatToStr(value));
        edit->repaint();
        return false;
    }
    double number = 0;
    if (!TextToFloat(text.toStdString(), number))
        number = 0;
    // The match is tested before clamping, so "500" against a stored 100 still counts as a change
    // and is written back as "100".
    if (number == value)
        return false;
    value = std::clamp(number, kMinValue, kMaxValue);
    edit->setText(FloatToStr(value));
    return true;
}

void TLibForm::RedrawIfModified()
{
    // Called before a copy, a zoom or a feeler toggle, so the charts match the edits' text first.
    if (editTay->isModified() || editV0->isModified()) {
        Redraw();
        editTay->setModified(false);
        editV0->setModified(false);
    }
}

void TLibForm::EditKeyEnter(QLineEdit *edit)
{
    // Enter in the V0 edit always redraws; in the τ edit only when its text was changed.
    if (edit == editV0 || edit->isModified()) {
        Redraw();
        edit->setModified(false);
    }
}

void TLibForm::EditExit(QLineEdit *edit)
{
    if (edit->isModified()) {
        Redraw();
        edit->setModified(false);
    }
}

// ---- Families and parameters ---------------------------------------------

void TLibForm::ChooseFamily(int family)
{
    family = std::clamp(family, 1, 7);
    comboBoxF->setCurrentIndex(family - 1);
    // Only a move from family 7 to 1, as when the odometer wraps forward, resets k, l and m to 0,
    // 1 and 0.
    if (family == 1 && current.family == 7) {
        current.k = 0;
        current.l = 1;
        current.m = 0;
        SetParameterCombos();
    }
    current.family = family;

    // l applies only to the power families 1 to 3, m to every family but 7; the plain τ picture
    // goes with the power families and τ0,01 with the rest.
    const bool power = family <= 3;
    const bool gaussian = family == 7;
    comboBoxL->setEnabled(power);
    comboBoxM->setEnabled(!gaussian);
    for (QComboBox *combo : {comboBoxK, comboBoxL, comboBoxM}) {
        QPalette p = combo->palette();
        // Disabled combos take the window colour so they read as unused.
        p.setColor(QPalette::Base, combo->isEnabled() ? palette().color(QPalette::Base)
                                                      : palette().color(QPalette::Window));
        combo->setPalette(p);
    }
    labelL->setVisible(power);
    labelM->setVisible(!gaussian);
    for (int i = 0; i < 7; ++i)
        images[i]->setVisible(i + 1 == family);
    imageTi->setVisible(power);
    imageTi001->setVisible(!power);
}

void TLibForm::SetParameterCombos()
{
    // Indices are values minus each combo's first value: k and m from 0, l from 1.
    comboBoxK->setCurrentIndex(current.k);
    comboBoxL->setCurrentIndex(current.l - 1);
    comboBoxM->setCurrentIndex(current.m);
}

// An odometer over the parameters the family uses, the fastest digit
// first; a digit moves only when the one before it wrapped.
void TLibForm::StepParameters(int step)
{
    // Example: family 2 with k 0, l 4, m 4 and step +1: m wraps to 0, l wraps to 1, k becomes 1
    // and stops the carry. Family 7 with k 4 wraps k to 0, then the family passes 7 and wraps to
    // 1.
    bool carry = true;
    const auto move = [&carry, step](int &digit, int low, int high) {
        if (!carry)
            return;
        digit += step;
        carry = false;
        if (digit < low) {
            digit = high;
            carry = true;
        } else if (digit > high) {
            digit = low;
            carry = true;
        }
    };
    if (current.family <= 3) {
        move(current.m, 0, 4);
        move(current.l, 1, 4);
        move(current.k, 0, 4);
    } else if (current.family <= 6) {
        move(current.m, 0, 4);
        move(current.k, 0, 4);
    } else {
        move(current.k, 0, 4);
    }
    // A carry left after every digit wrapped moves on to the next or previous family; ChooseFamily
    // then updates the combos, pictures and enabled states.
    if (carry) {
        int family = current.family;
        move(family, 1, 7);
        ChooseFamily(family);
    }
    SetParameterCombos();
    Redraw();
}

void TLibForm::N4Click()
{
    StepParameters(+1);
}

void TLibForm::N5Click()
{
    StepParameters(-1);
}

void TLibForm::N7Click()
{
    chosen.family = current.family;
    chosen.k = current.k;
    chosen.l = current.l;
    chosen.m = current.m;
    // Applying the edit rules here reads text typed but never confirmed, and clamps it before it
    // is kept.
    ApplyEditRule(editTay, current.tau);
    ApplyEditRule(editV0, current.V0);
    chosen.tau = current.tau;
    chosen.V0 = current.V0;
    // The flag is set before accept, because accept ends in done, which reloads chosen into the
    // window.
    chosenFlag = true;
    accept();
}

// The window always shows the signal with its amplitude spectrum; the
// items only mark the choice.
void TLibForm::N9Click()
{
    actionN9->setChecked(true);
}

void TLibForm::N10Click()
{
    actionN10->setChecked(true);
}

void TLibForm::N11Click()
{
    // Both copies first switch to the print look; timer1 grabs the whole client area, timer3 only
    // the charts, and timer2 then restores the look.
    StartPrintLook();
    timer1->start();
}

void TLibForm::N12Click()
{
    StartPrintLook();
    timer3->start();
}

void TLibForm::N3Click()
{
    reject();
}

void TLibForm::N13Click()
{
    const QImage picture = VisibleFormula();
    // Nothing is copied when no formula picture is shown.
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

void TLibForm::N14Click()
{
    // ChooseFamily leaves at most one picture shown, so at most one file is saved.
    for (QLabel *image : images)
        if (!image->isHidden())
            SaveImageAsBitmap(this, image->pixmap().toImage());
}

void TLibForm::ComboBoxFChange(int index)
{
    ChooseFamily(index + 1);
    Redraw();
}

void TLibForm::ComboBoxKChange(int index)
{
    current.k = index;
    Redraw();
}

void TLibForm::ComboBoxLChange(int index)
{
    // Combo L starts at l = 1, so its index is one below the value.
    current.l = index + 1;
    Redraw();
}

void TLibForm::ComboBoxMChange(int index)
{
    current.m = index;
    Redraw();
}

// ---- Copy to the clipboard ------------------------------------------------

void TLibForm::StartPrintLook()
{
    // Typed values reach the charts before the look changes; moving focus to the family combo
    // takes it off the edits.
    RedrawIfModified();
    comboBoxF->setFocus();
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    diagramSignal->SetPrintMode();
    diagramSpectr->SetPrintMode();
    editTay->setFrame(false);
    editV0->setFrame(false);
    toolBar->hide();
}

// The client area lies below the menu bar.
void TLibForm::Timer1Timer()
{
    timer1->stop();
    CopyFormRectToClipboard(this, 0, menuBar->geometry().bottom() + 1, width(), height());
    timer2->start();
}

void TLibForm::Timer2Timer()
{
    // Undoes each change StartPrintLook made except the focus move.
    timer2->stop();
    setPalette(savedPalette);
    diagramSignal->ResetPrintMode();
    diagramSpectr->ResetPrintMode();
    editTay->setFrame(true);
    editV0->setFrame(true);
    toolBar->show();
}

void TLibForm::Timer3Timer()
{
    timer3->stop();
    // The grab ends at the charts' bottom edge in dialog coordinates: the main panel's offset plus
    // the chart's bottom.
    const int bottom = mainPanel->y() + diagramSignal->y() + diagramSignal->height();
    CopyFormRectToClipboard(this, 0, menuBar->geometry().bottom() + 1, width(), bottom);
    timer2->start();
}

// ---- Charts and hover panels ----------------------------------------------

void TLibForm::ToggleFeeler(TDiagram *diagram, QToolButton *button)
{
    RedrawIfModified();
    diagram->SetShowFeeler(!diagram->GetShowFeeler());
    // The button follows the chart's actual feeler state rather than its own click state, so both
    // stay in step when the toggle comes from a chart click.
    button->setChecked(diagram->GetShowFeeler());
}

void TLibForm::OpenZoom(TDiagram *diagram)
{
    RedrawIfModified();
    // With no zoomWindow set, a local window is used that lives only until this method returns.
    if (zoomWindow) {
        zoomWindow->ShowEnlarged(diagram);
    } else {
        TDiagramIncrease zoom(this);
        zoom.ShowEnlarged(diagram);
    }
}

void TLibForm::ChartHover(TDiagram *diagram)
{
    const bool isSignal = diagram == diagramSignal;
    QFrame *own = isSignal ? panelSignal : panelSpectr;
    QFrame *other = isSignal ? panelSpectr : panelSignal;
    // Moving onto one chart hides the other chart's panel and allows it to show again.
    other->hide();
    (isSignal ? spectrPanelAllowed : signalPanelAllowed) = true;
    // A panel switched off by a right-click stays hidden while the mouse stays on its chart, until
    // the other chart or any other part of the window is hovered.
    if (isSignal ? signalPanelAllowed : spectrPanelAllowed) {
        own->show();
        own->raise();
    }
}

void TLibForm::ChartRightPress(TDiagram *diagram)
{
    const bool isSignal = diagram == diagramSignal;
    QFrame *own = isSignal ? panelSignal : panelSpectr;
    bool &allowed = isSignal ? signalPanelAllowed : spectrPanelAllowed;
    // A right-click flips both the panel's visibility and whether hovering may show it again.
    allowed = !allowed;
    own->setVisible(!own->isVisible());
}

void TLibForm::HideBothPanels()
{
    panelSignal->hide();
    panelSpectr->hide();
    // Leaving the charts lifts any right-click block on both panels.
    signalPanelAllowed = true;
    spectrPanelAllowed = true;
}

// ---- Events ---------------------------------------------------------------

bool TLibForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == diagramSignal || watched == diagramSpectr) {
        auto *diagram = static_cast<TDiagram *>(watched);
        QToolButton *measure = diagram == diagramSignal ? speedButtonMSig : speedButtonMSp;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            ChartHover(diagram);
        } else if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                ChartRightPress(diagram);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                ToggleFeeler(diagram, measure);
        }
        // Chart events are only watched, never consumed, so the chart still handles them.
        return false;
    }
    if (watched == editTay || watched == editV0) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EditKeyEnter(edit);
                // Enter and Return are consumed, so the key goes on neither to the edit nor to the
                // dialog.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Focus loss is only watched, so the edit still handles it.
            EditExit(edit);
        }
    }
    if (watched == mainPanel && event->type() == QEvent::Resize)
        PlaceComponents();
    if (event->type() == QEvent::MouseMove && watched == mainPanel) {
        // A chart passes its moves on to the panel beneath it.
        const QWidget *child = mainPanel->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (child == diagramSignal || child == diagramSpectr)
            return QDialog::eventFilter(watched, event);
    }
    // Any other Enter or move on a filtered widget means the mouse left the charts, so both panels
    // hide.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        HideBothPanels();
    return QDialog::eventFilter(watched, event);
}

void TLibForm::showEvent(QShowEvent *event)
{
    // Only a show started by the program, not a window-system restore, clears the last choice and
    // redraws.
    if (!event->spontaneous()) {
        chosenFlag = false;
        Redraw();
    }
    QDialog::showEvent(event);
}

void TLibForm::ShowParameters(const TPulseParameters &parameters)
{
    const TPulse clamped(parameters);
    // The parameters go through TPulse before they are kept, and each control is then set from the
    // result.
    current = clamped.Parameters();
    ChooseFamily(current.family);
    SetParameterCombos();
    editV0->setText(FloatToStr(current.V0));
    editTay->setText(FloatToStr(current.tau));
    Redraw();
}

void TLibForm::done(int result)
{
    // Every way of closing ends here, so the window drops what was being browsed and reopens on
    // the last chosen signal; after a reject chosen is unchanged.
    ShowParameters(chosen);
    QDialog::done(result);
}

} // namespace orvane
