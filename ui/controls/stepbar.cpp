/*
 * Draws a progress bar as a plain fill inside a sunken frame of one pixel, with no text.
 * QProgressBar keeps the range and value, and fillWidth() converts them to pixels at each paint.
 */
#include "stepbar.h"

#include <QPainter>

namespace kwintessa {

namespace {
constexpr int Frame = 1;
} // namespace

StepBar::StepBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Asks for a repaint at every change of value, whatever QProgressBar decides for its own look.
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

int StepBar::fillWidth() const
{
    const int inside = qMax(0, width() - 2 * Frame);
    // Computed in 64 bits, since a wide range and the product below could overflow an int.
    const qint64 span = qint64(maximum()) - minimum();
    // A reset bar holds minimum() - 1: nothing done.
    const qint64 done = qBound<qint64>(0, qint64(value()) - minimum(), span);
    if (span <= 0)
        return 0;
    // Adding half the span rounds to the nearest pixel: 1 of 3 steps in 98 pixels gives (98 + 1) /
    // 3 = 33.
    return int((done * inside + span / 2) / span);
}

void StepBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inside = rect().adjusted(Frame, Frame, -Frame, -Frame);
    p.fillRect(inside, palette().color(QPalette::Base));
    p.fillRect(QRect(inside.topLeft(), QSize(fillWidth(), inside.height())),
               palette().color(QPalette::Highlight));

    // Sunken: dark at the top and left, light at the bottom and right.
    const QRect r = rect();
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
}

} // namespace kwintessa
