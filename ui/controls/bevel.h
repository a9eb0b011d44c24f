#pragma once

#include <QWidget>

namespace kwintessa {

// A raised or lowered box frame drawn beneath the other controls of its
// container. It is transparent for the mouse and paints nothing inside the
// frame, so the controls it surrounds stay visible and clickable.
class Bevel : public QWidget
{
    Q_OBJECT

public:
    enum Shape
    {
        Raised,
        Lowered
    };
    Q_ENUM(Shape)

    explicit Bevel(QWidget *parent = nullptr);
    explicit Bevel(Shape shape, QWidget *parent = nullptr);

    Shape shape() const { return m_shape; }
    void setShape(Shape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape = Lowered;
};

} // namespace kwintessa
