// Start-up of the program: the application, its windows, and the event loop
// until the main window closes.

#include "deferrediconstyle.h"
#include "kwintessaapplication.h"
#include "programicon.h"
#include "programwindows.h"
#include "windowfont.h"

#include <QApplication>
#include <QIcon>
#include <QPixmapCache>
#include <QThreadPool>
#if KWINTESSA_QTGUI_POOL
#include <private/qthreadpool_p.h>
#endif

#if KWINTESSA_WARM_FONTS
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

int main(int argc, char *argv[])
{
#if KWINTESSA_WARM_FONTS
    // The font configuration is read once, on the first text measured; it is
    // read meanwhile on another thread while the application connects to the
    // display, so the main window is built and shown sooner.
    std::thread fonts([] { FcInit(); });
#endif
    kwintessa::KwintessaApplication app(argc, argv); // named "Kwintessa"
#if KWINTESSA_WARM_FONTS
    fonts.join();
#endif
    kwintessa::ProgramIcon icon; // rendered while the windows are built
    QApplication::setStyle(new kwintessa::DeferredIconStyle); // Fusion
    QApplication::setFont(kwintessa::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);
    // An idle game never wakes up. Qt paints large pictures (the splash
    // screen's) with the help of a thread pool, whose threads would end, and
    // wake the game, half a minute later: they stay parked. Up to Qt 6.7 that
    // is the global pool; Qt 6.8 has a pool of QtGui's own, reached only
    // through Qt's private interface. Qt's pixmap cache tidies itself half a
    // minute after anything was put in it: the game does without it (it
    // repaints little, and what the style and the icons would keep there, up
    // to 10 MB, stays out of its memory).
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
#if KWINTESSA_QTGUI_POOL
    if (QThreadPool *gui = QThreadPoolPrivate::qtGuiInstance())
        gui->setExpiryTimeout(-1);
#endif
    QPixmapCache::setCacheLimit(0);

    kwintessa::ProgramWindows windows;
    QApplication::setWindowIcon(icon.icon()); // every window's, unless it has its own
    windows.start();
    return app.exec();
}
