#pragma once

#include <QColor>
#include <QWidget>

namespace kwintessa {

// One die on a window: shows a face 1..6 as a painted die inside a one-pixel
// margin, with the control's own colour around it. It never turns by itself;
// the window's clock sets the faces while a roll runs. A left click raises
// clicked(). A screen reader hears it as a picture that can be pressed (as a
// click); its owner names it with its face, in the language in use, and by
// default it is known by its objectName.
//
// The advisor can put a small gold mark in the top-right corner to suggest
// holding the die; it is off by default.
class DieView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int face READ face WRITE setFace)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool adviceMark READ adviceMark WRITE setAdviceMark)

public:
    explicit DieView(QWidget *parent = nullptr);

    int face() const { return m_face; }
    // Shows `face` at once; values outside 1..6 are ignored.
    void setFace(int face);

    // The colour around the die: the one set, else the palette's window colour.
    QColor color() const;
    void setColor(const QColor &color);

    bool adviceMark() const { return m_adviceMark; }
    void setAdviceMark(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_face = 1;
    QColor m_color;
    bool m_adviceMark = false;
    bool m_pressed = false;
};

} // namespace kwintessa
