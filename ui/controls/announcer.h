#pragma once

#include <QObject>
#include <QPointer>

class QString;
class QWidget;

namespace kwintessa {

// Tells a screen reader a short message that no focus change or name on the
// screen carries ("Dice: 2, 3, 3, 5, 6", "Die 3 held"), politely: the reader
// says it once it has finished what it is saying, such as the echo of the key
// that was pressed.
//
// Qt carries such a message to the accessibility bus from version 6.8 on
// (an announcement); with an older Qt nothing reaches a screen reader and the
// window behaves as it always did. This class is the one place that knows
// which. Either way `announced` is emitted, so that what the window says can
// be followed without a screen reader.
class Announcer : public QObject
{
    Q_OBJECT
public:
    // Messages are said about `source`, usually the window they concern.
    explicit Announcer(QWidget *source);

    // True when the Qt the program was built with sends announcements.
    static bool reachesScreenReaders();

    // Says `message`; an empty message says nothing.
    void announce(const QString &message);

signals:
    void announced(const QString &message);

private:
    QPointer<QWidget> m_source;
};

} // namespace kwintessa
