#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kwintessa {

// Turns the program's SVG pictures (":/icons/...", ":/menu/...", ":/buttons/...",
// ":/pictures/...") into icons and pixmaps. Icons are assembled from pixmaps
// rendered here, so they need no icon-engine plugin, and Qt still derives the
// greyed form of a disabled button or menu item from them as usual. An icon
// reads its picture when first asked about it and renders each of its sizes
// when first asked for it: a window that has not been shown yet costs only
// the icon's path.
class SvgArt
{
public:
    // An icon of the picture at the usual icon sizes, 16 to 256 pixels on its
    // longer side; a null icon when the resource is no SVG.
    static QIcon icon(const QString &resource);

    // The picture rendered into an image of `size` pixels (the picture's own
    // size when `size` is empty); a null image when the resource is no SVG.
    // Unlike the others this may run on any thread (once the application
    // exists: a painter asks it for the default font).
    static QImage image(const QString &resource, QSize size = QSize());

    // The picture rendered into `size` device-independent pixels (the picture's
    // own size when `size` is empty), sharp at the given device pixel ratio; a
    // null pixmap when the resource is no SVG.
    static QPixmap pixmap(const QString &resource, QSize size = QSize(),
                          qreal devicePixelRatio = 1.0);
};

} // namespace kwintessa
