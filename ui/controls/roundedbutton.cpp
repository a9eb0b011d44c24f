/*
 * Draws a push button with rounded ends and leaves clicking and shortcuts to QAbstractButton. One
 * corner radius, derived from the current size, governs the fill, the outline, the clickable shape
 * and the room left for the caption. The hover flag is set and cleared by enter and leave events,
 * and also dropped when the button is disabled or hidden; painting reads it to choose the outline
 * and the caption colour.
 */
#include "roundedbutton.h"

#include "focusmark.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

namespace kwintessa {

namespace {
constexpr int Padding = 6;
// Passed alike when measuring, eliding and drawing, so that the '&' of an access key takes no room
// and is not shown.
constexpr int Mnemonic = Qt::TextShowMnemonic;
} // namespace

RoundedButton::RoundedButton(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    FocusMark::watch();
}

QColor RoundedButton::color() const
{
    // An invalid colour means none is set, so setColor(QColor()) goes back to the palette.
    return m_color.isValid() ? m_color : palette().color(QPalette::Button);
}

void RoundedButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor RoundedButton::textColor() const
{
    return m_textColor.isValid() ? m_textColor : palette().color(QPalette::ButtonText);
}

void RoundedButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void RoundedButton::setHotTrackColor(const QColor &color)
{
    m_hotTrackColor = color;
    update();
}

void RoundedButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

QSize RoundedButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextSingleLine | Mnemonic, this->text());
    const int height = text.height() + 2 * Padding;
    // Room for the rounded ends: the corners take a quarter of the width.
    const int width = (text.width() + 2 * Padding + 1) * 4 / 3;
    // A caption 47 wide and 16 high gives (47 + 12 + 1) * 4 / 3 = 80 by 16 + 12 = 28.
    return {width, height};
}

QSize RoundedButton::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.height() + 2 * Padding, fm.height() + 2 * Padding};
}

qreal RoundedButton::cornerRadius() const
{
    // An eighth of the width, but at most half the height, where the ends become half circles: 80
    // by 28 gives 10, and 400 by 28 gives 14 rather than 50.
    return qMin(width() / 8.0, height() / 2.0);
}

qreal RoundedButton::captionInset(const QFontMetricsF &fm) const
{
    // The caption's ink, vertically centred as drawText() centres its line.
    static const QRegularExpression accessKey(QStringLiteral("&(.)"));
    // Strips the access key marks before measuring: "&Save" becomes "Save", and a doubled "&&"
    // becomes a single "&".
    QString plain = text();
    plain.replace(accessKey, QStringLiteral("\\1"));
    // This rectangle is relative to the baseline, with negative values above it, so the baseline's
    // position is added below.
    const QRectF ink = fm.tightBoundingRect(plain);
    const qreal baseline = (height() - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    const qreal middle = height() / 2.0;
    const qreal r = cornerRadius();
    // The farther of the ink's top and bottom from the middle, capped at r so that the square root
    // below never gets a negative number. With r = 10 and a reach of 6 the inset is 10 - 8 + 2 =
    // 4.
    const qreal reach =
        qMin(r, qMax(qAbs(baseline + ink.top() - middle), qAbs(baseline + ink.bottom() - middle)));
    // How far a rounded end reaches in at the caption's top or bottom, plus
    // the outline and its inner shade.
    return r - std::sqrt(r * r - reach * reach) + 2;
}

bool RoundedButton::hitButton(const QPoint &pos) const
{
    // Clicks in the cut-off corners do not count. Half a pixel is added to test the pixel's centre
    // instead of its corner.
    QPainterPath shape;
    const qreal r = cornerRadius();
    shape.addRoundedRect(QRectF(rect()), r, r);
    return shape.contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void RoundedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool pressed = isDown();
    const qreal r = cornerRadius();
    // Moved in by half a pixel so that a pen one pixel wide, centred on the path, covers whole
    // pixels and stays inside the widget.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawRoundedRect(body, r, r);

    if (!m_flat || m_hovered || pressed) {
        // A light edge towards the upper left and a dark one towards the lower
        // right look raised; swapped they look sunken.
        const QColor light = color().lighter(170);
        const QColor dark = color().darker(220);
        // The gradient runs corner to corner and changes shade only between 0.45 and 0.55, so each
        // half of the outline keeps one tone.
        QLinearGradient edge(body.topLeft(), body.bottomRight());
        edge.setColorAt(0.0, pressed ? dark : light);
        edge.setColorAt(0.45, pressed ? dark : light);
        edge.setColorAt(0.55, pressed ? light : dark);
        edge.setColorAt(1.0, pressed ? light : dark);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(edge), 1.0));
        p.drawRoundedRect(body, r, r);
        // A second, half-transparent line just inside softens the edge; its radius is one less so
        // that both curves run parallel.
        const QRectF inner = body.adjusted(1, 1, -1, -1);
        QPen innerPen(QBrush(edge), 1.0);
        p.setPen(innerPen);
        p.setOpacity(0.5);
        p.drawRoundedRect(inner, qMax<qreal>(0, r - 1), qMax<qreal>(0, r - 1));
        p.setOpacity(1.0);
    }

    const QFontMetricsF fm(font(), this);
    const qreal inset = captionInset(fm);
    QRectF textArea = QRectF(rect()).adjusted(inset, 0, -inset, 0);
    if (pressed)
        textArea.translate(1, 1);
    const QString caption =
        fm.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, textArea.width()), Mnemonic);
    p.setFont(font());
    // While pressed, the normal text colour returns even under the pointer.
    p.setPen(m_hovered && !pressed ? m_hotTrackColor : textColor());
    p.drawText(textArea, int(Qt::AlignCenter) | Qt::TextSingleLine | Mnemonic, caption);

    if (FocusMark::shown(this)) {
        QPen dots(textColor(), 1.0, Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        const QRectF ring = body.adjusted(3, 3, -3, -3);
        // Shrunk by the same 3 pixels as the ring, and never below 0 on a small button.
        const qreal ringRadius = qMax<qreal>(0, qMin(r - 3, ring.height() / 2));
        p.drawRoundedRect(ring, ringRadius, ringRadius);
    }
}

void RoundedButton::keyPressEvent(QKeyEvent *event)
{
    // Keys that FocusMark does not take, such as Space, go on to the base class.
    if (!FocusMark::pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

void RoundedButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RoundedButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RoundedButton::changeEvent(QEvent *event)
{
    // A hidden or disabled button gets no leave event, so forget the pointer.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_hovered = false;
    QAbstractButton::changeEvent(event);
}

void RoundedButton::hideEvent(QHideEvent *event)
{
    // Otherwise the button could look hovered when it is shown again with the pointer elsewhere.
    m_hovered = false;
    QAbstractButton::hideEvent(event);
}

} // namespace kwintessa
