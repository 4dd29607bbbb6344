// The confirmation dialog and the function that asks one question with it.
#include "common/YesNoDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace orvane {

TYesNoDialogForm::TYesNoDialogForm(QWidget *parent) : QDialog(parent)
{
    // The title bar has no system buttons, so only "Да", "Нет" or Escape close the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(281, 147);

    buttonYes = new QPushButton("Да", this);
    buttonYes->setGeometry(16, 88, 75, 25);
    buttonNo = new QPushButton("Нет", this);
    buttonNo->setGeometry(192, 88, 75, 25);
    setTabOrder(buttonYes, buttonNo);
    buttonYes->setDefault(true);

    staticText1 = new QLabel(this);
    staticText1->setGeometry(8, 0, 265, 73);
    staticText1->setAlignment(Qt::AlignCenter);
    staticText1->setWordWrap(true);

    checkBox1 = new QCheckBox("Не показывать больше это сообщение", this);
    checkBox1->setGeometry(24, 120, 233, 17);
    // Disabled until YesNoDialog enables it for the question it asks.
    checkBox1->setEnabled(false);

    connect(buttonYes, &QPushButton::clicked, this, [this] { ButtonYesClick(); });
    connect(buttonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });
}

void TYesNoDialogForm::ButtonYesClick()
{
    // The answer is set before the dialog closes, so Answer() can read it after exec() returns;
    // Escape leaves the initial 0.
    answer = 1;
    accept();
}

void TYesNoDialogForm::ButtonNoClick()
{
    answer = 0;
    reject();
}

int YesNoDialog(const QString &caption, const QString &message, bool &dontAskAgain)
{
    TYesNoDialogForm dialog;
    dialog.CheckBox1()->setEnabled(true);
    dialog.setWindowTitle(caption);
    dialog.StaticText1()->setText(message);
    // The frame is centred on the free area of the primary screen. With no screen, the dialog
    // keeps the position the system gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    if (dialog.isVisible())
        dialog.hide();
    dialog.exec();
    // The box is read however the dialog was closed, including by Escape.
    dontAskAgain = dialog.CheckBox1()->isChecked();
    return dialog.Answer();
}

} // namespace orvane
