#pragma once

// Small readers of grabbed pictures shared by the control tests.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

namespace probe {

// The widget as drawn, in device pixels, 32-bit ARGB.
inline QImage grabImage(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Largest channel difference between two colours (alpha ignored).
inline int distance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qAbs(qBlue(a) - qBlue(b)));
}

inline int distance(QRgb a, const QColor &b)
{
    return distance(a, b.rgb());
}

// The smallest rectangle holding every pixel that `match` accepts; null when
// none does.
inline QRect boundsWhere(const QImage &image, const std::function<bool(QRgb)> &match)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The bounds of the pixels within `tolerance` of `colour`.
inline QRect boundsOfColour(const QImage &image, const QColor &colour, int tolerance = 0)
{
    return boundsWhere(
        image, [&](QRgb p) { return qAlpha(p) == 255 && distance(p, colour) <= tolerance; });
}

// The bounds of the pixels that differ from `background` by more than `tolerance`.
inline QRect inkBounds(const QImage &image, const QColor &background, int tolerance = 24)
{
    return boundsWhere(image, [&](QRgb p) { return distance(p, background) > tolerance; });
}

// The bounds of the pixels where two pictures of the same size differ.
inline QRect differenceBounds(const QImage &a, const QImage &b)
{
    QRect bounds;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Brightness 0..255 of a pixel.
inline int lightness(QRgb p)
{
    return QColor(p).lightness();
}

} // namespace probe
