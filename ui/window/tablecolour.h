#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kwintessa {

// The default background colour of the main window and its controls, until
// the player chooses another.
inline const QColor kDefaultColour(0, 128, 255);

// Fills `widget`'s background with `colour`.
inline void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace kwintessa
