#pragma once

#include "picture.h"

#include <QString>
#include <QWidget>

namespace kwintessa {

// A plain panel whose background is a picture stretched to fill it.
//
// The picture is an SVG (rendered for the screen's density, so it stays sharp
// at any scale) or a raster image (smoothly scaled); it is read when first
// shown and rendered once for the panel's size, and the pixels are let go
// while the panel is hidden. There is no bevel; child widgets sit on the
// picture. Without a picture the panel shows its palette's window colour.
class PicturePanel : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePanel(QWidget *parent = nullptr);

    QString picture() const { return m_picture.path(); }
    // Takes the picture's file or resource path; a path that holds no
    // readable picture leaves the panel without one.
    void setPicture(const QString &resourcePath);
    bool hasPicture() const;

    // The picture's own size in logical pixels.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Picture m_picture;
};

} // namespace kwintessa
