/*
 * Gives widgets the names, descriptions, roles and relations that a screen reader is told. A role
 * is kept as a property of the widget and its relations in a child object, so both outlast the
 * accessible interface, which may be deleted and made again. The factory installed by
 * setAccessibleRole() answers for widgets that have the property, and the interface it makes looks
 * the relations up at each query.
 */
#include "accessiblename.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace kwintessa {

namespace {

const char kRoleProperty[] = "kwintessaAccessibleRole";

// The relations a widget was given, kept as a child of it.
class Relations : public QObject
{
public:
    using QObject::QObject;
    // An entry whose widget was destroyed stays here with a null pointer and is passed over when
    // read.
    std::vector<std::pair<QPointer<QWidget>, QAccessible::Relation>> others;
};

Relations *relationsOf(const QWidget *widget)
{
    // The class has no Q_OBJECT, so qobject_cast could not tell it from other children; hence
    // dynamic_cast.
    for (QObject *child : widget->children()) {
        if (auto *relations = dynamic_cast<Relations *>(child))
            return relations;
    }
    return nullptr;
}

// A widget with the role it was given and the relations it was given.
class WidgetWithRole : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (const Relations *given = relationsOf(widget())) {
            for (const auto &[other, relation] : given->others) {
                // `match` is a mask of the relations asked for: a query for Controller alone skips
                // an entry stored as Controlled.
                if (!other || !(relation & match))
                    continue;
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(other))
                    found.append({iface, relation});
            }
        }
        return found;
    }
};

QAccessibleInterface *interfaceWithRole(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    // Null leaves the object to the other factories, so widgets without a role keep the interface
    // Qt gives them.
    if (!role.isValid())
        return nullptr;
    return new WidgetWithRole(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void nameAccessibleAfterObjectName(QWidget *widget)
{
    // Holds the object name last seen, shared with the lambda below, which lives as long as the
    // connection.
    auto given = std::make_shared<QString>(widget->objectName());
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(*given);
    QObject::connect(widget, &QObject::objectNameChanged, widget,
                     [widget, given](const QString &name) {
                         // Renamed from "die1" to "die2", a widget still called "die1" becomes
                         // "die2"; one its owner called "First die" keeps that name.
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
    // A static initialiser, so the factory is installed once however many widgets are given a
    // role.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    // Must come before the query below, as the factory reads the role from this property.
    widget->setProperty(kRoleProperty, int(role));
    // A reader already told of the widget got the interface of its class:
    // it is made again, with the role.
    if (QAccessible::isActive()) {
        // If no interface existed, this query makes one that already has the role and stays; only
        // an older one differs and is deleted.
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        if (made && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void addAccessibleRelation(QWidget *widget, QWidget *other, QAccessible::Relation relation)
{
    Relations *given = relationsOf(widget);
    if (!given)
        given = new Relations(widget);
    // Entries are not compared, so adding the same relation twice lists it twice.
    given->others.emplace_back(other, relation);
}

} // namespace kwintessa
