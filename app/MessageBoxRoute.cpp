// Message boxes for the common message route.
#include "app/MessageBoxRoute.h"

#include "common/Message.h"

#include <QApplication>
#include <QMessageBox>

namespace orvane {

void ShowMessageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, "Orvane", text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("MessageBox");
    // An hourglass shown by a running command must not hide the box's arrow.
    const bool overridden = QApplication::overrideCursor() != nullptr;
    if (overridden)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (overridden)
        QApplication::restoreOverrideCursor();
}

void InstallMessageBoxRoute()
{
    SetMessageHandler([](const std::string &text) { ShowMessageBox(QString::fromStdString(text)); });
}

} // namespace orvane
