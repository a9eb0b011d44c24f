#include "svgart.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <memory>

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

constexpr std::array<int, 9> kIconSides{16, 20, 24, 32, 40, 48, 64, 128, 256};

// An icon of an SVG picture whose pixmaps are rendered when first asked for.
// It keeps a plain pixmap icon of the sizes rendered so far and answers from
// it: before answering for a size it renders the one size the whole set
// would have answered with (the smallest at least as large, or the largest),
// so what it shows is what the whole set shows, disabled forms included.
class LazySvgIconEngine : public QIconEngine
{
public:
    LazySvgIconEngine(const QString &resource, const QSize &own) : m_resource(resource), m_own(own)
    {}

    QIconEngine *clone() const override { return new LazySvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("KwintessaLazySvg"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kIconSides)
            sizes << sizeFor(side);
        return sizes;
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        ensure(size);
        return m_rendered.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        ensure(size);
        return m_rendered.pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        ensure(size * scale);
        return m_rendered.pixmap(size, scale, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        ensure(rect.size() * scale);
        m_rendered.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    LazySvgIconEngine(const LazySvgIconEngine &other)
        : QIconEngine(other), m_resource(other.m_resource), m_own(other.m_own),
          m_rendered(other.m_rendered), m_done(other.m_done)
    {}

    QSize sizeFor(int side) const { return m_own.scaled(side, side, Qt::KeepAspectRatio); }

    void ensure(const QSize &wanted)
    {
        const int longer = std::max(wanted.width(), wanted.height());
        std::size_t i = 0;
        while (i + 1 < kIconSides.size() && kIconSides[i] < longer)
            ++i;
        if (m_done[i])
            return;
        QSvgRenderer renderer(m_resource);
        m_rendered.addPixmap(render(renderer, sizeFor(kIconSides[i]), 1.0));
        m_done[i] = true;
    }

    QString m_resource;
    QSize m_own;
    QIcon m_rendered;
    std::array<bool, kIconSides.size()> m_done{};
};

} // namespace

QIcon SvgArt::icon(const QString &resource)
{
    // Reading the picture's size reads the picture: that much is done now, so
    // that a resource that is no SVG gives a null icon at once.
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return QIcon();
    return QIcon(new LazySvgIconEngine(resource, renderer.defaultSize()));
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
