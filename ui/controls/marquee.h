#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kwintessa {

// A strip of text that scrolls from right to left, one pixel every 50 ms.
//
// The text enters at the right edge, leaves at the left edge and then starts
// again at the right. Within 15 px of either edge the text blends into the
// background, fully at the edge pixel and not at all 15 px inwards, so that it
// seems to come out of and go into the strip's ends. The timer runs only while
// the strip is visible; a hidden strip keeps its place and costs nothing.
class Marquee : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 50;
    static constexpr int kFadeWidth = 15;

    explicit Marquee(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // A new text starts again from the right edge; the same text keeps its place.
    void setText(const QString &text);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // The x of the text's left edge in the strip's coordinates.
    int offset() const { return width() - m_travelled; }
    // One tick of the timer: the text moves one pixel to the left, and once it
    // has passed the left edge it comes back at the right edge.
    void step();
    bool isRunning() const { return m_timer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int textWidth() const;

    QString m_text;
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::white;
    // Pixels moved since the text last stood just outside the right edge;
    // counted from the right so that a resize keeps the text where it was.
    int m_travelled = 0;
    QTimer m_timer;
};

} // namespace kwintessa
