#pragma once

class QWidget;

namespace kwintessa {

enum class ScreenArea
{
    Available, // the screen less the desktop's panels
    Whole,     // the whole screen
};

// Moves the window `window` so that its frame is centred on that area of the
// screen it is on; nothing happens while it has no screen.
void centreOnScreen(QWidget *window, ScreenArea area);

} // namespace kwintessa
