#include "svgart.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <memory>

namespace kwintessa {

namespace {

// The one place the pictures are painted: into an image of `pixels`, which
// any thread may do. Pixmaps are made from these images.
QImage renderImage(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QPixmap render(QSvgRenderer &renderer, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap =
        QPixmap::fromImage(renderImage(renderer, (QSizeF(size) * devicePixelRatio).toSize()));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

constexpr std::array<int, 9> kIconSides{16, 20, 24, 32, 40, 48, 64, 128, 256};

// An icon of an SVG picture whose pixmaps are rendered when first asked for.
// It keeps a plain pixmap icon of the sizes rendered so far and answers from
// it: before answering for a size it renders the one size the whole set
// would have answered with (the smallest at least as large, or the largest),
// so what it shows is what the whole set shows, disabled forms included. The
// picture's own size, which gives the sizes' shape, is read at the first
// question; a picture that cannot be read makes a null icon.
class LazySvgIconEngine : public QIconEngine
{
public:
    explicit LazySvgIconEngine(const QString &resource) : m_resource(resource) {}

    QIconEngine *clone() const override { return new LazySvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("KwintessaLazySvg"); }

    bool isNull() override { return own().isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        if (isNull())
            return sizes;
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
        : QIconEngine(other), m_resource(other.m_resource), m_read(other.m_read),
          m_own(other.m_own), m_rendered(other.m_rendered), m_done(other.m_done)
    {}

    const QSize &own()
    {
        if (!m_read) {
            m_read = true;
            const QSvgRenderer renderer(m_resource);
            if (renderer.isValid())
                m_own = renderer.defaultSize();
        }
        return m_own;
    }

    QSize sizeFor(int side) { return own().scaled(side, side, Qt::KeepAspectRatio); }

    void ensure(const QSize &wanted)
    {
        if (isNull())
            return;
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
    bool m_read = false;
    QSize m_own;
    QIcon m_rendered;
    std::array<bool, kIconSides.size()> m_done{};
};

} // namespace

QIcon SvgArt::icon(const QString &resource)
{
    return QIcon(new LazySvgIconEngine(resource));
}

QImage SvgArt::image(const QString &resource, QSize size)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return QImage();
    return renderImage(renderer, size.isEmpty() ? renderer.defaultSize() : size);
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
