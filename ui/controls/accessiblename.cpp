#include "accessiblename.h"

#include <QWidget>

#include <memory>

namespace kwintessa {

void nameAccessibleAfterObjectName(QWidget *widget)
{
    auto given = std::make_shared<QString>(widget->objectName());
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(*given);
    QObject::connect(widget, &QObject::objectNameChanged, widget,
                     [widget, given](const QString &name) {
                         if (widget->accessibleName() == *given) {
                             widget->setAccessibleName(name);
                         }
                         *given = name;
                     });
}

void setSpokenName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setSpokenDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace kwintessa
