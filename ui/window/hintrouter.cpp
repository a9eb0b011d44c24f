/*
 * Watches the events of the whole application through one filter on the application object.
 * Pointer and visibility events queue a single re-read of the hint under the cursor, and a changed
 * text is announced by signal; tooltip events pass or stop here by a switch.
 */
#include "hintrouter.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kwintessa {

namespace {
const char kHintProperty[] = "hint";
}

HintRouter::HintRouter(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void HintRouter::setHint(QWidget *widget, const QString &hint, bool showAsTooltip)
{
    widget->setProperty(kHintProperty, hint);
    if (showAsTooltip)
        widget->setToolTip(hint);
}

QString HintRouter::hint(const QWidget *widget)
{
    return widget ? widget->property(kHintProperty).toString() : QString();
}

QString HintRouter::effectiveHint(const QWidget *widget)
{
    // The walk ends at the first window, whose own hint still counts, so a dialog does not take
    // over the hint of its parent window.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        QString h = hint(w);
        if (!h.isEmpty()) {
            // "Roll|Roll the dice" gives "Roll the dice"; a hint without a bar counts whole.
            const int bar = h.indexOf(QLatin1Char('|'));
            return bar >= 0 ? h.mid(bar + 1) : h;
        }
        if (w->isWindow())
            break;
    }
    return QString();
}

void HintRouter::update()
{
    // Cleared first, so that an event arriving while hintChanged is handled can queue another
    // look.
    m_updateQueued = false;
    const QString now = effectiveHint(QApplication::widgetAt(QCursor::pos()));
    if (now != m_current) {
        m_current = now;
        emit hintChanged(m_current);
    }
}

bool HintRouter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (!m_tooltips)
            return true;
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::Show:
    case QEvent::Hide:
        // Several of these arrive per movement; look once the queue is idle.
        if (!m_updateQueued) {
            m_updateQueued = true;
            QTimer::singleShot(0, this, &HintRouter::update);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kwintessa
