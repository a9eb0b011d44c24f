#pragma once

namespace kwintessa {

// Qt's own widgets keep a few things per user in the user scope of QSettings:
// the colour dialog reads its custom colours from there at its first use and
// writes them back when the program ends. The game keeps no settings between
// runs, so the application points that scope at a place where no file can be
// read or created. Call it before any of those widgets is used.
void keepNoUserSettings();

} // namespace kwintessa
