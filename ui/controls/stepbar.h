#pragma once

#include <QProgressBar>

namespace kwintessa {

// A horizontal progress bar that shows every step of its range.
//
// A style draws a bar in chunks and repaints it only when the value has moved
// by what it deems a visible amount, so a bar of a dozen steps in a hundred
// pixels shows some counts late or never. This bar paints itself: a one-pixel
// sunken frame around the palette's base colour, and a flat fill in the
// palette's highlight colour covering (value - minimum) / (maximum - minimum)
// of the inside, rounded to whole pixels; and it repaints on every change of
// its value. It draws no text.
class StepBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit StepBar(QWidget *parent = nullptr);

    // The width of the fill for the current value, in pixels.
    int fillWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kwintessa
