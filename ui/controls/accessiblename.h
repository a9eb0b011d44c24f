#pragma once

class QWidget;

namespace kwintessa {

// Gives `widget` its objectName as accessible name, now and whenever the
// objectName changes, so that controls without a caption (dice, picture
// buttons, sliders) can be found by screen readers under the names the
// windows address them by. A name the owner sets with setAccessibleName()
// is kept: only a name this function gave is replaced.
void nameAccessibleAfterObjectName(QWidget *widget);

} // namespace kwintessa
