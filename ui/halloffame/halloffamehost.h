#pragma once

#include "language.h"

#include <QString>

namespace kwintessa {

// What the high-score window needs from the main window: the state of the
// game it reports on, the main window's language, and taking turns on the
// screen with it.
class HallOfFameHost
{
public:
    virtual ~HallOfFameHost() = default;

    virtual int turncounter() const = 0;        // 13 once the game is over
    virtual QString finalScoreText() const = 0; // the text of the total label TOT4
    virtual Language language() const = 0;      // the main window's language
    virtual void hideMainWindow() = 0;
    virtual void showMainWindow() = 0;
};

} // namespace kwintessa
