// Start-up of the program: the application, its windows, and the event loop
// until the main window closes.

#include "kwintessaapplication.h"
#include "programwindows.h"
#include "windowfont.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    kwintessa::KwintessaApplication app(argc, argv); // named "Kwintessa"
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kwintessa.svg")));
    QApplication::setFont(kwintessa::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);

    kwintessa::ProgramWindows windows;
    windows.start();
    return app.exec();
}
