// The program's message route: every message of model code and of the
// windows appears in a message box with one OK button.
#pragma once

#include <QString>

class QWidget;

namespace orvane {

// Installs the route on the common message function (common/Message.h).
void InstallMessageBoxRoute();

// Shows text in a modal box with the program's name as its caption and one
// OK button, over the active window.
void ShowMessageBox(const QString &text);

} // namespace orvane
