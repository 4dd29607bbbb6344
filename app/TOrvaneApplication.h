// The application object: an exception that escapes an event handler is
// shown in a message box instead of ending the program.
#pragma once

#include <QApplication>

namespace orvane {

class TOrvaneApplication : public QApplication
{
    Q_OBJECT
public:
    TOrvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The exception's text in a message box.
    static void ShowException(const std::exception &exception);

    // The program's icon, drawn by it: a pulse and its samples.
    static QIcon ProgramIcon();
};

} // namespace orvane
