#include "svgart.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kwintessa {

namespace {

QPixmap render(QSvgRenderer &renderer, QSize size, qreal devicePixelRatio)
{
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QIcon SvgArt::icon(const QString &resource)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return QIcon();
    const QSize own = renderer.defaultSize();
    QIcon result;
    for (int side : {16, 20, 24, 32, 40, 48, 64, 128, 256})
        result.addPixmap(render(renderer, own.scaled(side, side, Qt::KeepAspectRatio), 1.0));
    return result;
}

QPixmap SvgArt::pixmap(const QString &resource, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || devicePixelRatio <= 0)
        return QPixmap();
    if (size.isEmpty())
        size = renderer.defaultSize();
    return render(renderer, size, devicePixelRatio);
}

} // namespace kwintessa
