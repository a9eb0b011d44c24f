#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace kwintessa {

// When our painted controls show that they have the keyboard focus.
//
// A mouse player never sees a focus mark: a control draws its mark only while
// it has the focus and its window is in keyboard use, which begins with any
// key pressed in the window (or the focus moved there by Tab) and ends with
// the next mouse button pressed in it. The window's flag is Qt's own
// WA_KeyboardFocusChange, which the Fusion style reads for its push buttons
// and sliders as well, so the standard controls of our windows follow the
// same rule.
namespace FocusMark {

// Starts watching the application's key and mouse presses; a control that
// draws a focus mark calls it when it is made (only the first call counts).
void watch();

// True while `widget` is to draw its focus mark.
bool shown(const QWidget *widget);

// Enter or Return on a focused button presses it, as on a push button, and a
// held Enter, Return or Space presses it once: their repeats are taken and do
// nothing. True when the key was taken.
bool pressOnEnter(QAbstractButton *button, QKeyEvent *event);

} // namespace FocusMark

} // namespace kwintessa
