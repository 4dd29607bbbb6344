// Entry point: the application, the long-lived windows in their order, and
// the event loop until "Выход" or the main window closes.
#include "app/MessageBoxRoute.h"
#include "app/TApplicationWindows.h"
#include "app/TOrvaneApplication.h"
#include "app/TOrvaneForm.h"

#include <exception>

int main(int argc, char *argv[])
{
    orvane::TOrvaneApplication application(argc, argv);
    orvane::InstallMessageBoxRoute();
    try {
        orvane::TApplicationWindows windows;
        windows.OrvaneForm().showMaximized();
        return application.exec();
    } catch (const std::exception &exception) {
        orvane::TOrvaneApplication::ShowException(exception);
    }
    return 0;
}
