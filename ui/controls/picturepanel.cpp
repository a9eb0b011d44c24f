/*
 * Paints a picture over the whole panel, whatever the panel's size, and offers the picture's own
 * size to the layout. The first size hint or paint makes Picture read the file.
 */
#include "picturepanel.h"

#include <QPainter>

namespace kwintessa {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent)
{
    // Qt fills the window colour before paintEvent(), which can therefore draw nothing when there
    // is no picture.
    setAutoFillBackground(true);
}

void PicturePanel::setPicture(const QString &resourcePath)
{
    m_picture.load(resourcePath);
    updateGeometry();
    update();
}

bool PicturePanel::hasPicture() const
{
    return !m_picture.isNull();
}

QSize PicturePanel::sizeHint() const
{
    return hasPicture() ? m_picture.size() : QWidget::sizeHint();
}

void PicturePanel::hideEvent(QHideEvent *event)
{
    // Hidden, the control keeps its picture's source but not its pixels.
    m_picture.releasePixmap();
    QWidget::hideEvent(event);
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    m_picture.draw(painter, QRectF(rect()));
}

} // namespace kwintessa
