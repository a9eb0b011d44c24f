/*
 * Keeps one flag per window that says whether the keyboard or the mouse was used there last, and
 * lets controls draw their focus mark by it. A filter on the application sets or clears the flag
 * before the event reaches its widget, and shown() reads it when a control paints. pressOnEnter()
 * stands apart: a button calls it with its key event.
 */
#include "focusmark.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace kwintessa {

namespace {

// Keys that only modify others (Alt alone opens no menu of ours either) are
// no sign of keyboard use.
bool isModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

class KeyboardUseWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifierOnly(static_cast<QKeyEvent *>(event)->key()))
                setKeyboardUse(watched, true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            setKeyboardUse(watched, false);
            break;
        default:
            break;
        }
        // The base class returns false, so the filter only watches and each event goes on to its
        // receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    static void setKeyboardUse(QObject *watched, bool on)
    {
        // An application filter sees events for objects that are not widgets too; these are
        // ignored.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return;
        QWidget *window = widget->window();
        // Without a change there is nothing to repaint, which spares an update at every key typed.
        if (window->testAttribute(Qt::WA_KeyboardFocusChange) == on)
            return;
        window->setAttribute(Qt::WA_KeyboardFocusChange, on);
        if (QWidget *focus = window->focusWidget())
            focus->update();
    }
};

} // namespace

void FocusMark::watch()
{
    // The application owns the watcher. When it goes the pointer turns null, so a later
    // application can be watched anew; a call made before there is one does not count.
    static QPointer<KeyboardUseWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new KeyboardUseWatcher(qApp);
    qApp->installEventFilter(watcher);
}

bool FocusMark::shown(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

bool FocusMark::pressOnEnter(QAbstractButton *button, QKeyEvent *event)
{
    // Enter on the number pad carries KeypadModifier, which must not count as a modifier;
    // Ctrl+Enter is still refused.
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (others != Qt::NoModifier || (!enter && event->key() != Qt::Key_Space))
        return false;
    // A held key presses once. The button leaves the repeats of Space alone,
    // and the window would take each as a press of its own.
    if (event->isAutoRepeat()) {
        event->accept();
        return true;
    }
    // The first press of Space is left to the button's own handling; only Enter is clicked here.
    if (!enter)
        return false;
    button->click();
    event->accept();
    return true;
}

} // namespace kwintessa
