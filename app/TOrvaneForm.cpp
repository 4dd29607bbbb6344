// Main window.
#include "app/TOrvaneForm.h"

#include "app/TAxisCaptionPicture.h"
#include "app/THelloForm.h"
#include "app/THourglass.h"
#include "app/TParametersBox.h"
#include "app/TTimingPage.h"
#include "charting/TDiagram.h"
#include "common/Fonts.h"
#include "common/TIconSet.h"
#include "common/TNumericKeyFilter.h"
#include "editors/TDiagramEditor.h"
#include "editors/TDiagramFrame.h"
#include "editors/TDiagramIncrease.h"
#include "editors/TTabEditorForm.h"
#include "library/TLibForm.h"
#include "spectral/TSpAnTurnForm.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace orvane {

TOrvaneForm::TOrvaneForm(QWidget *parent, bool showSplash) : QMainWindow(parent)
{
    setWindowTitle("Orvane");
    setFont(SansFont(8));
    setMouseTracking(true);
    // The order matters. CreateMenu and CreateToolBar only place the actions that CreateActions
    // stored in items, and CreatePages installs a filter on toolBar1, so it must come after
    // CreateToolBar.
    CreateActions();
    CreateMenu();
    CreateToolBar();
    CreatePages();
    // The analysis commands stay disabled until SignalAccepted enables them for the first accepted
    // signal.
    EnableAnalysisCommands(false);
    setWindowState(Qt::WindowMaximized);

    if (showSplash) {
        // The splash has no parent and is sized for the main window's screen.
        helloForm = new THelloForm(nullptr, ScreenSize());
        helloForm->show();
        // repaint paints the splash at once, so its countdown starts now rather than when the
        // event loop first runs.
        helloForm->repaint();
    }
}

TOrvaneForm::~TOrvaneForm()
{
    // Tabs going away must not look like a page change to the handlers.
    pageControl1->disconnect(this);
    // The splash belongs to no window; it must not outlive the program.
    delete helloForm.data();
}

// ---- Construction ----

QAction *TOrvaneForm::makeAction(int number, const QString &text, const QString &hint, int glyph)
{
    auto *action = new QAction(text, this);
    // The object name is "N" followed by the number: item 2 becomes "N2".
    action->setObjectName(QString("N%1").arg(number));
    // A negative glyph means the action gets no icon.
    if (glyph >= 0)
        action->setIcon(TIconSet::Icon(static_cast<TIconSet::Glyph>(glyph)));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    // items holds the action by its number; MenuItem accepts numbers 0 to 28, and a repeated
    // number would replace the earlier action.
    items[number] = action;
    return action;
}

// One action per command, shared by the menu item and the tool button, so
// that a button's down state and its item's check mark never disagree.
void TOrvaneForm::CreateActions()
{
    connect(makeAction(2, "Задать графически", "Графическое задание сигнала", TIconSet::DrawSignal),
            &QAction::triggered, this, [this] { N2Click(); });
    connect(makeAction(3, "Задать таблично", "Табличное задание сигнала", TIconSet::TableSignal),
            &QAction::triggered, this, [this] { N3Click(); });
    connect(makeAction(28, "Библиотека сигналов", "Библиотека сигналов", TIconSet::LibrarySignal),
            &QAction::triggered, this, [this] { SpeedButton11Click(); });
    connect(makeAction(6, "Модуль спектрального анализа"), &QAction::triggered, this, [this] { N6Click(); });

    // A QActionGroup is exclusive by default, so checking one anchor unchecks the other; the same
    // holds for the input modes, the frequency units and the spectrum views.
    auto *anchors = new QActionGroup(this);
    anchors->addAction(makeAction(9, "Привязать к нулевой абсциссе"));
    anchors->addAction(makeAction(10, "Привязать к началу сигнала"));
    auto *modes = new QActionGroup(this);
    modes->addAction(makeAction(13, "Вводить число отсчётов"));
    modes->addAction(makeAction(14, "Вводить период дискретизации"));

    // The three series actions belong to no group, so each one is switched on and off by itself.
    makeAction(24, "Спектр аналогового сигнала", "Показывать график спектра непрерывного сигнала",
               TIconSet::AnalogSpectrum);
    makeAction(25, "Спектр дискретного сигнала", "Показывать график спектра дискретного сигнала",
               TIconSet::DiscreteSpectrum);
    makeAction(26, "ДПФ", "Показывать результат ДПФ", TIconSet::DftResult);
    auto *units = new QActionGroup(this);
    units->addAction(makeAction(17, "Круговая частота"));
    units->addAction(makeAction(18, "Циклическая частота"));
    auto *views = new QActionGroup(this);
    views->addAction(makeAction(27, "Основная часть спектра", "Показывать основную часть спектра", TIconSet::MainPart));
    views->addAction(makeAction(20, "Один период спектра дискретного сигнала",
                                "Показывать один период спектра дискретного сигнала", TIconSet::OnePeriod));
    views->addAction(makeAction(21, "Два периода спектра дискретного сигнала",
                                "Показывать два периода спектра дискретного сигнала", TIconSet::TwoPeriods));
    views->addAction(makeAction(22, "Четыре периода спектра дискретного сигнала",
                                "Показывать четыре периода спектра дискретного сигнала", TIconSet::FourPeriods));
    // "Выход" is a word on the menu bar, like its neighbours, and a glyph on
    // the tool bar; a menu bar shows the icon of an action instead of its
    // text, so the tool button gets an action of its own for the same command.
    makeAction(4, "Выход");
    exitButton = new QAction(TIconSet::Icon(TIconSet::Exit), "Выход", this);
    exitButton->setObjectName("SpeedButton10");
    exitButton->setToolTip("Выход");
    connect(exitButton, &QAction::triggered, this, [this] { N4Click(); });

    for (int number : {9, 10, 13, 14, 24, 25, 26, 17, 18, 27, 20, 21, 22})
        items[number]->setCheckable(true);
    // The initial marks are zero abscissa, enter N, all three spectra, circular frequency and two
    // periods.
    for (int number : {9, 13, 24, 25, 26, 17, 21})
        items[number]->setChecked(true);

    // triggered is emitted after a checkable action has already flipped its check state, so the
    // handlers read the new state.
    connect(items[9], &QAction::triggered, this, [this] { N9Click(); });
    connect(items[10], &QAction::triggered, this, [this] { N10Click(); });
    connect(items[13], &QAction::triggered, this, [this] { N13Click(); });
    connect(items[14], &QAction::triggered, this, [this] { N14Click(); });
    connect(items[24], &QAction::triggered, this, [this] { N24Click(); });
    connect(items[25], &QAction::triggered, this, [this] { N25Click(); });
    connect(items[26], &QAction::triggered, this, [this] { N26Click(); });
    connect(items[17], &QAction::triggered, this, [this] { N17Click(); });
    connect(items[18], &QAction::triggered, this, [this] { N18Click(); });
    connect(items[27], &QAction::triggered, this, [this] { N27Click(); });
    connect(items[20], &QAction::triggered, this, [this] { N20Click(); });
    connect(items[21], &QAction::triggered, this, [this] { N21Click(); });
    connect(items[22], &QAction::triggered, this, [this] { N22Click(); });
    // The menu-bar item 4 and exitButton both lead to N4Click.
    connect(items[4], &QAction::triggered, this, [this] { N4Click(); });
}

void TOrvaneForm::CreateMenu()
{
    QMenuBar *bar = menuBar();
    QMenu *signal = bar->addMenu("Сигнал");
    // Submenu and menu-bar actions are also stored in items, so MenuItem reaches them by number
    // like the commands.
    items[1] = signal->menuAction();
    signal->addAction(items[2]);
    signal->addAction(items[3]);
    signal->addAction(items[28]);

    QMenu *settings = bar->addMenu("Настройка");
    items[5] = settings->menuAction();
    settings->addAction(items[6]);
    settings->addSeparator();
    n7 = settings->addMenu("Сетка дискретизации");
    n7->addAction(items[9]);
    n7->addAction(items[10]);
    n12 = settings->addMenu("Ввод парметров");
    n12->addAction(items[13]);
    n12->addAction(items[14]);
    settings->addSeparator();
    n16 = settings->addMenu("Результат");
    n16->addAction(items[24]);
    n16->addAction(items[25]);
    n16->addAction(items[26]);
    n16->addSeparator();
    n16->addAction(items[17]);
    n16->addAction(items[18]);
    n16->addSeparator();
    for (int number : {27, 20, 21, 22})
        n16->addAction(items[number]);
    // The submenu actions 7, 12 and 16 let EnableAnalysisCommands disable each submenu as a whole.
    items[7] = n7->menuAction();
    items[12] = n12->menuAction();
    items[16] = n16->menuAction();

    // Two items without caption or command stand between "Настройка" and
    // "Выход" on the menu bar.
    items[15] = bar->addAction(QString());
    items[19] = bar->addAction(QString());
    bar->addAction(items[4]);
}

void TOrvaneForm::CreateToolBar()
{
    toolBar1 = addToolBar("ToolBar1");
    toolBar1->setObjectName("ToolBar1");
    toolBar1->setMovable(false);
    toolBar1->setFloatable(false);
    toolBar1->setIconSize(QSize(20, 20));
    toolBar1->setFixedHeight(29);
    // No context menu is offered on the tool bar.
    toolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int number : {2, 3, 28})
        toolBar1->addAction(items[number]);
    toolBar1->addSeparator();
    for (int number : {24, 25, 26})
        toolBar1->addAction(items[number]);
    toolBar1->addSeparator();
    for (int number : {27, 20, 21, 22})
        toolBar1->addAction(items[number]);
    toolBar1->addSeparator();
    toolBar1->addAction(exitButton);
    // SpeedButton maps the numbers 1 to 11 onto the tool buttons the bar created; button 10 is
    // exitButton's and gets its earlier name again.
    for (int b = 1; b <= 11; ++b)
        SpeedButton(b)->setObjectName(QString("SpeedButton%1").arg(b));
}

void TOrvaneForm::CreatePages()
{
    pageControl1 = new QTabWidget(this);
    pageControl1->setObjectName("PageControl1");
    setCentralWidget(pageControl1);

    tabSheet1 = new QWidget;
    tabSheet1->setObjectName("TabSheet1");
    // The frames get no geometry here; LayoutPages places them at the first paint.
    dfs = new TDiagramFrame(tabSheet1);
    dfs->setObjectName("DFs");
    groupBox1 = new TParametersBox(tabSheet1);
    label5 = new QLabel("Сигнал не задан", tabSheet1);
    label5->setObjectName("Label5");
    QFont big = SerifFont(18);
    // The pixel size replaces the point size given to SerifFont, so the caption is 24 pixels high
    // on any screen.
    big.setPixelSize(24);
    big.setBold(true);
    big.setItalic(true);
    label5->setFont(big);
    QPalette red = label5->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label5->setPalette(red);
    // label5 is sized now so that LayoutPages can centre it using its width and height.
    label5->adjustSize();
    pageControl1->addTab(tabSheet1, "Сигнал");

    tabSheet2 = new QWidget;
    tabSheet2->setObjectName("TabSheet2");
    dfas = new TDiagramFrame(tabSheet2);
    dfas->setObjectName("DFAS");
    dfps = new TDiagramFrame(tabSheet2);
    dfps->setObjectName("DFPS");
    pageControl1->addTab(tabSheet2, "Амплитудный и фазовый спектр");

    tabSheet3 = new QWidget;
    tabSheet3->setObjectName("TabSheet3");
    pageControl1->addTab(tabSheet3, "Время выполения ДПФ и БПФ");

    TDiagram *signal = dfs->Diagram();
    signal->SetNameDiagram("Сигнал");
    signal->SetNameY("s(t),  s(nT), В");
    signal->SetNameX("t,c");
    dfas->Diagram()->SetNameDiagram("Амплитудный спектр");
    dfps->Diagram()->SetNameDiagram("Фазовый спектр");
    // The pictures are members because ShowAxisCaptions hands their addresses to the charts.
    image1 = TAxisCaptionPicture::Image1();
    image2 = TAxisCaptionPicture::Image2();
    image3 = TAxisCaptionPicture::Image3();
    image4 = TAxisCaptionPicture::Image4();
    // With no analysis yet, this shows the circular-frequency captions.
    ShowAxisCaptions();

    TNumericKeyFilter::Install(EditN(), TNumericKeyFilter::Digits);
    TNumericKeyFilter::Install(EditM(), TNumericKeyFilter::Digits);
    TNumericKeyFilter::Install(EditT(), TNumericKeyFilter::Decimal);
    // The form filters the three edits, so Enter or losing focus commits their text through
    // eventFilter.
    for (QLineEdit *edit : {EditN(), EditM(), EditT()})
        edit->installEventFilter(this);
    EditN()->setText("10");
    EditM()->setText("0");
    // T starts read-only because entering N is the checked input mode.
    TParametersBox::SetEditable(EditT(), false);

    connect(pageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageControl1Change(index); });
    // A move over one spectrum chart hides the tools of the other one.
    connect(dfas->Diagram(), &TDiagram::OnMouseMove, this, [this] { DFASDiagramMouseMove(); });
    connect(dfps->Diagram(), &TDiagram::OnMouseMove, this, [this] { DFPSDiagramMouseMove(); });
    // The pages are filtered for their resize events, which lay them out again after the first
    // paint.
    for (QWidget *page : {tabSheet1, tabSheet2, tabSheet3})
        page->installEventFilter(this);

    WatchMouseMoves(this);
    WatchMouseMoves(toolBar1);
    WatchMouseMoves(pageControl1);
    for (QWidget *page : {tabSheet1, tabSheet2, tabSheet3})
        WatchMouseMoves(page);
    WatchMouseMoves(groupBox1);
    // The labels cover parts of the box, so their moves are watched too; otherwise they would not
    // hide the frames' tools.
    for (QLabel *label : groupBox1->findChildren<QLabel *>())
        WatchMouseMoves(label);
    WatchMouseMoves(label5);
}

void TOrvaneForm::WatchMouseMoves(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

// Called once, at start-up.
void TOrvaneForm::SetEngine(TSpAnEngine &engine)
{
    this->engine = &engine;
    // analysis computes on the engine and draws into the three charts of the first two pages; a
    // second call replaces it.
    analysis = std::make_unique<TAnalysis>(engine, *dfs->Diagram(), *dfas->Diagram(), *dfps->Diagram());
    if (!timingPage) {
        timingPage = new TTimingPage(engine, tabSheet3);
        timingPage->setGeometry(tabSheet3->rect());
        // TApplicationWindows calls SetEngine before SetZoomWindow, so zoomWindow is still null
        // here. SetZoomWindow later forwards the window to timingPage.
        timingPage->SetZoomWindow(zoomWindow);
        // While a measurement runs, the analysis commands are disabled. PageControl1Change enables
        // them again, but only when a signal is set.
        connect(timingPage, &TTimingPage::measurementStarted, this, [this] { EnableAnalysisCommands(false); });
        // The recomputation is not done here; it is deferred to the next page change through the
        // dirty mark.
        connect(timingPage, &TTimingPage::measured, this, [this] {
            if (analysis)
                analysis->SetMeasurementDirty();
        });
        // A move over the timing chart hides the tools of the other three frames.
        connect(timingPage->DFTime()->Diagram(), &TDiagram::OnMouseMove, this, [this] {
            for (TDiagramFrame *frame : {dfas, dfps, dfs})
                frame->HideTools();
        });
        WatchMouseMoves(timingPage);
        WatchMouseMoves(timingPage->GroupBox2());
        for (QLabel *label : timingPage->GroupBox2()->findChildren<QLabel *>())
            WatchMouseMoves(label);
    }
    // Empty charts until the first signal: no series, just the net.
    for (TDiagram *d : {dfs->Diagram(), dfas->Diagram(), dfps->Diagram()}) {
        // Every series is hidden, so ShowDiagram draws only the net until SignalAccepted shows the
        // samples.
        for (unsigned char k = 0; k < d->GetKeeperListLength(); ++k)
            d->GetKeeper(k)->Hide();
        d->ShowDiagram();
    }
    ShowAnalysisTexts();
}

void TOrvaneForm::SetZoomWindow(TDiagramIncrease *window)
{
    // The window is kept so that a timing page created later by SetEngine receives it as well.
    zoomWindow = window;
    for (TDiagramFrame *frame : {dfs, dfas, dfps})
        frame->SetZoomWindow(window);
    if (timingPage)
        timingPage->SetZoomWindow(window);
}

// ---- Components ----

QAction *TOrvaneForm::MenuItem(int number) const
{
    // Numbers outside 0 to 28 give null instead of reading past items.
    return number >= 0 && number < 29 ? items[number] : nullptr;
}

QToolButton *TOrvaneForm::SpeedButton(int number) const
{
    // Button n maps to the item at index n: button 1 to item 2, button 3 to item 24, and button 11
    // to item 28. Index 0 is unused, and button 10's entry is replaced by exitButton.
    static const int itemOfButton[] = {0, 2, 3, 24, 25, 26, 27, 20, 21, 22, 4, 28};
    if (number < 1 || number > 11)
        return nullptr;
    QAction *action = number == 10 ? exitButton : items[itemOfButton[number]];
    // The tool bar made one button per action, and widgetForAction returns it.
    return qobject_cast<QToolButton *>(toolBar1->widgetForAction(action));
}

THelloForm *TOrvaneForm::HelloForm() const
{
    return helloForm;
}

QWidget *TOrvaneForm::TabSheet(int number) const
{
    switch (number) {
    case 1: return tabSheet1;
    case 2: return tabSheet2;
    case 3: return tabSheet3;
    default: return nullptr;
    }
}

QLineEdit *TOrvaneForm::EditN() const
{
    return groupBox1->EditN();
}

QLineEdit *TOrvaneForm::EditM() const
{
    return groupBox1->EditM();
}

QLineEdit *TOrvaneForm::EditT() const
{
    return groupBox1->EditT();
}

QSize TOrvaneForm::ScreenSize() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, 1024 × 768 is assumed.
    return s ? s->size() : QSize(1024, 768);
}

// ---- Views shared by the commands ----

void TOrvaneForm::EnableAnalysisCommands(bool enable)
{
    // Disabling the submenu actions 7, 12 and 16 disables every item inside them.
    for (int number : {7, 12, 16, 24, 25, 26, 27, 20, 21, 22})
        items[number]->setEnabled(enable);
}

void TOrvaneForm::UpdateSignalKindView()
{
    if (!analysis)
        return;
    // For a table signal, the width labels are hidden and the grid-anchor submenu, the input-mode
    // submenu and the analog spectrum are disabled.
    const bool table = analysis->TableSignal();
    for (QLabel *label : groupBox1->WidthLabels())
        label->setVisible(!table);
    for (int number : {7, 12, 24})
        items[number]->setEnabled(!table);
    // The analysis decides which of N and T may be typed into.
    TParametersBox::SetEditable(EditN(), !analysis->IsNReadOnly());
    TParametersBox::SetEditable(EditT(), !analysis->IsTReadOnly());
}

void TOrvaneForm::ShowAnalysisTexts()
{
    if (!analysis)
        return;
    groupBox1->ShowTexts(analysis->EditNText(), analysis->EditMText(), analysis->EditTText());
    // Each number names a label of the group box. Its text is set and then adjustSize lets the
    // label grow or shrink to fit it.
    const std::pair<int, std::string> texts[] = {
        {7, analysis->Label7()},   {12, analysis->Label12()}, {10, analysis->Label10()}, {17, analysis->Label17()},
        {20, analysis->Label20()}, {21, analysis->Label21()}, {22, analysis->Label22()}, {23, analysis->Label23()},
        {24, analysis->Label24()}, {27, analysis->Label27()},
    };
    for (const auto &[number, text] : texts) {
        QLabel *label = groupBox1->Label(number);
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    }
}

// After the analysis fitted the charts' ranges, they become the frames'
// home limits.
void TOrvaneForm::SaveHomeLimits()
{
    for (TDiagramFrame *frame : {dfs, dfas, dfps})
        frame->SaveHomeLimits();
}

void TOrvaneForm::ShowAxisCaptions()
{
    const bool circular = !analysis || analysis->GetFrequencyUnit() == TAnalysis::FrequencyUnit::Circular;
    TDiagram *amplitude = dfas->Diagram();
    TDiagram *phase = dfps->Diagram();
    for (TDiagram *d : {amplitude, phase})
        d->EnableLine(false);
    if (circular) {
        // In circular units, the pictures carry the Greek captions and each text name is a single
        // space.
        amplitude->SetBitmapY(&image1);
        amplitude->SetNameY(" ");
        phase->SetBitmapY(&image3);
        phase->SetNameY(" ");
        for (TDiagram *d : {amplitude, phase}) {
            d->SetBitmapX(&image2);
            d->SetNameX(" ");
        }
    } else {
        // In cyclic units, the amplitude Y axis and both X axes use plain text, while the phase Y
        // axis still needs image4 for its φ and subscripts.
        amplitude->SetBitmapY(nullptr);
        amplitude->SetNameY("|S(f)|, T|Sд(f)|, T|Sд(kF)|");
        phase->SetBitmapY(&image4);
        for (TDiagram *d : {amplitude, phase}) {
            d->SetBitmapX(nullptr);
            d->SetNameX("f,Гц");
        }
    }
    for (TDiagram *d : {amplitude, phase})
        d->EnableLine(true);
}

// ---- Signal sources ----

// The graphical editor gets its captions and red pen once, whichever of
// the graphical and the library command comes first.
void TOrvaneForm::PrepareGraphEditor()
{
    // The flag makes this run once; without an editor, it does nothing and the flag stays set.
    if (!graphEditorUnopened || !diagramEditor)
        return;
    graphEditorUnopened = false;
    TDiagram *diagram = diagramEditor->Diagram();
    diagram->SetNameDiagram("Сигнал");
    diagram->SetNameY("s(t),В");
    diagram->SetNameX("t,c");
    diagramEditor->SetDrawColor(clRed);
    diagramEditor->setWindowTitle("Orvane: Графическое задание сигнала");
}

void TOrvaneForm::N2Click()
{
    if (!diagramEditor)
        return;
    PrepareGraphEditor();
    // RunModal returns when the editor closes; only an accepted drawing reaches the analysis.
    diagramEditor->RunModal();
    if (diagramEditor->IsAccepted())
        AcceptDrawnSignal(*diagramEditor);
}

void TOrvaneForm::N3Click()
{
    if (!tabEditorForm)
        return;
    if (tableEditorUnopened) {
        tabEditorForm->setWindowTitle("Orvane: Табличное задание сигнала");
        tableEditorUnopened = false;
    }
    // exec blocks until the table editor closes.
    tabEditorForm->exec();
    if (tabEditorForm->IsAccepted())
        AcceptTableSignal(*tabEditorForm);
}

void TOrvaneForm::SpeedButton11Click()
{
    PrepareGraphEditor();
    // RunModal returns true when a signal was chosen in the library.
    if (libForm && libForm->RunModal())
        AcceptLibrarySignal(*libForm);
}

bool TOrvaneForm::AcceptDrawnSignal(const TDrawnSignalSource &source)
{
    if (!analysis)
        return false;
    // The hourglass lasts until return, so the cursor comes back on both the rejecting and the
    // accepting path.
    THourglass hourglass;
    // A rejected signal leaves the window as it was and returns false.
    if (!analysis->AcceptDrawnSignal(source))
        return false;
    SignalAccepted();
    return true;
}

bool TOrvaneForm::AcceptLibrarySignal(const TLibrarySignalSource &source)
{
    if (!analysis)
        return false;
    THourglass hourglass;
    if (!analysis->AcceptLibrarySignal(source))
        return false;
    SignalAccepted();
    return true;
}

bool TOrvaneForm::AcceptTableSignal(const TTableSignalSource &source)
{
    if (!analysis)
        return false;
    THourglass hourglass;
    if (!analysis->AcceptTableSignal(source))
        return false;
    SignalAccepted();
    return true;
}

// A source returned with a signal that the analysis accepted: the window
// shows the parameters and returns to the page "Сигнал".
void TOrvaneForm::SignalAccepted()
{
    TKeeper *samples = dfs->Diagram()->GetKeeper(1);
    // The samples series is hidden by SetEngine; the first accepted signal shows it and redraws
    // the chart once.
    if (!samples->IsVisible()) {
        samples->Show();
        dfs->Diagram()->ShowDiagram();
    }
    // Enabling must come before UpdateSignalKindView, which disables items 7, 12 and 24 again for
    // a table signal.
    EnableAnalysisCommands(true);
    groupBox1->show();
    label5->hide();
    UpdateSignalKindView();
    ShowAnalysisTexts();
    // The ranges the analysis just fitted become the zoom home of all three frames.
    SaveHomeLimits();
    // If another page was showing, switching to page 0 runs PageControl1Change, which only handles
    // a pending measurement there.
    pageControl1->setCurrentIndex(0);
}

// ---- Настройка ----

// The settings act from the next computation; nothing is recomputed now.
void TOrvaneForm::N6Click()
{
    if (engine)
        TurnSpAn(*engine, this);
}

void TOrvaneForm::N9Click()
{
    GridAnchorClick(TAnalysis::GridAnchor::ZeroAbscissa);
}

void TOrvaneForm::N10Click()
{
    GridAnchorClick(TAnalysis::GridAnchor::SignalStart);
}

void TOrvaneForm::GridAnchorClick(TAnalysis::GridAnchor anchor)
{
    // The check is set here too, so the group shows the chosen anchor even when this runs without
    // the action.
    items[anchor == TAnalysis::GridAnchor::ZeroAbscissa ? 9 : 10]->setChecked(true);
    if (!analysis)
        return;
    THourglass hourglass;
    // The anchor is applied on every click, even when it is unchanged. The home limits are saved
    // only when the analysis fitted the ranges.
    const bool fitted = analysis->SetGridAnchor(anchor);
    ShowAnalysisTexts();
    if (fitted)
        SaveHomeLimits();
}

void TOrvaneForm::N13Click()
{
    items[13]->setChecked(true);
    // The edits switch even before any signal exists; the analysis only records the mode.
    if (analysis)
        analysis->SetInputMode(TAnalysis::InputMode::EnterN);
    TParametersBox::SetEditable(EditT(), false);
    TParametersBox::SetEditable(EditN(), true);
    pageControl1->setCurrentIndex(0);
    // The group box is hidden until the first signal, so focus is set only when the edit is shown.
    if (EditN()->isVisible())
        EditN()->setFocus();
}

void TOrvaneForm::N14Click()
{
    items[14]->setChecked(true);
    if (analysis)
        analysis->SetInputMode(TAnalysis::InputMode::EnterT);
    TParametersBox::SetEditable(EditT(), true);
    TParametersBox::SetEditable(EditN(), false);
    pageControl1->setCurrentIndex(0);
    if (EditT()->isVisible())
        EditT()->setFocus();
}

void TOrvaneForm::N24Click()
{
    SeriesClick(0, items[24]);
}

void TOrvaneForm::N25Click()
{
    SeriesClick(1, items[25]);
}

void TOrvaneForm::N26Click()
{
    SeriesClick(2, items[26]);
}

// The item's check mark (and with it its button) has already turned over.
void TOrvaneForm::SeriesClick(int series, QAction *item)
{
    if (!analysis)
        return;
    THourglass hourglass;
    // item->isChecked() is already the new state, so it is the wanted visibility. Series 0, 1 and
    // 2 follow items 24, 25 and 26.
    if (analysis->SetSeriesVisible(series, item->isChecked()))
        SaveHomeLimits();
}

void TOrvaneForm::N17Click()
{
    FrequencyUnitClick(TAnalysis::FrequencyUnit::Circular);
}

void TOrvaneForm::N18Click()
{
    FrequencyUnitClick(TAnalysis::FrequencyUnit::Cyclic);
}

void TOrvaneForm::FrequencyUnitClick(TAnalysis::FrequencyUnit unit)
{
    items[unit == TAnalysis::FrequencyUnit::Circular ? 17 : 18]->setChecked(true);
    // Choosing the current unit recomputes nothing.
    if (!analysis || analysis->GetFrequencyUnit() == unit)
        return;
    THourglass hourglass;
    // The second argument is true when the spectrum page (index 1) is showing.
    const bool fitted = analysis->SetFrequencyUnit(unit, pageControl1->currentIndex() == 1);
    ShowAxisCaptions();
    ShowAnalysisTexts();
    if (fitted)
        SaveHomeLimits();
}

void TOrvaneForm::N27Click()
{
    SpectrumViewClick(TAnalysis::SpectrumView::MainPart);
}

void TOrvaneForm::N20Click()
{
    SpectrumViewClick(TAnalysis::SpectrumView::OnePeriod);
}

void TOrvaneForm::N21Click()
{
    SpectrumViewClick(TAnalysis::SpectrumView::TwoPeriods);
}

void TOrvaneForm::N22Click()
{
    SpectrumViewClick(TAnalysis::SpectrumView::FourPeriods);
}

void TOrvaneForm::SpectrumViewClick(TAnalysis::SpectrumView view)
{
    // The exclusive group has already moved the check mark; an unchanged view recomputes nothing.
    if (!analysis || analysis->GetSpectrumView() == view)
        return;
    THourglass hourglass;
    if (analysis->SetSpectrumView(view))
        SaveHomeLimits();
}

void TOrvaneForm::N4Click()
{
    close();
    // quit ends the event loop even while a splash is still open.
    QApplication::quit();
}

// ---- Pages ----

void TOrvaneForm::PageControl1Change(int index)
{
    if (!analysis)
        return;
    // Any page change after a timing run first recomputes what the run overwrote.
    if (analysis->MeasurementDirty()) {
        RecomputeAfterMeasurement();
        if (analysis->GetSignalKind() != TAnalysis::SignalKind::None) {
            EnableAnalysisCommands(true);
            UpdateSignalKindView();
        }
    }
    if (index == 1) {
        THourglass hourglass;
        // On the spectrum page, the ranges are fitted if needed, and only the two spectrum frames
        // take them as their home.
        if (analysis->FitSpectrumRanges()) {
            dfas->SaveHomeLimits();
            dfps->SaveHomeLimits();
        }
    }
}

// The timing run overwrote the engine's arrays that the spectrum of the
// discrete signal shows. The same parameters give the same spectra, so
// ranges that were valid stay valid, with any zoom the user made on them.
void TOrvaneForm::RecomputeAfterMeasurement()
{
    THourglass hourglass;
    // The flag is read before the recomputation and put back after the dirty mark is cleared, so
    // FitSpectrumRanges on the next page change sees it as it was.
    const bool valid = analysis->RangesValid();
    analysis->RecomputeDiscrete();
    analysis->ClearMeasurementDirty();
    analysis->RestoreRangesValid(valid);
    dfas->Diagram()->ShowDiagram();
    dfps->Diagram()->ShowDiagram();
}

// Closing the main window ends the program; the splash goes with it.
void TOrvaneForm::closeEvent(QCloseEvent *event)
{
    if (helloForm)
        helloForm->close();
    QMainWindow::closeEvent(event);
}

// ---- Layout at the first paint ----

void TOrvaneForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Layout waits for the first paint, when the pages have their real sizes.
    if (firstPaint)
        FormPaint();
}

void TOrvaneForm::FormPaint()
{
    // The flag is cleared first, so resizes caused by this layout reach LayoutPages through
    // eventFilter from now on.
    firstPaint = false;
    const int clientWidth = tabSheet1->width();
    if (ScreenSize().width() < 800)
        groupBox1->ScaleBy((clientWidth - 2) / double(TParametersBox::DesignWidth));
    LayoutPages();
    if (timingPage)
        timingPage->FirstPaintLayout();
    // Until a signal is set, the group box is hidden and label5 shows in its place.
    if (!analysis || analysis->GetSignalKind() == TAnalysis::SignalKind::None)
        groupBox1->hide();
    emit FirstPainted();
}

// The frames fill their pages above the group boxes; the layout follows
// the pages' size from the first paint on.
void TOrvaneForm::LayoutPages()
{
    const int w1 = tabSheet1->width(), h1 = tabSheet1->height();
    // On wide screens, the box spans the page; on narrow ones, it keeps the width ScaleBy gave it.
    if (ScreenSize().width() >= 800)
        groupBox1->resize(w1 - 2, groupBox1->height());
    // The box's bottom edge stays 5 pixels above the page's bottom.
    groupBox1->move(groupBox1->x(), h1 - groupBox1->height() - 5);
    // The signal chart fills the page above the box with a 2-pixel gap and is never less than 40
    // pixels high.
    dfs->setGeometry(0, 0, w1 - 2, std::max(groupBox1->y() - 2, 40));
    // label5 is centred horizontally on the box and vertically on the upper quarter of the box.
    label5->move(groupBox1->x() + groupBox1->width() / 2 - label5->width() / 2,
                 groupBox1->y() + groupBox1->height() / 4 - label5->height() / 2);

    const int w2 = tabSheet2->width(), h2 = tabSheet2->height();
    // Each spectrum chart takes half the page less 2 pixels: for h2 = 600, half = 298, so the
    // amplitude chart spans y 0 to 298 and the phase chart starts at y 300.
    const int half = std::max(h2 / 2 - 2, 40);
    dfas->setGeometry(0, 0, w2 - 2, half);
    dfps->setGeometry(0, half + 2, w2 - 2, half);
    if (timingPage)
        LayoutTimingPage();
}

// The chart of the timing page above its group box, as at the first paint.
void TOrvaneForm::LayoutTimingPage()
{
    timingPage->setGeometry(tabSheet3->rect());
    const int w3 = tabSheet3->width(), h3 = tabSheet3->height();
    QGroupBox *box = timingPage->GroupBox2();
    box->setGeometry(0, h3 - box->height() - 5, w3 - 2, box->height());
    // The chart fills the space above the box, like the signal chart on page 1, with at least 40
    // pixels.
    timingPage->DFTime()->setGeometry(0, 0, w3 - 2, std::max(box->y() - 2, 40));
}

// ---- Mouse moves and edits ----

void TOrvaneForm::FormMouseMove()
{
    for (TDiagramFrame *frame : {dfas, dfps, dfs})
        frame->HideTools();
    if (timingPage)
        timingPage->DFTime()->HideTools();
}

void TOrvaneForm::DFASDiagramMouseMove()
{
    dfps->HideTools();
}

void TOrvaneForm::DFPSDiagramMouseMove()
{
    dfas->HideTools();
}

void TOrvaneForm::EditNExit()
{
    // A read-only N belongs to the T input mode, so its text is not taken.
    if (!analysis || EditN()->isReadOnly())
        return;
    THourglass hourglass;
    ShowEditResult(analysis->EditNExit(EditN()->text().toStdString()));
}

void TOrvaneForm::EditMExit()
{
    if (!analysis)
        return;
    THourglass hourglass;
    ShowEditResult(analysis->EditMExit(EditM()->text().toStdString()));
}

void TOrvaneForm::EditTExit()
{
    if (!analysis || EditT()->isReadOnly())
        return;
    THourglass hourglass;
    ShowEditResult(analysis->EditTExit(EditT()->text().toStdString()));
}

// An exit can change all three edits (M lowers N, N and M move T).
void TOrvaneForm::ShowEditResult(const TAnalysis::TEditResult &result)
{
    ShowAnalysisTexts();
    // The result's texts are written after the analysis texts, so they are what the edits show.
    groupBox1->ShowTexts(result.nText, result.mText, result.tText);
    if (result.rangesFitted)
        SaveHomeLimits();
}

bool TOrvaneForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Moves over the three edits do not hide the frames' tools; moves over any other watched
    // widget do.
    if (type == QEvent::MouseMove && watched != EditN() && watched != EditM() && watched != EditT()) {
        FormMouseMove();
    } else if (type == QEvent::Resize && !firstPaint
               && (watched == tabSheet1 || watched == tabSheet2 || watched == tabSheet3)) {
        LayoutPages();
    } else if (type == QEvent::FocusOut || type == QEvent::KeyPress) {
        const bool enter = type == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        // Losing focus and pressing Return or Enter both commit the edit's text.
        if (type == QEvent::FocusOut || enter) {
            if (watched == EditN())
                EditNExit();
            else if (watched == EditM())
                EditMExit();
            else if (watched == EditT())
                EditTExit();
        }
    }
    // The event is always passed on, so the edits still receive their keys and focus changes.
    return QMainWindow::eventFilter(watched, event);
}


} // namespace orvane
