/*
 * Centres a window by its outer frame, because move() places a top-level window by the frame's
 * corner, title bar included, not by its contents.
 */
#include "centreonscreen.h"

#include <QScreen>
#include <QWidget>

namespace kwintessa {

void centreOnScreen(QWidget *window, ScreenArea area)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area == ScreenArea::Available ? screen->availableGeometry().center()
                                                   : screen->geometry().center());
    window->move(frame.topLeft());
}

} // namespace kwintessa
