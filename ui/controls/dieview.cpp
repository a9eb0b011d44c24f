/*
 * Paints one die as a widget, turns a left press and release on it into clicked(), and registers
 * an accessible interface that offers the same press to assistive tools. The setters store their
 * value and schedule a repaint; paintEvent() reads face, colour and mark together. m_pressed links
 * the two mouse handlers.
 */
#include "dieview.h"

#include "accessiblename.h"
#include "diepainter.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace kwintessa {

namespace {
constexpr int DefaultSide = 66;
constexpr int Margin = 1;

// What a screen reader makes of a die: a picture, named by its owner, that
// can be pressed as a click presses it.
class DieAccessible : public QAccessibleWidget
{
public:
    explicit DieAccessible(DieView *die) : QAccessibleWidget(die, QAccessible::Graphic)
    {
        // Objects connected to clicked() are reported to assistive tools as controlled by the die.
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // The signal is invoked by name, so m_pressed and the mouse handlers play no part; a
        // disabled die ignores the action.
        if (action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

// Qt calls an installed factory with the class name of an object and then with those of its base
// classes. The name compared is the meta-object's, namespace included, and null leaves the object
// to other factories.
QAccessibleInterface *dieAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("kwintessa::DieView") && object && object->isWidgetType())
        return new DieAccessible(static_cast<DieView *>(object));
    return nullptr;
}

} // namespace

DieView::DieView(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background first, which is why paintEvent() fills the whole
    // rectangle before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(DefaultSide, DefaultSide);
    // The static initialiser runs on the first construction only, so the factory is installed once
    // however many dice exist.
    static const bool accessible = [] {
        QAccessible::installFactory(dieAccessible);
        return true;
    }();
    Q_UNUSED(accessible)
    nameAccessibleAfterObjectName(this);
}

void DieView::setFace(int face)
{
    if (face < 1 || face > 6 || face == m_face)
        return;
    m_face = face;
    update();
}

QColor DieView::color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Window);
}

void DieView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void DieView::setAdviceMark(bool on)
{
    if (on == m_adviceMark)
        return;
    m_adviceMark = on;
    update();
}

QSize DieView::sizeHint() const
{
    return {DefaultSide, DefaultSide};
}

QSize DieView::minimumSizeHint() const
{
    return {2 * Margin + 8, 2 * Margin + 8};
}

void DieView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), color());
    const QRectF inner = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    paintDieFace(p, inner, m_face);

    if (m_adviceMark) {
        // A gold dot in the free corner that the die's rounded edge leaves.
        const qreal side = qMin(inner.width(), inner.height());
        // At the default side of 66 the inner side is 64, so the radius is 2.88 and the centre
        // lies at (61.62, 4.38); the lower bound of 2 keeps the dot visible on small dice.
        const qreal radius = qMax<qreal>(2.0, side * 0.045);
        const QPointF centre(inner.right() - radius - 0.5, inner.top() + radius + 0.5);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(122, 84, 0), qMax<qreal>(0.75, side / 96)));
        p.setBrush(QColor(255, 196, 0));
        p.drawEllipse(centre, radius, radius);
    }
}

void DieView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void DieView::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the flag is cleared, because the test below needs the old value. A left release
    // outside the die ends the press without a click.
    const bool wasPressed = m_pressed;
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    if (event->button() == Qt::LeftButton && wasPressed &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kwintessa
