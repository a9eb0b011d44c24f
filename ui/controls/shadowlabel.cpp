/*
 * Draws plain text twice, shadow first and text over it, on an opaque fill, and keeps the widget
 * exactly as large as that takes. Changes of text, font or shadow go through fitToText(), which
 * measures with sizeHint() and resizes; colour and alignment changes only repaint.
 */
#include "shadowlabel.h"

#include "focusmark.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kwintessa {

namespace {
// Text drawn one pixel down and right, its shadow at the top-left corner.
constexpr int ShadowOffset = 1;
} // namespace

ShadowLabel::ShadowLabel(QWidget *parent) : ShadowLabel(QString(), parent) {}

ShadowLabel::ShadowLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // Markup in the text is shown as typed, which matches paintEvent(), where drawText() is given
    // the raw string.
    QLabel::setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QLabel::setText(text);
    resize(sizeHint());
    FocusMark::watch();
}

void ShadowLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitToText();
}

void ShadowLabel::setNum(int number)
{
    // Goes through this class's setText(), so the label is resized too.
    setText(QString::number(number));
}

void ShadowLabel::setAlignment(Qt::Alignment alignment)
{
    QLabel::setAlignment(alignment);
    update();
}

QColor ShadowLabel::color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Window);
}

void ShadowLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor ShadowLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void ShadowLabel::setTextColor(const QColor &color)
{
    // The text colour lives in the palette, not in a field of its own; setPalette() brings the
    // repaint.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

QColor ShadowLabel::shadowColor() const
{
    return m_shadowColor.isValid() ? m_shadowColor : palette().color(QPalette::Light);
}

void ShadowLabel::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

void ShadowLabel::setShadowEnabled(bool enabled)
{
    if (enabled == m_shadowEnabled)
        return;
    m_shadowEnabled = enabled;
    // The shadow adds a pixel to both width and height, so the label has to be measured again.
    fitToText();
}

QSize ShadowLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    QSize size = fm.size(0, text());
    // An empty label keeps the height of one line, so it does not collapse when its text is
    // cleared.
    if (text().isEmpty())
        size = QSize(0, fm.height());
    if (m_shadowEnabled)
        size += QSize(ShadowOffset, ShadowOffset);
    return size;
}

QSize ShadowLabel::minimumSizeHint() const
{
    return sizeHint();
}

void ShadowLabel::fitToText()
{
    const QRect before = geometry();
    const QSize size = sizeHint();
    // The left edge moves by the change in width: at x = 100 and 30 wide, a text needing 50 puts x
    // at 100 + 30 - 50 = 80, and the right edge stays at 130.
    if (alignment() & Qt::AlignRight)
        setGeometry(before.x() + before.width() - size.width(), before.y(), size.width(),
                    size.height());
    else
        resize(size);
    // A new text of the same size causes no resize, so the repaint is asked for explicitly.
    update();
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), color());
    p.setFont(font());
    const int flags = int(alignment());
    if (m_shadowEnabled) {
        p.setPen(shadowColor());
        // Both rectangles are a pixel smaller than the label and equal in size, so under any
        // alignment the text lands exactly one pixel right of and below its shadow.
        p.drawText(rect().adjusted(0, 0, -ShadowOffset, -ShadowOffset), flags, text());
        p.setPen(textColor());
        p.drawText(rect().adjusted(ShadowOffset, ShadowOffset, 0, 0), flags, text());
    } else {
        p.setPen(textColor());
        p.drawText(rect(), flags, text());
    }
    if (FocusMark::shown(this)) {
        p.setPen(QPen(textColor(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide draws the right and bottom lines just past the rectangle, hence the
        // reduction by one.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ShadowLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void ShadowLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // Only a new font alters the text's measure; the other changes leave the size alone.
    if (event->type() == QEvent::FontChange)
        fitToText();
}

} // namespace kwintessa
