#include "usersettings.h"

#include <QSettings>

namespace kwintessa {

void keepNoUserSettings()
{
    // Below a device file nothing can be created, not even by root.
    const QString nowhere = QStringLiteral("/dev/null/kwintessa");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace kwintessa
