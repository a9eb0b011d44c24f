/*
 * Accessible names and descriptions are written only when they differ from the current ones, and
 * roles go through a dynamic property. The property is read by a factory registered with
 * QAccessible, so a role set on a widget takes effect when its interface is next built.
 */
#include "accessiblename.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <memory>

namespace kwintessa {

namespace {

const char kRoleProperty[] = "kwintessaAccessibleRole";

QAccessibleInterface *interfaceWithRole(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    // Null passes the object on to the other factories, so widgets without the property keep their
    // usual interface.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void nameAccessibleAfterObjectName(QWidget *widget)
{
    auto given = std::make_shared<QString>(widget->objectName());
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(*given);
    QObject::connect(widget, &QObject::objectNameChanged, widget,
                     [widget, given](const QString &name) {
                         // The accessible name still equals the last one given, so the owner has
                         // not replaced it. Two empty names match too, so a widget named later is
                         // still covered.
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

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
    // A reader already told of the widget got the interface of its class:
    // it is made again, with the role.
    if (QAccessible::isActive()) {
        // The property is already set, so an interface created by this query has the new role and
        // stays; only one cached earlier with another role is dropped.
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        if (made && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace kwintessa
