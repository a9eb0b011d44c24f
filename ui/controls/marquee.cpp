/*
 * Moves one line of text leftwards across an opaque strip. Each timer tick adds a pixel to a
 * running count, offset() turns that count into the text's left edge, and the repaint draws the
 * text there and then covers both ends with a fade. Showing and hiding the widget start and stop
 * the timer, so the text resumes where it stood.
 */
#include "marquee.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace kwintessa {

Marquee::Marquee(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the widget before a paint, so paintEvent() must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setParent(this);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Marquee::step);
}

void Marquee::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A screen reader reads the text whole, not as it scrolls by.
    setAccessibleName(text);
    m_travelled = 0;
    updateGeometry();
    update();
}

void Marquee::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Marquee::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

int Marquee::textWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(m_text);
}

void Marquee::step()
{
    ++m_travelled;
    // The text is gone once its right edge reaches 0. In a strip 100 wide, a text 40 wide has
    // offset 100 - 140 = -40 after 140 ticks; the sum is 0, so the count restarts and the text
    // stands at x = 100.
    if (offset() + textWidth() <= 0)
        m_travelled = 0;
    update();
}

QSize Marquee::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_text) + 2 * kFadeWidth, metrics.height() + 2);
}

QSize Marquee::minimumSizeHint() const
{
    return QSize(2 * kFadeWidth, QFontMetrics(font()).height());
}

void Marquee::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), m_backgroundColor);

    painter.setFont(font());
    painter.setPen(m_textColor);
    const QRectF textRect(offset(), 0, textWidth(), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);

    // The fade lays the background over the text, opaque at the outermost
    // pixel (whose centre is half a pixel in) and clear kFadeWidth pixels in,
    // where the strips end, so the middle keeps the pure text colour.
    QColor opaque = m_backgroundColor;
    QColor clear = m_backgroundColor;
    clear.setAlpha(0);
    const qreal w = width();
    // In a strip narrower than two fades each takes half, so they meet without overlapping: a
    // width of 20 gives 10 each.
    const qreal fade = qMin<qreal>(kFadeWidth, w / 2);

    QLinearGradient left(0.5, 0, kFadeWidth, 0);
    left.setColorAt(0, opaque);
    left.setColorAt(1, clear);
    painter.fillRect(QRectF(0, 0, fade, height()), left);

    QLinearGradient right(w - 0.5, 0, w - kFadeWidth, 0);
    right.setColorAt(0, opaque);
    right.setColorAt(1, clear);
    painter.fillRect(QRectF(w - fade, 0, fade, height()), right);
}

void Marquee::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void Marquee::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void Marquee::changeEvent(QEvent *event)
{
    // The text's width and height follow the font, so the layout has to ask for the size hint
    // again.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace kwintessa
