// The library window: browse the seven pulse families, see a pulse with its
// amplitude spectrum and formulas, and choose one for the analysis.
#pragma once

#include "app/TLibrarySignalSource.h"
#include "library/TLibDiagram.h"
#include "library/TPulse.h"

#include <QDialog>
#include <QImage>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace orvane {

class TDiagram;
class TDiagramIncrease;
class TLibDiagram;

class TLibForm : public QDialog, public TLibrarySignalSource
{
    Q_OBJECT
public:
    explicit TLibForm(QWidget *parent = nullptr);
    ~TLibForm() override;

    // Shows the window modally (maximised) and returns IsChosen().
    bool RunModal();

    // Valid after the window closed: whether "Выбрать сигнал" closed it in
    // this showing, and the chosen signal.
    bool IsChosen() const { return chosenFlag; }
    double GetTau() const override;
    int GetSymmetry() const override;
    // A callable that keeps its own copy of the chosen parameters.
    TSignalFunction GetSignalFunction() const override;

    // The one zoom window of the program (not owned); without one a zoom
    // window is made for each use.
    void SetZoomWindow(TDiagramIncrease *window) { zoomWindow = window; }

    // The current (shown) and chosen parameter sets.
    const TPulseParameters &Current() const { return current; }
    const TPulseParameters &Chosen() const { return chosen; }

    // Components, for the owner's tests and pictures.
    TDiagram *DiagramSignal() const { return diagramSignal; }
    TDiagram *DiagramSpectr() const { return diagramSpectr; }
    QComboBox *ComboBoxF() const { return comboBoxF; }
    QComboBox *ComboBoxK() const { return comboBoxK; }
    QComboBox *ComboBoxL() const { return comboBoxL; }
    QComboBox *ComboBoxM() const { return comboBoxM; }
    QLabel *LabelK() const { return labelK; }
    QLabel *LabelL() const { return labelL; }
    QLabel *LabelM() const { return labelM; }
    QLineEdit *EditTay() const { return editTay; }
    QLineEdit *EditV0() const { return editV0; }
    QLabel *ImageTi() const { return imageTi; }
    QLabel *ImageTi001() const { return imageTi001; }
    QLabel *ImageV0() const { return imageV0; }
    // Formula picture of family 1 … 7.
    QLabel *Image(int family) const { return images[family - 1]; }
    QFrame *PanelFormul() const { return panelFormul; }
    QFrame *PanelSignal() const { return panelSignal; }
    QFrame *PanelSpectr() const { return panelSpectr; }
    QToolButton *SpeedButtonISig() const { return speedButtonISig; }
    QToolButton *SpeedButtonISp() const { return speedButtonISp; }
    QToolButton *SpeedButtonMSig() const { return speedButtonMSig; }
    QToolButton *SpeedButtonMSp() const { return speedButtonMSp; }
    QToolBar *ToolBar() const { return toolBar; }
    QWidget *MainPanel() const { return mainPanel; }
    QGroupBox *GroupBox() const { return groupBox; }
    QTimer *Timer1() const { return timer1; }
    QTimer *Timer2() const { return timer2; }
    QTimer *Timer3() const { return timer3; }
    // Commands: tool buttons and menu items share them.
    QAction *Next() const { return actionNext; }         // N4, SpeedButton2
    QAction *Previous() const { return actionPrevious; } // N5, SpeedButton1
    QAction *Choose() const { return actionChoose; }     // N7, SpeedButton3
    QAction *ViewSpectrum() const { return actionN9; }
    QAction *ViewCorrelation() const { return actionN10; }
    QAction *CopyAll() const { return actionCopyAll; }       // N11, SpeedButton4
    QAction *CopyGraphs() const { return actionCopyGraphs; } // N12
    QAction *CloseWindow() const { return actionClose; }     // N3, SpeedButton5
    QAction *FormulaCopy() const { return actionN13; }
    QAction *FormulaSave() const { return actionN14; }
    QMenuBar *MenuBar() const { return menuBar; }
    // The visible formula picture.
    QImage VisibleFormula() const;
    bool SignalPanelAllowed() const { return signalPanelAllowed; }
    bool SpectrPanelAllowed() const { return spectrPanelAllowed; }

    // Closing (any way) puts the chosen set back on show.
    void done(int result) override;

    // Redraws both charts from the current set and the edits.
    void Redraw();
    // Makes parameters (clamped to their ranges) the current set, with the
    // controls following, and redraws; the chosen set stays.
    void ShowParameters(const TPulseParameters &parameters);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateCharts();
    void CreateHoverPanels();
    void CreateFormulaPanel();
    void CreateParameterGroup();
    QToolButton *MakePanelButton(QFrame *panel, int glyph, const QString &hint, bool toggle);
    void PlaceComponents();

    void N4Click();
    void N5Click();
    void N7Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N3Click();
    void N13Click();
    void N14Click();
    void ComboBoxFChange(int index);
    void ComboBoxKChange(int index);
    void ComboBoxLChange(int index);
    void ComboBoxMChange(int index);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();

    void ChooseFamily(int family);
    void SetParameterCombos();
    void StepParameters(int step);
    bool ApplyEditRule(QLineEdit *edit, double &value);
    void RedrawIfModified();
    void EditKeyEnter(QLineEdit *edit);
    void EditExit(QLineEdit *edit);
    void RedrawSignal(const TPulse &pulse, double xmin, double xmax, double ymin, double ymax);
    void RedrawSpectrum(const TPulse &pulse);
    void ToggleFeeler(TDiagram *diagram, QToolButton *button);
    void OpenZoom(TDiagram *diagram);
    void ChartHover(TDiagram *diagram);
    void ChartRightPress(TDiagram *diagram);
    void HideBothPanels();
    void StartPrintLook();

    TPulseParameters current;
    TPulseParameters chosen;
    bool chosenFlag = false;
    bool signalPanelAllowed = true;
    bool spectrPanelAllowed = true;
    QPalette savedPalette;
    TDiagramIncrease *zoomWindow = nullptr;

    QMenuBar *menuBar = nullptr;
    QToolBar *toolBar = nullptr;
    QWidget *mainPanel = nullptr;
    TLibDiagram *diagramSignal = nullptr;
    TLibDiagram *diagramSpectr = nullptr;
    QComboBox *comboBoxF = nullptr;
    QComboBox *comboBoxK = nullptr;
    QComboBox *comboBoxL = nullptr;
    QComboBox *comboBoxM = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *labelK = nullptr;
    QLabel *labelL = nullptr;
    QLabel *labelM = nullptr;
    QLineEdit *editTay = nullptr;
    QLineEdit *editV0 = nullptr;
    QLabel *imageTi = nullptr;
    QLabel *imageTi001 = nullptr;
    QLabel *imageV0 = nullptr;
    QFrame *panelFormul = nullptr;
    QLabel *captionFormul = nullptr;
    QLabel *images[7] = {};
    QFrame *panelSignal = nullptr;
    QFrame *panelSpectr = nullptr;
    QToolButton *speedButtonISig = nullptr;
    QToolButton *speedButtonISp = nullptr;
    QToolButton *speedButtonMSig = nullptr;
    QToolButton *speedButtonMSp = nullptr;
    QTimer *timer1 = nullptr;
    QTimer *timer2 = nullptr;
    QTimer *timer3 = nullptr;
    QMenu *formulaMenu = nullptr;

    QAction *actionNext = nullptr;
    QAction *actionPrevious = nullptr;
    QAction *actionChoose = nullptr;
    QAction *actionN9 = nullptr;
    QAction *actionN10 = nullptr;
    QAction *actionCopyAll = nullptr;
    QAction *actionCopyGraphs = nullptr;
    QAction *actionClose = nullptr;
    QAction *actionN13 = nullptr;
    QAction *actionN14 = nullptr;
};

} // namespace orvane
