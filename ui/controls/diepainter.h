#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace kwintessa {

// Vector drawing of dice, shared by the die control and the pictures of the
// score sheet's buttons. Everything is drawn in logical coordinates, so the
// result is sharp at any device pixel ratio.

// Draws a white die with rounded corners and black pips filling `rect`;
// nothing is drawn around it. `face` 1..6 gives the pips, any other value a
// blank die. A greyed die is drawn in the muted colours of a disabled picture.
void paintDieFace(QPainter &p, const QRectF &rect, int face, bool greyed = false);

// The picture of a score-sheet category, `categoryId` 1..13, for a device
// pixel ratio of `dpr`. 1..6: a 16 x 16 die with that many pips. 7..13: an
// 84 x 16 strip of five small dice illustrating the category, in which a
// blank slot holds no die. Transparent around the dice; a null pixmap for an
// unknown id.
QPixmap categoryPicture(int categoryId, qreal dpr, bool greyed = false);

} // namespace kwintessa
