#pragma once

#include <QColor>
#include <QLabel>

namespace kwintessa {

// A plain-text label sized to its text and opaque in its own colour, that
// draws its text with a one-pixel shadow towards the upper left. The shadow
// is in shadowColor(), by default the palette's light colour (white); with the
// shadow switched off it is an ordinary label. A right-aligned label keeps its
// right edge when its text or font changes, so numbers grow to the left.
// A label its owner lets take the focus frames its text with dots while it
// has the focus and the keyboard is in use (FocusMark).
//
// Change the text through this class (setText, setNum): QLabel's own setters
// are not virtual and would not resize the label.
class ShadowLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(bool shadowEnabled READ isShadowEnabled WRITE setShadowEnabled)

public:
    explicit ShadowLabel(QWidget *parent = nullptr);
    explicit ShadowLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setNum(int number);
    void setAlignment(Qt::Alignment alignment);

    // The fill: the colour set, else the palette's window colour.
    QColor color() const;
    void setColor(const QColor &color);
    // The text's colour: the palette's window text.
    QColor textColor() const;
    void setTextColor(const QColor &color);
    // The shadow's colour: the colour set, else the palette's light colour.
    QColor shadowColor() const;
    void setShadowColor(const QColor &color);

    bool isShadowEnabled() const { return m_shadowEnabled; }
    void setShadowEnabled(bool enabled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Resizes to the text, keeping the right edge of a right-aligned label.
    void fitToText();

    QColor m_color;
    QColor m_shadowColor;
    bool m_shadowEnabled = true;
};

} // namespace kwintessa
