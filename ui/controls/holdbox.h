#pragma once

#include <QAbstractButton>
#include <QColor>

namespace kwintessa {

// The hold box under a die: a check box whose tick square is as wide as the
// control is high, at its left edge, with the caption 4 px to its right on
// one line. The whole control is filled with its own colour and looks the same
// enabled or disabled. Only a click strictly inside the square toggles it: the
// square's one-pixel border and the caption do not react. From the keyboard,
// Space or Enter toggles it; its focus mark shows only while the keyboard is
// in use (FocusMark).
class HoldBox : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit HoldBox(QWidget *parent = nullptr);

    // The fill: the colour set, else the palette's window colour.
    QColor color() const;
    void setColor(const QColor &color);

    // The tick square, in the control's coordinates, border included.
    QRect tickSquare() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor m_color;
};

} // namespace kwintessa
