// The confirmation question: a fresh modal dialog with "Да", "Нет" and a
// do-not-ask-again check box for each question.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvane {

class TYesNoDialogForm : public QDialog
{
    Q_OBJECT
public:
    explicit TYesNoDialogForm(QWidget *parent = nullptr);

    // 1 after "Да", 0 after "Нет" or any other way of closing.
    int Answer() const { return answer; }

    QPushButton *ButtonYes() const { return buttonYes; }
    QPushButton *ButtonNo() const { return buttonNo; }
    QLabel *StaticText1() const { return staticText1; }
    QCheckBox *CheckBox1() const { return checkBox1; }

private:
    void ButtonYesClick();
    void ButtonNoClick();

    QPushButton *buttonYes;
    QPushButton *buttonNo;
    QLabel *staticText1;
    QCheckBox *checkBox1;
    int answer = 0;
};

// Asks message (with '\n' line breaks) under caption in a new modal dialog
// centred on the screen; returns 1 for yes, 0 for no. dontAskAgain receives
// the state of the check box however the dialog was closed.
int YesNoDialog(const QString &caption, const QString &message, bool &dontAskAgain);

} // namespace orvane
