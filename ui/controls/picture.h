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
// else is read as a raster image and smoothly scaled.
//
// Nothing is read until the picture is first needed: a control of a window
// nobody has opened yet costs only its path. It is drawn through a pixmap
// rendered for the size and device pixel ratio it is shown at, once; that
// pixmap is kept until the picture is asked for at another size or ratio,
// or released (a hidden control has no use for it).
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
    // The whole picture stretched into `size` logical pixels at
    // `devicePixelRatio`; a null pixmap without a picture.
    QPixmap pixmap(const QSize &size, qreal devicePixelRatio) const;
    // Draws the whole picture stretched into `target`.
    void draw(QPainter &painter, const QRectF &target) const;
    // Frees the rendered pixmap; the next drawing renders it again.
    void releasePixmap() const { m_rendered = QPixmap(); }

private:
    void read() const;
    void render(QPainter &painter, const QRectF &target) const;

    QString m_path;
    mutable bool m_read = true; // nothing left to read
    mutable std::unique_ptr<QSvgRenderer> m_svg;
    mutable QPixmap m_raster;
    mutable QPixmap m_rendered;
};

} // namespace kwintessa
