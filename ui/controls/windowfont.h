#pragma once

#include <QFont>

namespace kwintessa {

// The face every window of the program is laid out for: 8 points at 96 dpi
// are 11 pixels, 12 points 16 pixels, 16 points 21 pixels. Liberation Sans
// keeps the widths of the face the layouts were made with.
constexpr int kWindowFontPixels = 11;

QFont windowFont(int pixelSize = kWindowFontPixels, QFont::Weight weight = QFont::Normal);

} // namespace kwintessa
