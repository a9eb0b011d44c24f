#include "picturepanel.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kwintessa {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PicturePanel::setPicture(const QString &resourcePath)
{
    m_path = resourcePath;
    delete m_svg;
    m_svg = nullptr;
    m_raster = QPixmap();

    if (resourcePath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = new QSvgRenderer(resourcePath, this);
        if (!m_svg->isValid()) {
            delete m_svg;
            m_svg = nullptr;
        }
    } else {
        m_raster.load(resourcePath);
    }
    updateGeometry();
    update();
}

bool PicturePanel::hasPicture() const
{
    return m_svg || !m_raster.isNull();
}

QSize PicturePanel::sizeHint() const
{
    if (m_svg)
        return m_svg->defaultSize();
    if (!m_raster.isNull())
        return (QSizeF(m_raster.size()) / m_raster.devicePixelRatio()).toSize();
    return QWidget::sizeHint();
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_svg) {
        m_svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
        m_svg->render(&painter, QRectF(rect()));
    } else {
        painter.drawPixmap(rect(), m_raster);
    }
}

} // namespace kwintessa
