// The zoom window: a maximised modal window that shows an existing chart
// enlarged, sharing its series, with measuring, limit spinners, saving and
// copying; the range set in it goes back to the chart on closing.
#pragma once

#include "editors/TUpDown.h"

#include <QDialog>

class QAction;
class QLabel;
class QWidget;

namespace orvane {

class TDiagram;

class TDiagramIncrease : public QDialog
{
    Q_OBJECT
public:
    explicit TDiagramIncrease(QWidget *parent = nullptr);
    ~TDiagramIncrease() override;

    // Shows diagram enlarged, modally, and returns the modal result; with
    // no diagram shows nothing and returns 0. The diagram must outlive the
    // call; its series are read, never changed.
    int ShowEnlarged(TDiagram *diagram);

    TDiagram *Diagram1() const { return diagram1; }
    TUpDown *UpDown(int number) const { return upDowns[number - 1]; }
    QAction *SpeedButtonMeasure() const { return measureAction; }
    QAction *SpeedButtonLimit() const { return limitAction; }
    QAction *SpeedButtonRetLim() const { return retLimAction; }
    QAction *SpeedButton1() const { return hideLinesAction; }
    QAction *SpeedButtonBmp() const { return bmpAction; }
    QAction *SpeedButtonCopy() const { return copyAction; }
    QAction *SpeedButtonClose() const { return closeAction; }
    // "Файл" → "Сохранить данные...".
    QAction *SaveDataItem() const { return saveDataAction; }
    QString ReadOut() const;

    // Writes the visible series over the visible range as a .csv file
    // (another extension is corrected with a message); false, with a
    // message, when the file could not be written.
    bool SaveDataFile(const QString &name);

    // Closing (by any way) carries the range back to the source.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenusAndToolBar(QWidget *toolBarHost, QWidget *menuHost);
    void TakeSettings(TDiagram *diagram);
    void PlaceDiagram();
    void SaveDataClick();
    QString AxisName(bool xAxis) const;
    void SpeedButtonMeasureClick();
    void SpeedButtonLimitClick();
    void SpeedButtonRetLimClick();
    void UpDownClick(int number, TUpDown::TUDBtnType button);
    void UpDown1MouseDown();
    void UpDown1MouseUp();
    void Diagram1MouseMove(int x, int y);
    QAction *makeAction(int glyph, const QString &text, bool toggle);

    QWidget *scrollBox;
    TDiagram *diagram1;
    TUpDown *upDowns[4];
    QLabel *panel2;
    QAction *measureAction;
    QAction *limitAction;
    QAction *retLimAction;
    QAction *hideLinesAction;
    QAction *bmpAction;
    QAction *copyAction;
    QAction *closeAction;
    QAction *saveDataAction;

    TDiagram *source = nullptr;
    double homeXmin = -1, homeXmax = 1, homeYmin = -1, homeYmax = 1;
    bool firstShow = true;
    bool leftPressed = false;
};

} // namespace orvane
