// The graphical signal editor: a modal window in which the user draws a
// signal left to right with the mouse or the cursor keys; the line is
// sampled at once, one value per pixel column of the chart's net.
#pragma once

#include "app/TDrawnSignalSource.h"
#include "charting/TColor.h"
#include "editors/TUpDown.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace orvane {

class TDiagram;

class TDiagramEditor : public QDialog, public TDrawnSignalSource
{
    Q_OBJECT
public:
    explicit TDiagramEditor(QWidget *parent = nullptr);
    ~TDiagramEditor() override;

    // Colour of the drawn line (clBlue until set); redraws it at once.
    void SetDrawColor(TColor color);
    // Shows the window modally and returns when it has closed.
    void RunModal();
    // Whether the last visit ended with "Обработать график".
    bool IsAccepted() const { return accepted; }
    // Keeper 0 of the chart: after acceptance the drawn signal, referring
    // to the editor's own buffer (valid while the editor lives).
    const TKeeper &GetSignalKeeper() const override;
    // The samples buffer (null when it could not be allocated) and count.
    const double *GetSamples(int &count) const override;

    // File commands without their dialogs: the name as the user chose it.
    void SaveDrawing(const QString &name);
    void OpenDrawing(const QString &name);
    void SaveBitmap(const QString &name);

    // Parts, for the owner and for tests.
    TDiagram *Diagram() const { return Diagram1; }
    TUpDown *UpDown(int number) const { return upDowns[number - 1]; }
    QLabel *Panel2() const { return panel2; }
    QToolBar *ToolBar() const { return toolBar; }
    int Capacity() const { return capacity; }
    int PenX() const { return penX; }
    int PenY() const { return penY; }
    bool BandShown() const { return bandShown; }
    bool CursorClipped() const { return clipActive; }

    QAction *SpeedButtonInput() const { return actInput; }
    QAction *SpeedButtonNew() const { return actNew; }
    QAction *SpeedButtonSave() const { return actSave; }
    QAction *SpeedButtonOpen() const { return actOpen; }
    QAction *SpeedButtonMeasure() const { return actMeasure; }
    QAction *SpeedButtonLimit() const { return actLimit; }
    QAction *SpeedButtonRetLim() const { return actRetLim; }
    QAction *SpeedButtonBmp() const { return actBmp; }
    QAction *SpeedButtonCopy() const { return actCopy; }
    QAction *SpeedButtonClose() const { return actClose; }

    // The mouse move handler, also for the benchmark: read-out, cursor
    // rule, rubber band and, with the left button held, a point.
    void Diagram1MouseMove(int x, int y, bool leftHeld);

public slots:
    // Closing goes through the close query whatever asked for it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction *MakeAction(const QString &caption, const QString &hint, const QIcon &icon, void (TDiagramEditor::*handler)());

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormKeyDown(int key);
    void Diagram1MouseDown(int x, int y);
    void UpDownClick(int number, TUpDown::TUDBtnType button);
    bool AllocateBuffers();
    void LayoutDiagram();
    void RegridSamples(double oldStep, int columns);
    void PlaceSpinners();
    void TakeSnapshot();

    void SpeedButtonInputClick();
    void SpeedButtonNewClick();
    void SpeedButtonSaveClick();
    void NOpenClick();
    void SpeedButtonMeasureClick();
    void SpeedButtonLimitClick();
    void SpeedButtonRetLimClick();
    void SpeedButtonBmpClick();
    void SpeedButtonCopyClick();
    void SpeedButtonCloseClick();

    bool InsideNet(int x, int y) const;
    double PixelStep() const;
    void ResetPen();
    void DefaultLimits();
    void EraseBand();
    void DrawBand(int x, int y);
    void ClipToPen();
    void ReleaseClip();
    void DrawSamples(TColor color);
    void SetLimitControls(bool enabled);
    void StoreToKeeper();
    void AddPoint(int x, int y);
    void DrawLine(int x0, int y0, int x1, int y1, TColor color, int width, bool xorMode);
    void Redraw();
    void ShowReadOut(int x, int y);

    TDiagram *Diagram1;
    QScrollArea *scrollBox;
    QWidget *scrollClient;
    QToolBar *toolBar;
    QLabel *panel2;
    TUpDown *upDowns[4];

    QAction *actInput = nullptr;
    QAction *actNew = nullptr;
    QAction *actSave = nullptr;
    QAction *actOpen = nullptr;
    QAction *actMeasure = nullptr;
    QAction *actLimit = nullptr;
    QAction *actRetLim = nullptr;
    QAction *actBmp = nullptr;
    QAction *actCopy = nullptr;
    QAction *actClose = nullptr;

    std::unique_ptr<double[]> samples;
    std::unique_ptr<double[]> backup;
    int capacity = 0;
    int count = 0;
    int backupCount = 0;
    double backupXmin = 0, backupXmax = 10, backupYmin = -1, backupYmax = 1;
    int penX = 0;
    int penY = 0;
    int bandX = 0;
    int bandY = 0;
    bool bandShown = false;
    TColor drawColor = clBlue;
    bool accepted = false;
    bool firstShow = true;
    bool noAskNew = false;
    bool noAskClose = false;
    bool clipActive = false;
    bool samplesStale = false;
};

} // namespace orvane
