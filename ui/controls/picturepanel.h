#pragma once

#include "picture.h"

#include <QString>
#include <QWidget>

namespace kwintessa {

// A plain panel whose background is a picture stretched to fill it.
//
// The picture is an SVG (drawn as vectors, so it stays sharp at any scale) or
// a raster image (smoothly scaled). There is no bevel; child widgets sit on the
// picture. Without a picture the panel shows its palette's window colour.
class PicturePanel : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePanel(QWidget *parent = nullptr);

    QString picture() const { return m_picture.path(); }
    // Loads the picture from a file or resource path; a path that holds no
    // readable picture leaves the panel without one.
    void setPicture(const QString &resourcePath);
    bool hasPicture() const;

    // The picture's own size in logical pixels.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};

} // namespace kwintessa
