#pragma once

#include <QColor>
#include <QSlider>

namespace kwintessa {

// A horizontal slider with a pointed thumb and a tick point under every step,
// opaque in its own colour. A press anywhere on it moves the thumb to the
// nearest step under the pointer, and dragging follows the pointer; the
// keyboard and the wheel work as for any slider. Its dotted focus frame shows
// only while the keyboard is in use (FocusMark).
class TickSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit TickSlider(QWidget *parent = nullptr);

    // The fill: the colour set, else the palette's window colour.
    QColor color() const;
    void setColor(const QColor &color);

    // The horizontal centre of the thumb at `value`, and the value whose step
    // lies nearest to `x`, in the control's coordinates.
    qreal positionOf(int value) const;
    int valueAt(qreal x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int tickStep() const;

    QColor m_color;
};

} // namespace kwintessa
