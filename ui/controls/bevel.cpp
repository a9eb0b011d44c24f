#include "bevel.h"

#include <QPainter>

namespace kwintessa {

Bevel::Bevel(QWidget *parent) : Bevel(Lowered, parent) {}

Bevel::Bevel(Shape shape, QWidget *parent) : QWidget(parent), m_shape(shape)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    lower();
}

void Bevel::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    // One-pixel lines, shadow and highlight: a lowered box is dark at its top
    // and left, a raised one at its bottom and right.
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor &topLeft = m_shape == Lowered ? shadow : highlight;
    const QColor &bottomRight = m_shape == Lowered ? highlight : shadow;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF b = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(topLeft, 1.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(b.left(), b.bottom()), b.topLeft());
    p.drawLine(b.topLeft(), QPointF(b.right(), b.top()));
    p.setPen(QPen(bottomRight, 1.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(b.right(), b.top() + 1), b.bottomRight());
    p.drawLine(b.bottomRight(), QPointF(b.left() + 1, b.bottom()));
}

} // namespace kwintessa
