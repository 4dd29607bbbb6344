// The settings dialog of the spectral engine and its entry function.
#include "spectral/TSpAnTurnForm.h"

#include "common/Message.h"
#include "spectral/TSpAnEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <new>

namespace orvane {

namespace {

// The numbers behind the items of the two lists, index for index.
constexpr double kLevels[] = {0.7, 0.5, 0.3, 0.1, 0.05, 0.01};
// Button1Click reads these arrays by the lists' current index, so each array must keep the order
// and length of the texts added to its list in BuildControls.
constexpr double kEnergyParts[] = {0.8, 0.85, 0.9, 0.95, 0.99};
constexpr int kDefaultLevelIndex = 3;  // "0,1"
constexpr int kDefaultEnergyIndex = 4; // "0,99"

// Picks the smallest listed level not below v, so a level between two items rounds up. For
// example, 0.4 fails v > 0.5 and passes v > 0.3, giving index 1 (0.5). Levels above 0.7 show as
// 0.7, and 0.01 or anything below it (zero and negatives included) shows as 0.01. Each listed
// value maps to its own item.
int LevelIndex(double v)
{
    if (v > 0.5)
        return 0;
    if (v > 0.3)
        return 1;
    if (v > 0.1)
        return 2;
    if (v > 0.05)
        return 3;
    if (v > 0.01)
        return 4;
    return 5;
}

// Picks the largest listed part not above v. For example, 0.87 fails v < 0.85 and passes v < 0.9,
// giving index 1 (0.85). Parts under 0.8 show as 0.8 and parts from 0.99 up show as 0.99. Each
// listed value maps to its own item.
int EnergyIndex(double v)
{
    if (v < 0.85)
        return 0;
    if (v < 0.9)
        return 1;
    if (v < 0.95)
        return 2;
    if (v < 0.99)
        return 3;
    return 4;
}

// The literals of this file hold UTF-8 Cyrillic text, which fromUtf8 turns into a QString.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The flags give a title bar with a close button only. The engine is held by reference and is
// written only in Button1Click.
TSpAnTurnForm::TSpAnTurnForm(TSpAnEngine &engine, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      engine(engine)
{
    setWindowTitle(u("Настройка модуля спектрального анализа"));
    // BuildControls must run before the connections, because they read the control pointers it
    // sets.
    BuildControls();
    // All three buttons share one slot. clicked fires on the user's clicks but not on setChecked,
    // so any code that checks a button itself also calls EnableLevelControls.
    connect(radioButton1, &QRadioButton::clicked, this, &TSpAnTurnForm::RadioButton1Click);
    connect(radioButton2, &QRadioButton::clicked, this, &TSpAnTurnForm::RadioButton1Click);
    connect(radioButton3, &QRadioButton::clicked, this, &TSpAnTurnForm::RadioButton1Click);
    connect(button1, &QPushButton::clicked, this, &TSpAnTurnForm::Button1Click);
    connect(button2, &QPushButton::clicked, this, &TSpAnTurnForm::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TSpAnTurnForm::Button3Click);
}

void TSpAnTurnForm::BuildControls()
{
    groupBox1 = new QGroupBox(u(" Определение ширины спектра "), this);
    radioButton1 = new QRadioButton(u("Амплитудный критерий"), groupBox1);
    radioButton2 = new QRadioButton(u("Энергетический критерий"), groupBox1);
    radioButton3 = new QRadioButton(u("Метод прямоугольника"), groupBox1);
    // The three buttons share a parent, so Qt keeps only one of them checked at a time.
    radioButton1->setChecked(true);
    label1 = new QLabel(u("Уровень"), groupBox1);
    comboBox1 = new QComboBox(groupBox1);
    comboBox1->addItems({u("0,7"), u("0,5"), u("0,3"), u("0,1"), u("0,05"), u("0,01")});
    label2 = new QLabel(u("Доля энергии"), groupBox1);
    comboBox2 = new QComboBox(groupBox1);
    comboBox2->addItems({u("0,8"), u("0,85"), u("0,9"), u("0,95"), u("0,99")});
    label1->setBuddy(comboBox1);
    label2->setBuddy(comboBox2);

    auto *criteria = new QGridLayout(groupBox1);
    criteria->setHorizontalSpacing(12);
    criteria->addWidget(radioButton1, 0, 0);
    criteria->addWidget(label1, 0, 1);
    criteria->addWidget(comboBox1, 0, 2);
    criteria->addWidget(radioButton2, 1, 0);
    criteria->addWidget(label2, 1, 1);
    criteria->addWidget(comboBox2, 1, 2);
    criteria->addWidget(radioButton3, 2, 0);
    // Only column 0 stretches, so the labels and lists keep their natural widths at the right.
    criteria->setColumnStretch(0, 1);

    groupBox2 = new QGroupBox(u(" Оформление "), this);
    checkBox1 = new QCheckBox(u("Включить индикацию хода выполения расчётов"), groupBox2);
    auto *appearance = new QVBoxLayout(groupBox2);
    appearance->addWidget(checkBox1);

    button1 = new QPushButton(u("Принять"), this);
    button2 = new QPushButton(u("По умолчанию"), this);
    button3 = new QPushButton(u("Отмена"), this);
    button1->setDefault(true);
    // Made without a parent; the main layout takes it over when it is added below.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button1);
    buttons->addWidget(button2);
    buttons->addWidget(button3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox1);
    layout->addWidget(groupBox2);
    layout->addLayout(buttons);
    // SetFixedSize fixes the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSpAnTurnForm::showEvent(QShowEvent *event)
{
    // Only a show by the program reloads the controls from the engine. A spontaneous show from the
    // window system keeps what the user has chosen but not yet accepted.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
    // Each show centres the dialog on the primary screen's available area; with no primary screen
    // it stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSpAnTurnForm::FormShow()
{
    // Reset here so that IsAccepted speaks only of the current showing.
    accepted = false;
    comboBox1->setCurrentIndex(LevelIndex(engine.GetAmplitudeLevel()));
    comboBox2->setCurrentIndex(EnergyIndex(engine.GetEnergyPart()));
    // 1 selects the energy criterion, 2 the rectangle method, and any other value the amplitude
    // criterion.
    switch (engine.GetCriterion()) {
    case 1:
        radioButton2->setChecked(true);
        break;
    case 2:
        radioButton3->setChecked(true);
        break;
    default:
        radioButton1->setChecked(true);
        break;
    }
    EnableLevelControls();
    checkBox1->setChecked(engine.GetIndication());
}

void TSpAnTurnForm::RadioButton1Click()
{
    EnableLevelControls();
}

void TSpAnTurnForm::EnableLevelControls()
{
    label1->setEnabled(radioButton1->isChecked());
    comboBox1->setEnabled(radioButton1->isChecked());
    label2->setEnabled(radioButton2->isChecked());
    comboBox2->setEnabled(radioButton2->isChecked());
}

void TSpAnTurnForm::Button1Click()
{
    accepted = true;
    // Indication is written whatever the criterion. Only the chosen criterion's list is written,
    // so the other list's engine value stays as it was.
    engine.SetIndication(checkBox1->isChecked());
    if (radioButton1->isChecked()) {
        engine.SetAmplitudeCriterion();
        const int i = comboBox1->currentIndex();
        // currentIndex is −1 for an empty list; the criterion is then still set but its value is
        // left unchanged.
        if (i >= 0 && i < static_cast<int>(std::size(kLevels)))
            engine.SetAmplitudeLevel(kLevels[i]);
    } else if (radioButton2->isChecked()) {
        engine.SetEnergyCriterion();
        const int i = comboBox2->currentIndex();
        if (i >= 0 && i < static_cast<int>(std::size(kEnergyParts)))
            engine.SetEnergyPart(kEnergyParts[i]);
    } else {
        engine.SetRectangleCriterion();
    }
    accept();
}

// Resets the controls only. The engine changes only if Принять follows, and accepted stays as it
// is.
void TSpAnTurnForm::Button2Click()
{
    radioButton1->setChecked(true);
    EnableLevelControls();
    checkBox1->setChecked(false);
    comboBox1->setCurrentIndex(kDefaultLevelIndex);
    comboBox2->setCurrentIndex(kDefaultEnergyIndex);
}

void TSpAnTurnForm::Button3Click()
{
    reject();
}

bool TurnSpAn(TSpAnEngine &engine, QWidget *parent)
{
    // nothrow new gives null instead of throwing when the dialog object cannot be allocated. The
    // unique_ptr deletes the dialog once exec returns.
    std::unique_ptr<TSpAnTurnForm> dialog(new (std::nothrow) TSpAnTurnForm(engine, parent));
    if (!dialog) {
        ShowMessage("TurnSpAn: Недостаточно памяти.");
        return false;
    }
    dialog->exec();
    // The result comes from accepted, not from the value exec returns.
    return dialog->IsAccepted();
}

} // namespace orvane
