// The main window: tool bar, menu, the pages "Сигнал", "Амплитудный и
// фазовый спектр" and "Время выполения ДПФ и БПФ", and the commands that
// take a signal from a source and drive the analysis. The window shows
// what the analysis computes and holds no analysis of its own.
#pragma once

#include "app/TAnalysis.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace orvane {

class TDiagramEditor;
class TDiagramFrame;
class TDiagramIncrease;
class TLibForm;
class TTabEditorForm;
class TTimingPage;
class THelloForm;
class TParametersBox;
class TSpAnEngine;

class TOrvaneForm : public QMainWindow
{
    Q_OBJECT
public:
    // showSplash: the constructor shows the splash window (start-up does;
    // tests and benchmarks need not).
    explicit TOrvaneForm(QWidget *parent = nullptr, bool showSplash = true);
    ~TOrvaneForm() override;

    // The engine the analysis and the timing page run on; it must outlive
    // the window. Until it is given, the analysis commands do nothing.
    void SetEngine(TSpAnEngine &engine);
    // The windows the signal commands show (not owned; they must outlive
    // the window). A command without its window does nothing.
    void SetDiagramEditor(TDiagramEditor *editor) { diagramEditor = editor; }
    void SetTabEditorForm(TTabEditorForm *editor) { tabEditorForm = editor; }
    void SetLibForm(TLibForm *library) { libForm = library; }
    // The program's one zoom window, handed to every frame (not owned).
    void SetZoomWindow(TDiagramIncrease *window);

    // Components, for start-up, tests and the picture renderer.
    TAnalysis *Analysis() const { return analysis.get(); }
    // Menu items N1 … N28 by number; null for numbers without an item.
    QAction *MenuItem(int number) const;
    // SpeedButton1 … SpeedButton11 of the tool bar.
    QToolButton *SpeedButton(int number) const;
    QToolBar *ToolBar1() const { return toolBar1; }
    QTabWidget *PageControl1() const { return pageControl1; }
    QWidget *TabSheet(int number) const;
    TDiagramFrame *DFs() const { return dfs; }
    TDiagramFrame *DFAS() const { return dfas; }
    TDiagramFrame *DFPS() const { return dfps; }
    TParametersBox *GroupBox1() const { return groupBox1; }
    // The page "Время выполения ДПФ и БПФ" (null until the engine is given).
    TTimingPage *TimingPage() const { return timingPage; }
    QLineEdit *EditN() const;
    QLineEdit *EditM() const;
    QLineEdit *EditT() const;
    QLabel *Label5() const { return label5; }
    // The splash while it is open; null once it has closed.
    THelloForm *HelloForm() const;
    bool FirstPaintPending() const { return firstPaint; }

    // What each signal command does once its source has closed with a
    // signal: the analysis takes it (it may refuse it with a message), the
    // window shows the parameters on the page "Сигнал". False when refused.
    bool AcceptDrawnSignal(const TDrawnSignalSource &source);
    bool AcceptLibrarySignal(const TLibrarySignalSource &source);
    bool AcceptTableSignal(const TTableSignalSource &source);

    // N7, N12, N16 and SpeedButton3 … SpeedButton9 together.
    void EnableAnalysisCommands(bool enable);
    // Controls that depend on the kind of signal (analog or table).
    void UpdateSignalKindView();

signals:
    // After the first paint has laid the window out.
    void FirstPainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The screen the layout is made for.
    virtual QSize ScreenSize() const;

private:
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void CreatePages();
    QAction *makeAction(int number, const QString &text, const QString &hint = QString(), int glyph = -1);
    void WatchMouseMoves(QWidget *widget);

    // Handlers in the order of the menus.
    void N2Click();
    void N3Click();
    void SpeedButton11Click();
    void N6Click();
    void N9Click();
    void N10Click();
    void N13Click();
    void N14Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N17Click();
    void N18Click();
    void N27Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N4Click();
    void PageControl1Change(int index);
    void FormPaint();
    void FormMouseMove();
    void DFASDiagramMouseMove();
    void DFPSDiagramMouseMove();
    void EditNExit();
    void EditMExit();
    void EditTExit();

    // Steps shared by the commands.
    void SignalAccepted();
    void PrepareGraphEditor();
    void GridAnchorClick(TAnalysis::GridAnchor anchor);
    void SeriesClick(int series, QAction *item);
    void FrequencyUnitClick(TAnalysis::FrequencyUnit unit);
    void SpectrumViewClick(TAnalysis::SpectrumView view);
    void ShowAxisCaptions();
    void ShowAnalysisTexts();
    void ShowEditResult(const TAnalysis::TEditResult &result);
    void SaveHomeLimits();
    void RecomputeAfterMeasurement();
    void LayoutPages();
    void LayoutTimingPage();

    TSpAnEngine *engine = nullptr;
    TDiagramEditor *diagramEditor = nullptr;
    TTabEditorForm *tabEditorForm = nullptr;
    TLibForm *libForm = nullptr;
    std::unique_ptr<TAnalysis> analysis;
    QPointer<THelloForm> helloForm;
    QPointer<TDiagramIncrease> zoomWindow;

    QToolBar *toolBar1 = nullptr;
    QTabWidget *pageControl1 = nullptr;
    QWidget *tabSheet1 = nullptr;
    QWidget *tabSheet2 = nullptr;
    QWidget *tabSheet3 = nullptr;
    TTimingPage *timingPage = nullptr;
    TDiagramFrame *dfs = nullptr;
    TDiagramFrame *dfas = nullptr;
    TDiagramFrame *dfps = nullptr;
    TParametersBox *groupBox1 = nullptr;
    QLabel *label5 = nullptr;
    QAction *items[29] = {};
    QAction *exitButton = nullptr; // SpeedButton10: the glyph of N4 on the tool bar
    QMenu *n7 = nullptr;
    QMenu *n12 = nullptr;
    QMenu *n16 = nullptr;
    QImage image1, image2, image3, image4;

    bool firstPaint = true;
    bool graphEditorUnopened = true;
    bool tableEditorUnopened = true;
};

} // namespace orvane
