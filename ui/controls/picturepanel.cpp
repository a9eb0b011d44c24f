#include "picturepanel.h"

#include <QPainter>

namespace kwintessa {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent)
{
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

void PicturePanel::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    m_picture.draw(painter, QRectF(rect()));
}

} // namespace kwintessa
