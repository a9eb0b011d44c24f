/*
 * Draws a checkable button as a tick square with a caption, and narrows its clickable area to the
 * inside of the square. QAbstractButton keeps the checked state and handles the mouse, asking
 * hitButton() about positions; this code supplies geometry, painting and the Enter key. Hit test,
 * tick and caption position all derive from tickSquare(), so they stay in step when the height
 * changes.
 */
#include "holdbox.h"

#include "focusmark.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace kwintessa {

namespace {
constexpr int CaptionGap = 4;
constexpr int DefaultHeight = 22;
} // namespace

HoldBox::HoldBox(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keyboard users reach it with Tab; a mouse click takes no focus, and the
    // focus mark shows only while the keyboard is in use.
    setFocusPolicy(Qt::TabFocus);
    FocusMark::watch();
    // The caption is still empty here, so this size has no room for one; a layout or the owner
    // must size the box once the text is set.
    resize(sizeHint());
}

QColor HoldBox::color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Window);
}

void HoldBox::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QRect HoldBox::tickSquare() const
{
    return {0, 0, height(), height()};
}

QSize HoldBox::sizeHint() const
{
    const QFontMetrics fm(font());
    const int h = qMax(DefaultHeight, fm.height());
    // Square, gap, caption and one spare pixel: a caption 40 wide at height 22 gives 22 + 4 + 40 +
    // 1 = 67. The mnemonic flag keeps the ampersand out of the measured width, matching how the
    // caption is drawn.
    return {h + CaptionGap + fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text()).width() + 1,
            h};
}

QSize HoldBox::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const int h = qMax(DefaultHeight, fm.height());
    return {h, h};
}

bool HoldBox::hitButton(const QPoint &pos) const
{
    // At height 22 the accepted x and y run from 1 to 20, since QRect counts both edges as inside.
    return tickSquare().adjusted(1, 1, -1, -1).contains(pos);
}

void HoldBox::paintEvent(QPaintEvent *)
{
    // Colours come from the active group on purpose: a disabled box is drawn
    // exactly like an enabled one.
    const QPalette &pal = palette();
    const QColor ink = pal.color(QPalette::Active, QPalette::WindowText);

    QPainter p(this);
    p.fillRect(rect(), color());
    p.setRenderHint(QPainter::Antialiasing, true);

    // Moving in by half a pixel puts the outline on pixel centres, so antialiasing does not spread
    // it over two rows.
    const QRectF square = QRectF(tickSquare()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Shadow), 1.0));
    p.setBrush(pal.color(QPalette::Active, QPalette::Base));
    p.drawRect(square);

    if (isChecked()) {
        // The tick's points are fractions of the side, so it scales with the box; at 22 its pen is
        // about 2.4 wide.
        const qreal s = tickSquare().width();
        QPainterPath tick;
        tick.moveTo(s * 0.24, s * 0.52);
        tick.lineTo(s * 0.42, s * 0.72);
        tick.lineTo(s * 0.78, s * 0.28);
        p.setPen(QPen(pal.color(QPalette::Active, QPalette::Text), qMax<qreal>(1.5, s / 9),
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }

    const QRect caption = rect().adjusted(tickSquare().width() + CaptionGap, 0, 0, 0);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(caption,
               int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextShowMnemonic,
               text());

    if (FocusMark::shown(this)) {
        const QFontMetrics fm(font());
        QRect mark = fm.boundingRect(caption,
                                     int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine |
                                         Qt::TextShowMnemonic,
                                     text());
        // A caption can be wider than the control, so the mark is cut to it, less the last row and
        // column that drawRect() would overrun.
        mark = mark.adjusted(-1, 0, 1, 0).intersected(rect().adjusted(0, 0, -1, -1));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(mark);
    }
}

void HoldBox::keyPressEvent(QKeyEvent *event)
{
    // Keys not taken here, Space among them, go to the base class, which has its own handling of
    // Space.
    if (!FocusMark::pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

} // namespace kwintessa
