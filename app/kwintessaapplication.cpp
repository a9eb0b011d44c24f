#include "kwintessaapplication.h"

#include "errorreport.h"
#include "usersettings.h"

#include <exception>

namespace kwintessa {

KwintessaApplication::KwintessaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kwintessa"));
    setApplicationVersion(QStringLiteral("1.0.0.1"));
    // The menu entry the package installs, so that a desktop shows its name
    // and icon for the program's windows.
    setDesktopFileName(QStringLiteral("example.kwintessa.Kwintessa"));
    keepNoUserSettings();
}

bool KwintessaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showErrorReport(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorReport(activeWindow(), QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace kwintessa
