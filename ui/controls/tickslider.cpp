/*
 * Paints a horizontal slider by hand and maps between pixels and values. positionOf turns a value
 * into an x for the ticks and the thumb; valueAt does the reverse for the mouse handlers. Both
 * leave SideRoom pixels free at each end, so they must change together. A press sets the
 * slider-down state, without which moves and releases are ignored, and positions go through
 * QSlider, so its signals and tracking still apply.
 */
#include "tickslider.h"

#include "accessiblename.h"
#include "focusmark.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kwintessa {

namespace {
constexpr int ThumbWidth = 11;
constexpr int ThumbHeight = 20;
constexpr int ThumbTop = 3;
constexpr int TickLength = 4;
// Half the thumb, 5 in whole pixels, plus 3, so that the thumb stays inside the control at both
// ends of the range.
constexpr int SideRoom = ThumbWidth / 2 + 3;
} // namespace

TickSlider::TickSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    setAttribute(Qt::WA_OpaquePaintEvent);
    nameAccessibleAfterObjectName(this);
    FocusMark::watch();
}

QColor TickSlider::color() const
{
    // An invalid colour, the initial state, falls back to the palette.
    return m_color.isValid() ? m_color : palette().color(QPalette::Window);
}

void TickSlider::setColor(const QColor &color)
{
    m_color = color;
    update();
}

int TickSlider::tickStep() const
{
    const int step = tickInterval() > 0 ? tickInterval() : singleStep();
    // At least 1, since sizeHint divides by this and the tick loop advances by it.
    return qMax(1, step);
}

qreal TickSlider::positionOf(int value) const
{
    const qreal left = SideRoom;
    const qreal span = qMax(0, width() - 2 * SideRoom);
    if (maximum() <= minimum())
        return left;
    const qreal fraction =
        qreal(qBound(minimum(), value, maximum()) - minimum()) / qreal(maximum() - minimum());
    return left + fraction * span;
}

int TickSlider::valueAt(qreal x) const
{
    // At least 1, unlike in positionOf, because it is a divisor here.
    const qreal span = qMax(1, width() - 2 * SideRoom);
    if (maximum() <= minimum())
        return minimum();
    const qreal fraction = qBound<qreal>(0.0, (x - SideRoom) / span, 1.0);
    const int step = qMax(1, singleStep());
    const qreal steps = fraction * (maximum() - minimum()) / step;
    // At width 116 with a range of 0 to 10 in steps of 1, x = 52 gives 44 / 100, or 4.4 steps, so
    // 4. The outer bound catches rounding past the end: 0 to 11 in steps of 3 gives 12 at the
    // right edge, cut to 11.
    return qBound(minimum(), minimum() + int(std::lround(steps)) * step, maximum());
}

QSize TickSlider::sizeHint() const
{
    return {2 * SideRoom + 8 * qMax(1, (maximum() - minimum()) / tickStep()),
            ThumbTop + ThumbHeight + 2 + TickLength + 3};
}

QSize TickSlider::minimumSizeHint() const
{
    return {2 * SideRoom + 8, ThumbTop + ThumbHeight + 2 + TickLength + 3};
}

void TickSlider::paintEvent(QPaintEvent *)
{
    const QPalette &pal = palette();
    QPainter p(this);
    // WA_OpaquePaintEvent leaves the background to this method, so the whole area is filled first.
    p.fillRect(rect(), color());
    p.setRenderHint(QPainter::Antialiasing, true);

    // The groove: a sunken channel through the upper part of the thumb.
    const qreal grooveTop = ThumbTop + 5;
    const QRectF groove(SideRoom - 3 + 0.5, grooveTop + 0.5, width() - 2 * SideRoom + 6 - 1, 4 - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::Base));
    p.drawRect(groove);
    p.setPen(QPen(pal.color(QPalette::Dark), 1.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(groove.bottomLeft(), groove.topLeft());
    p.drawLine(groove.topLeft(), groove.topRight());
    p.setPen(QPen(pal.color(QPalette::Light), 1.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(groove.topRight(), groove.bottomRight());
    p.drawLine(groove.bottomRight(), groove.bottomLeft());

    // A tick point under every step.
    const qreal tickTop = ThumbTop + ThumbHeight + 2;
    p.setPen(QPen(pal.color(QPalette::WindowText), 1.0));
    if (maximum() > minimum()) {
        for (int v = minimum(); v <= maximum(); v += tickStep()) {
            // The half pixel keeps a one-pixel antialiased line on a single column; the thumb's
            // centre is rounded alike, so its tip meets the tick.
            const qreal x = std::floor(positionOf(v)) + 0.5;
            p.drawLine(QPointF(x, tickTop), QPointF(x, tickTop + TickLength));
            if (v > maximum() - tickStep())
                break;
        }
        // The maximum gets a tick even when the steps miss it: 0 to 10 by 4 draws 0, 4, 8 and then
        // 10.
        const qreal xEnd = std::floor(positionOf(maximum())) + 0.5;
        p.drawLine(QPointF(xEnd, tickTop), QPointF(xEnd, tickTop + TickLength));
    }

    // The thumb: a raised pentagon pointing down at the ticks.
    const qreal centre = std::floor(positionOf(sliderPosition())) + 0.5;
    const qreal half = ThumbWidth / 2.0;
    const qreal top = ThumbTop + 0.5;
    const qreal shoulder = top + ThumbHeight - half - 1;
    const qreal tip = top + ThumbHeight - 1;
    QPainterPath thumb;
    thumb.moveTo(centre - half, top);
    thumb.lineTo(centre + half, top);
    thumb.lineTo(centre + half, shoulder);
    thumb.lineTo(centre, tip);
    thumb.lineTo(centre - half, shoulder);
    thumb.closeSubpath();
    p.setBrush(isSliderDown() ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button));
    p.setPen(QPen(pal.color(QPalette::Shadow), 1.0));
    p.drawPath(thumb);
    p.setPen(QPen(pal.color(QPalette::Light), 1.0));
    p.drawLine(QPointF(centre - half + 1, shoulder - 0.5), QPointF(centre - half + 1, top + 1));
    p.drawLine(QPointF(centre - half + 1, top + 1), QPointF(centre + half - 1, top + 1));

    if (FocusMark::shown(this)) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TickSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() == minimum()) {
        event->ignore();
        return;
    }
    event->accept();
    // Down comes first so that the jump is reported as sliderMoved. The later update() shows the
    // pressed colour even when the position has not changed.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().x()));
    update();
}

void TickSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown() || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderPosition(valueAt(event->position().x()));
}

void TickSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSliderDown() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Set while still down; with tracking off, the value takes this position over when
    // setSliderDown(false) ends the drag.
    setSliderPosition(valueAt(event->position().x()));
    setSliderDown(false);
    update();
}

} // namespace kwintessa
