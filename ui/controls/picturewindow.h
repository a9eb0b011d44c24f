#pragma once

#include "picture.h"

#include <QPoint>
#include <QString>
#include <QWidget>

namespace kwintessa {

// The face of a borderless window: a picture that the window is moved by.
//
// It shows its picture at the picture's own logical size from its top-left
// corner, unscaled (an SVG is rendered at that size for the screen's density,
// sharp at any scale), rendered once while shown and let go when hidden. It
// takes the frame and title bar off the top-level window it sits in, and
// pressing the left button on it and dragging moves that whole window; the
// other buttons do nothing.
class PictureWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PictureWindow(QWidget *parent = nullptr);

    QString picture() const { return m_picture.path(); }
    void setPicture(const QString &path);
    bool hasPicture() const;

    // The picture's own size in logical pixels.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void makeWindowFrameless();

    Picture m_picture;
    bool m_dragging = false;
    // Where the press was, relative to the window's top-left corner.
    QPoint m_grabOffset;
};

} // namespace kwintessa
