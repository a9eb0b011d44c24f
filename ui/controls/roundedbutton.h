#pragma once

#include <QAbstractButton>
#include <QColor>

class QFontMetricsF;

namespace kwintessa {

// A push button drawn as a rounded rectangle (corner diameter a quarter of its
// width) filled with its own colour. The caption sits centred on one line and
// is cut with "…" when it does not fit; it is drawn in textColor(), or in
// hotTrackColor() while the pointer is over the button and it is not pressed.
// A flat button shows its outline only while hovered. Pressed, the outline is
// sunken and the caption moves one pixel right and down. An '&' in the caption
// marks the access key. With the keyboard focus it shows a dotted ring while
// the keyboard is in use (FocusMark), and Enter presses it like Space.
class RoundedButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor hotTrackColor READ hotTrackColor WRITE setHotTrackColor)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)

public:
    explicit RoundedButton(QWidget *parent = nullptr);

    // The fill: the colour set, else the palette's button colour.
    QColor color() const;
    void setColor(const QColor &color);
    // The caption's colour: the colour set, else the palette's button text.
    QColor textColor() const;
    void setTextColor(const QColor &color);
    QColor hotTrackColor() const { return m_hotTrackColor; }
    void setHotTrackColor(const QColor &color);

    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);

    // True while the pointer is over the button.
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    qreal cornerRadius() const;
    // The room a rounded end takes from the caption's line on each side:
    // measured at the height the caption's ink reaches, in the font drawn.
    qreal captionInset(const QFontMetricsF &fm) const;

    QColor m_color;
    QColor m_textColor;
    QColor m_hotTrackColor = Qt::darkBlue;
    bool m_flat = false;
    bool m_hovered = false;
};

} // namespace kwintessa
