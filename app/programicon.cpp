/*
 * Renders the icon's images on a worker thread, which is joined before they are read, so m_images
 * needs no lock.
 */
#include "programicon.h"

#include "svgart.h"

#include <QPixmap>

namespace kwintessa {

namespace {
const QString kResource = QStringLiteral(":/icons/kwintessa.svg");
}

ProgramIcon::ProgramIcon()
    : m_rendering([this] {
          for (int side : kSides)
              m_images.push_back(SvgArt::image(kResource, QSize(side, side)));
      })
{}

ProgramIcon::~ProgramIcon()
{
    finish();
}

void ProgramIcon::finish()
{
    // Joining twice would throw, and the destructor comes here again after icon().
    if (m_rendering.joinable())
        m_rendering.join();
}

QIcon ProgramIcon::icon()
{
    finish();
    QIcon icon;
    for (const QImage &image : m_images) {
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace kwintessa
