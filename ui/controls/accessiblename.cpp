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

} // namespace kwintessa
