#pragma once

#include <QAccessible>

class QString;
class QWidget;

namespace kwintessa {

// Gives `widget` its objectName as accessible name, now and whenever the
// objectName changes, so that controls without a caption (dice, picture
// buttons, sliders) can be found by screen readers under the names the
// windows address them by. A name the owner sets with setAccessibleName()
// is kept: only a name this function gave is replaced.
void nameAccessibleAfterObjectName(QWidget *widget);

// Sets what a screen reader says `widget` is, or adds to that, and tells the
// reader (Qt sends NameChanged or DescriptionChanged) only when it changes:
// owners may set it at every refresh.
void setSpokenName(QWidget *widget, const QString &name);
void setSpokenDescription(QWidget *widget, const QString &description);

// Has a screen reader take the plain widget `widget` for a `role` (a window
// that works as a dialog): Qt gives a bare QWidget the role of a filler.
// Set before a reader first asks for the widget; meant for widgets whose
// own class adds nothing a reader reads (no text, no value).
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// Tells a screen reader that `other` stands in `relation` to `widget`, as
// QAccessibleInterface::relations() puts it: (list, Controller) says that
// the list controls the widget, (list, Controlled) that the widget controls
// the list. For a widget given a role by setAccessibleRole(); the relation
// ends with `other`.
void addAccessibleRelation(QWidget *widget, QWidget *other, QAccessible::Relation relation);

} // namespace kwintessa
