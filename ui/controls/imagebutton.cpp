/*
 * Draws a bevelled button around a centred picture and chooses which picture that is. The picture
 * comes from a stored pair or from a provider, and setting either source clears the other. Both
 * sizeHint() and paintEvent() go through currentPicture(), which fills the provider's cache on
 * demand. A change of source calls updateGeometry(), so that layouts ask for the size again, as
 * well as update().
 */
#include "imagebutton.h"

#include "accessiblename.h"
#include "focusmark.h"

#include <QImage>
#include <QPainter>

namespace kwintessa {

namespace {

constexpr int Frame = 3;

// A disabled look for a picture: its grey levels, lightened and faded.
QPixmap greyedFrom(const QPixmap &normal)
{
    if (normal.isNull())
        return {};
    // In this format a scan line can be read as QRgb values, with alpha not multiplied into the
    // colours.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Greys land in 128..255: black gives 128 and white 128 + 127 = 255. Alpha falls to
            // three quarters, 255 to 191, and fully transparent pixels stay so.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 4);
        }
    }
    QPixmap greyed = QPixmap::fromImage(image);
    // Keeps the logical size equal to the normal picture's: at ratio 2, an image 32 pixels wide
    // still counts as 16.
    greyed.setDevicePixelRatio(normal.devicePixelRatio());
    return greyed;
}

} // namespace

ImageButton::ImageButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    nameAccessibleAfterObjectName(this);
    FocusMark::watch();
}

void ImageButton::setPicture(const QPixmap &normal, const QPixmap &greyed)
{
    // currentPicture() prefers a provider whenever there is one, so an earlier one must go for the
    // pair to show.
    m_provider = nullptr;
    m_provided[0] = m_provided[1] = QPixmap();
    m_normal = normal;
    m_greyed = greyed.isNull() ? greyedFrom(normal) : greyed;
    updateGeometry();
    update();
}

void ImageButton::setPictureProvider(PictureProvider provider)
{
    m_provider = std::move(provider);
    // Cached pictures belong to the previous provider and would otherwise still be shown.
    m_provided[0] = m_provided[1] = QPixmap();
    m_normal = QPixmap();
    m_greyed = QPixmap();
    updateGeometry();
    update();
}

QPixmap ImageButton::currentPicture() const
{
    const bool greyed = !isEnabled();
    if (!m_provider)
        return greyed ? m_greyed : m_normal;
    const qreal ratio = devicePixelRatioF();
    // Both cached states were drawn for the old ratio, so both are dropped when the button moves
    // to a screen with another one. The initial 0 matches no real ratio.
    if (m_providedRatio != ratio) {
        m_provided[0] = m_provided[1] = QPixmap();
        m_providedRatio = ratio;
    }
    QPixmap &picture = m_provided[greyed ? 1 : 0];
    // Null means not drawn yet for this state, so a provider that returns a null picture is asked
    // again at the next call.
    if (picture.isNull())
        picture = m_provider(ratio, greyed);
    return picture;
}

QSize ImageButton::sizeHint() const
{
    const QSize picture = currentPicture().deviceIndependentSize().toSize();
    // The frame and one more pixel on each side: a picture of 84 x 16 gives a button of 92 x 24.
    return picture + QSize(2 * Frame + 2, 2 * Frame + 2);
}

QSize ImageButton::minimumSizeHint() const
{
    return {2 * Frame + 2, 2 * Frame + 2};
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const bool sunken = isDown() || isChecked();
    const QRectF r = QRectF(rect());

    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setRenderHint(QPainter::Antialiasing, true);

    // A two-line bevel: outer light/black, inner midlight/dark; swapped when
    // pressed.
    const QColor outerLight = pal.color(QPalette::Light);
    const QColor outerDark = pal.color(QPalette::Shadow);
    const QColor innerLight = pal.color(QPalette::Midlight);
    const QColor innerDark = pal.color(QPalette::Dark);
    auto bevel = [&p](const QRectF &box, const QColor &topLeft, const QColor &bottomRight) {
        // Half a pixel in, so that each one-pixel line falls on whole pixels; the second bevel is
        // drawn one pixel further inside.
        const QRectF b = box.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(topLeft, 1.0, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(b.left(), b.bottom()), b.topLeft());
        p.drawLine(b.topLeft(), QPointF(b.right(), b.top()));
        p.setPen(QPen(bottomRight, 1.0, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(b.right(), b.top()), b.bottomRight());
        p.drawLine(b.bottomRight(), QPointF(b.left(), b.bottom()));
    };
    if (sunken) {
        bevel(r, outerDark, outerLight);
        bevel(r.adjusted(1, 1, -1, -1), innerDark, innerLight);
    } else {
        bevel(r, outerLight, outerDark);
        bevel(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
    }

    const QPixmap picture = currentPicture();
    if (!picture.isNull()) {
        const QSizeF size = picture.deviceIndependentSize();
        QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
        // Whole logical pixels keep the picture's edges crisp.
        at = QPointF(qRound(at.x()), qRound(at.y()));
        // The shift goes with the swapped bevel, so the picture appears to sink with the button.
        if (sunken)
            at += QPointF(1, 1);
        p.save();
        // A picture larger than the button would paint over the two bevel lines; restore() ends
        // the clip before the focus frame is drawn.
        p.setClipRect(rect().adjusted(2, 2, -2, -2));
        p.drawPixmap(at, picture);
        p.restore();
    }

    if (FocusMark::shown(this)) {
        // A dotted frame inside the bevel, over the picture's edge.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The far side moves in by 4 because the outline reaches one pixel further: in a button 30
        // wide it runs from x = 3 to 26, leaving three pixels on either side.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    if (!FocusMark::pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

} // namespace kwintessa
