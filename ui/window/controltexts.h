#pragma once

#include "language.h"
#include "texts.h"

#include <QString>
#include <QStringView>

#include <vector>

class QWidget;

namespace kwintessa {

// What the main window shows of the text catalogue on one of its controls:
// the control's caption and its hint, by their ids, and for a control that
// shows no text of its own and no changing value the name a screen reader
// gives it (the dice, the categories and the values are named from the game
// at every refresh, spokentexts.h). The one place
// where the window's control names meet the catalogue (those of the
// categories come from the score sheet's table, categorycontrols.h); the
// language switch walks it.
struct ControlTexts
{
    static constexpr texts::TextId kNone = texts::TextId::Count;

    const char *control;        // objectName of the control, menu or menu item
    texts::TextId caption;      // kNone: the control's caption is not the catalogue's
    texts::TextId hint;         // kNone: no hint
    bool tooltip;               // the hint also shows as a tooltip, not only in the status bar
    int number;                 // fills "%1" of the texts; 0 when they have none
    texts::TextId name = kNone; // kNone: a screen reader names it by what it shows

    QString captionText(Language language) const;
    QString hintText(Language language) const;
    QString nameText(Language language) const;
};

// Every control of the main window that shows a text of the catalogue, one
// row each.
const std::vector<ControlTexts> &controlTexts();

// The row of that control, or nullptr.
const ControlTexts *findControlTexts(QStringView control);

// Puts the texts of `language` on `scope` and on every control of the table
// that lies under it (only its direct children with FindDirectChildrenOnly),
// and on the menu items that are its direct children.
void applyControlTexts(QWidget *scope, Language language,
                       Qt::FindChildOptions options = Qt::FindChildrenRecursively);

} // namespace kwintessa
