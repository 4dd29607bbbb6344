// The one route by which model code tells the user something: the GUI
// routes it to a message box with one OK button, tests record it.
#pragma once

#include <functional>
#include <string>

namespace orvane {

using MessageHandler = std::function<void(const std::string &)>;

// Shows text (UTF-8, '\n' breaks a line) through the installed handler;
// with none installed the text goes to standard error.
void ShowMessage(const std::string &text);

// Installs handler (an empty one restores the default) and returns the
// handler it replaces, so that a caller can put it back.
MessageHandler SetMessageHandler(MessageHandler handler);

} // namespace orvane
