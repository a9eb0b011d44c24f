#include "picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kwintessa {

Picture::Picture() = default;
Picture::~Picture() = default;

void Picture::load(const QString &path)
{
    m_path = path;
    m_svg.reset();
    m_raster = QPixmap();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = std::make_unique<QSvgRenderer>(path);
        if (!m_svg->isValid())
            m_svg.reset();
        else
            m_svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
    } else {
        m_raster.load(path);
    }
}

bool Picture::isNull() const
{
    return !m_svg && m_raster.isNull();
}

QSize Picture::size() const
{
    if (m_svg)
        return m_svg->defaultSize();
    if (!m_raster.isNull())
        return (QSizeF(m_raster.size()) / m_raster.devicePixelRatio()).toSize();
    return QSize();
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_svg)
        m_svg->render(&painter, target);
    else if (!m_raster.isNull())
        painter.drawPixmap(target, m_raster, QRectF(m_raster.rect()));
    painter.restore();
}

} // namespace kwintessa
