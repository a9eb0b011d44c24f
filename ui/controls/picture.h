#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace kwintessa {

// A picture read from a file or resource path, for the controls that show
// one: an SVG is kept as vectors, so it stays sharp at any scale; anything
// else is read as a raster image and smoothly scaled when drawn.
class Picture
{
public:
    Picture();
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // Replaces the picture; a path that holds no readable picture leaves none.
    void load(const QString &path);
    QString path() const { return m_path; }
    bool isNull() const;
    // The picture's own size in logical pixels; empty without a picture.
    QSize size() const;
    // Draws the whole picture stretched into `target`.
    void draw(QPainter &painter, const QRectF &target) const;

private:
    QString m_path;
    std::unique_ptr<QSvgRenderer> m_svg;
    QPixmap m_raster;
};

} // namespace kwintessa
