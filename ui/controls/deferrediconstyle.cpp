/*
 * Wraps the base style so that a standard icon requested without a style option comes back as a
 * QIcon whose engine holds only a function. The first query or paint through that engine runs the
 * function, keeps the resulting icon and forwards to it from then on.
 */
#include "deferrediconstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

#include <functional>

namespace kwintessa {

namespace {

// An icon made by `make` when it is first looked at, then that icon.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("KwintessaDeferred"); }

    bool isNull() override { return icon().isNull(); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // The scale is passed on as the device pixel ratio, so the size stays in the form the
        // caller gave it.
        return icon().pixmap(size, scale, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // A copy taken before the first look carries the function along and makes its own icon later;
    // one taken afterwards shares the finished icon.
    DeferredIconEngine(const DeferredIconEngine &other) = default;

    const QIcon &icon()
    {
        if (m_make) {
            m_icon = m_make();
            // Clearing the function marks the work as done, so even a null icon is kept and not
            // asked for again.
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base)
    : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")))
{}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // An option lives only as long as the call: an icon asked for with one is
    // made now.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The icon may outlive both the widget and the style, so both are held weakly: without the
    // widget the lookup goes on with null, without the style it gives an empty icon.
    const QPointer<const QWidget> asker(widget);
    const QPointer<const DeferredIconStyle> self(this);
    return QIcon(new DeferredIconEngine([self, icon, asker] {
        // The qualified call skips this class's override, which would return another deferred icon
        // and recurse without end.
        return self ? self->QProxyStyle::standardIcon(icon, nullptr, asker.data()) : QIcon();
    }));
}

} // namespace kwintessa
