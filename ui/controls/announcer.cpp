/*
 * Sends a message as a polite accessibility event where Qt supports it, then emits it as a signal;
 * an empty message does neither.
 */
#include "announcer.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

// QAccessibleAnnouncementEvent and its politeness came with Qt 6.8.
#define KWINTESSA_HAS_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

namespace kwintessa {

Announcer::Announcer(QWidget *source) : QObject(source), m_source(source) {}

bool Announcer::reachesScreenReaders()
{
    return KWINTESSA_HAS_ANNOUNCEMENTS;
}

void Announcer::announce(const QString &message)
{
    if (message.isEmpty())
        return;
#if KWINTESSA_HAS_ANNOUNCEMENTS
    // The QPointer becomes null once the source widget is destroyed, and the event needs a live
    // object to refer to.
    if (m_source && QAccessible::isActive()) {
        QAccessibleAnnouncementEvent event(m_source, message);
        event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        QAccessible::updateAccessibility(&event);
    }
#endif
    emit announced(message);
}

} // namespace kwintessa
