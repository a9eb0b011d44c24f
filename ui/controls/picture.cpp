/*
 * Holds one picture as a path, its lazily read source and a single rendered pixmap. load() only
 * notes the path; isNull() and size() trigger the read, and pixmap() and draw() go through
 * isNull() first. draw() then paints either the cached pixmap or the source. The reading and
 * caching happen in const methods, which is why those fields are mutable.
 */
#include "picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace kwintessa {

Picture::Picture() = default;
// Defined here because the header only declares QSvgRenderer, and the unique_ptr needs the
// complete type to delete it.
Picture::~Picture() = default;

void Picture::load(const QString &path)
{
    m_path = path;
    m_svg.reset();
    m_raster = QPixmap();
    m_rendered = QPixmap();
    // An empty path counts as already read, so no file is tried.
    m_read = path.isEmpty();
}

void Picture::read() const
{
    if (m_read)
        return;
    // Set before the attempt, so a file that fails to load is not tried again until the next
    // load().
    m_read = true;
    if (m_path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = std::make_unique<QSvgRenderer>(m_path);
        // A renderer that is kept is a valid one, so the other methods need only test the pointer.
        // It ignores the aspect ratio to fill its target as a raster image does.
        if (!m_svg->isValid())
            m_svg.reset();
        else
            m_svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
    } else {
        m_raster.load(m_path);
    }
}

bool Picture::isNull() const
{
    read();
    return !m_svg && m_raster.isNull();
}

QSize Picture::size() const
{
    read();
    if (m_svg)
        return m_svg->defaultSize();
    if (!m_raster.isNull())
        return (QSizeF(m_raster.size()) / m_raster.devicePixelRatio()).toSize();
    return QSize();
}

void Picture::render(QPainter &painter, const QRectF &target) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_svg)
        m_svg->render(&painter, target);
    else if (!m_raster.isNull())
        painter.drawPixmap(target, m_raster, QRectF(m_raster.rect()));
}

QPixmap Picture::pixmap(const QSize &size, qreal devicePixelRatio) const
{
    if (isNull() || size.isEmpty() || devicePixelRatio <= 0)
        return QPixmap();
    // The cache is matched in device pixels: 100 by 50 at a ratio of 1.5 is a pixmap of 150 by 75.
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    if (!m_rendered.isNull() && m_rendered.size() == device &&
        m_rendered.devicePixelRatio() == devicePixelRatio)
        return m_rendered;
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    render(painter, QRectF(QPointF(0, 0), QSizeF(device)));
    painter.end();
    // Set only after painting: until here the pixmap has a ratio of 1, so the target above is
    // given in device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    m_rendered = pixmap;
    return pixmap;
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull())
        return;
    painter.save();
    // The rendered pixmap serves a target of whole logical pixels drawn at the
    // device's own scale, neither stretched nor turned; anything else is drawn
    // from the source itself.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // This transform includes the device pixel ratio: at a ratio of 2 an unscaled painter has m11
    // = 2, while one scaled by 1.5 has 3 and takes the render() path.
    const QTransform &t = painter.deviceTransform();
    const QSize whole(qRound(target.width()), qRound(target.height()));
    const bool plain = t.type() <= QTransform::TxScale && std::abs(t.m11() - dpr) < 1e-9 &&
                       std::abs(t.m22() - dpr) < 1e-9 &&
                       std::abs(target.width() - whole.width()) < 1e-9 &&
                       std::abs(target.height() - whole.height()) < 1e-9;
    if (plain)
        painter.drawPixmap(target.topLeft(), pixmap(whole, dpr));
    else
        render(painter, target);
    painter.restore();
}

} // namespace kwintessa
