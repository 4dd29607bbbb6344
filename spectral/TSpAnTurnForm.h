// The settings dialog of the spectral engine: the width criterion with its
// level or energy fraction, and the progress window on or off.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvane {

class TSpAnEngine;

class TSpAnTurnForm : public QDialog
{
    Q_OBJECT
public:
    // The engine must outlive the dialog; it changes only on "Принять".
    explicit TSpAnTurnForm(TSpAnEngine &engine, QWidget *parent = nullptr);

    // True once "Принять" has been pressed since the dialog was last shown.
    bool IsAccepted() const { return accepted; }

    QRadioButton *RadioButton1() const { return radioButton1; }
    QRadioButton *RadioButton2() const { return radioButton2; }
    QRadioButton *RadioButton3() const { return radioButton3; }
    QLabel *Label1() const { return label1; }
    QLabel *Label2() const { return label2; }
    QComboBox *ComboBox1() const { return comboBox1; }
    QComboBox *ComboBox2() const { return comboBox2; }
    QCheckBox *CheckBox1() const { return checkBox1; }
    QPushButton *Button1() const { return button1; }
    QPushButton *Button2() const { return button2; }
    QPushButton *Button3() const { return button3; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void FormShow();
    void RadioButton1Click();
    void EnableLevelControls();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    TSpAnEngine &engine;
    bool accepted = false;
    QGroupBox *groupBox1;
    QRadioButton *radioButton1;
    QRadioButton *radioButton2;
    QRadioButton *radioButton3;
    QLabel *label1;
    QComboBox *comboBox1;
    QLabel *label2;
    QComboBox *comboBox2;
    QGroupBox *groupBox2;
    QCheckBox *checkBox1;
    QPushButton *button1;
    QPushButton *button2;
    QPushButton *button3;
};

// Shows the settings dialog for one use, modally, and returns whether the
// settings were accepted. Nothing is recomputed: they act at the engine's
// next calculation.
bool TurnSpAn(TSpAnEngine &engine, QWidget *parent = nullptr);

} // namespace orvane
