#include "windowfont.h"

namespace kwintessa {

QFont windowFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    // Only a weight asked for is set, so that a normal font leaves the weight
    // to whatever it is merged into.
    if (weight != QFont::Normal)
        font.setWeight(weight);
    return font;
}

} // namespace kwintessa
