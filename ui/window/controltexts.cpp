/*
 * Holds one table that ties control names to text ids, and walks it to put a language on a window
 * or a part of one. The table is joined once from the category rows and a fixed list, then shared
 * by lookup and language switch. For each row applyControlTexts() looks for a menu item, then a
 * widget, and sets hint, spoken name and caption in that order. Rows whose control isn't found are
 * skipped, so the dice tray and the cheat box can each pass themselves as the scope.
 */
#include "controltexts.h"

#include "categorycontrols.h"
#include "hintrouter.h"
#include "shadowlabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace kwintessa {

namespace {

using T = texts::TextId;
constexpr T kNone = ControlTexts::kNone;

// One number serves all the texts of a row, though some have no place for it. Box1 carries 1: its
// hint gets the 1 in place of "%1", while a caption without "%1" comes back as it is. Testing
// first also spares the warning QString::arg() logs when there is no placeholder.
QString withNumber(T id, int number, Language language)
{
    const QString text = texts::text(id, language);
    return number == 0 || !text.contains(QLatin1String("%1")) ? text : text.arg(number);
}

// The score sheet's categories: each caption label shows the category's
// caption, each button has its hint as a tooltip.
std::vector<ControlTexts> categoryRows()
{
    // Thirteen categories give 26 rows: the caption labels first, then the buttons. The rows keep
    // the name pointers of kCategoryControls, which last as long as the program.
    std::vector<ControlTexts> rows;
    for (const CategoryControls &c : kCategoryControls)
        rows.push_back({c.caption, texts::categoryCaption(c.category), kNone, false, 0});
    for (const CategoryControls &c : kCategoryControls)
        rows.push_back({c.button, kNone, texts::categoryHint(c.category), true, 0});
    return rows;
}

} // namespace

// For kNone this is an empty string, so test the id before setting the result on a control, or its
// present caption would be wiped.
QString ControlTexts::captionText(Language language) const
{
    return withNumber(caption, number, language);
}

QString ControlTexts::hintText(Language language) const
{
    return withNumber(hint, number, language);
}

QString ControlTexts::nameText(Language language) const
{
    return withNumber(name, number, language);
}

// Rows that stop after the number leave the spoken name at kNone. An objectName changed where a
// control is made must change here too; a mismatch raises no error, and the control merely keeps
// its old texts.
const std::vector<ControlTexts> &controlTexts()
{
    // clang-format off
    static const ControlTexts kOtherRows[] = {
        // The rest of the score sheet.
        {"RxLabel1", T::ScoreBoard, kNone, false, 0},
        {"RxLabel12", T::TopHalf, kNone, false, 0},
        {"RxLabel20", T::BottomHalf, kNone, false, 0},
        {"RxLabel8", T::UpperSum, T::UpperSumHint, true, 0},
        {"RxLabel9", T::UpperBonus, T::UpperBonusHint, true, 0},
        {"RxLabel10", T::UpperTotal, T::UpperTotalHint, true, 0},
        {"RxLabel21", T::LowerTotal, T::LowerTotalHint, true, 0},
        {"RxLabel22", T::UpperTotalAgain, T::UpperTotalAgainHint, true, 0},
        {"RxLabel23", T::FinalScore, T::FinalScoreHint, true, 0},
        {"RxLabel24", T::ExtraQuintak, T::ExtraQuintakHint, true, 0},
        {"GroupBox1", kNone, kNone, false, 0, T::ScoreBoard},
        // The dice tray.
        {"Dice1", kNone, T::DieKeyHint, false, 1},
        {"Dice2", kNone, T::DieKeyHint, false, 2},
        {"Dice3", kNone, T::DieKeyHint, false, 3},
        {"Dice4", kNone, T::DieKeyHint, false, 4},
        {"Dice5", kNone, T::DieKeyHint, false, 5},
        {"Box1", T::Hold, T::HoldKeyHint, false, 1},
        {"Box2", T::Hold, T::HoldKeyHint, false, 2},
        {"Box3", T::Hold, T::HoldKeyHint, false, 3},
        {"Box4", T::Hold, T::HoldKeyHint, false, 4},
        {"Box5", T::Hold, T::HoldKeyHint, false, 5},
        {"Roll", kNone, T::RollHint, true, 0},
        {"newgame", T::NewGame, T::NewGameHint, true, 0},
        {"Label2", T::TurnCounter, kNone, false, 0},
        {"Label3", T::RollCounter, kNone, false, 0},
        // The cheat box.
        {"Cheatbox", T::CheatBox, kNone, false, 0},
        {"Dice1C", kNone, T::CheatDie1Hint, true, 1},
        {"Dice2C", kNone, T::CheatDie2Hint, true, 2},
        {"Dice3C", kNone, T::CheatDie3Hint, true, 3},
        {"Dice4C", kNone, T::CheatDie4Hint, true, 4},
        {"Dice5C", kNone, T::CheatDie5Hint, true, 5},
        {"Slider1", kNone, T::CheatSliderHint, true, 1, T::CheatDieName},
        {"Slider2", kNone, T::CheatSliderHint, true, 2, T::CheatDieName},
        {"Slider3", kNone, T::CheatSliderHint, true, 3, T::CheatDieName},
        {"Slider4", kNone, T::CheatSliderHint, true, 4, T::CheatDieName},
        {"Slider5", kNone, T::CheatSliderHint, true, 5, T::CheatDieName},
        {"BitBtn1", T::Close, T::CloseHint, false, 0},
        {"BitBtn2", T::Ok, T::OkHint, true, 0},
        {"BitBtn3", T::DoIt, T::DoItHint, true, 0},
        // The menu.
        {"File1", T::FileMenu, kNone, false, 0},
        {"NewGame1", T::NewGameItem, kNone, false, 0},
        {"Exit1", T::ExitItem, kNone, false, 0},
        {"Undo1", T::UndoMenu, kNone, false, 0},
        {"Undo2", T::UndoItem, kNone, false, 0},
        {"Option1", T::OptionsMenu, kNone, false, 0},
        {"Showhints", T::ShowHintsItem, kNone, false, 0},
        {"Status", T::StatusBarItem, kNone, false, 0},
        {"Backgroundcolour1", T::BackgroundColourItem, kNone, false, 0},
        {"resetbc", T::ResetColourItem, kNone, false, 0},
        {"Language1", T::LanguageMenu, kNone, false, 0},
        {"English1", T::EnglishItem, kNone, false, 0},
        {"French1", T::FrenchItem, kNone, false, 0},
        {"Showhighestscore1", T::ShowHighestScoreItem, kNone, false, 0},
        {"Advice1", T::AdviceItem, kNone, false, 0},
        {"About1", T::AboutMenu, kNone, false, 0},
        {"About2", T::AboutItem, kNone, false, 0},
    };
    // clang-format on
    static const std::vector<ControlTexts> rows = [] {
        // Runs on the first call only. The vector doesn't change afterwards, so references and row
        // pointers handed out stay valid.
        std::vector<ControlTexts> all = categoryRows();
        all.insert(all.end(), std::begin(kOtherRows), std::end(kOtherRows));
        return all;
    }();
    return rows;
}

// Compares exactly, case included: "ace" finds the caption row, "Ace" finds nothing. The search is
// linear and the first match wins, so control names should stay unique.
const ControlTexts *findControlTexts(QStringView control)
{
    for (const ControlTexts &row : controlTexts()) {
        if (control == QLatin1String(row.control))
            return &row;
    }
    return nullptr;
}

void applyControlTexts(QWidget *scope, Language language, Qt::FindChildOptions options)
{
    for (const ControlTexts &row : controlTexts()) {
        const QLatin1String name(row.control);
        // Menu items are QActions, not widgets, so the widget search below would miss them. Only
        // direct children of the scope are searched, whatever the options say, and only the
        // caption is applied.
        if (auto *action = scope->findChild<QAction *>(name, Qt::FindDirectChildrenOnly)) {
            if (row.caption != kNone)
                action->setText(row.captionText(language));
            continue;
        }
        // findChild() looks below the scope and never returns the scope itself. Without the name
        // test the cheat box, passing itself, would not get its own title.
        auto *widget =
            scope->objectName() == name ? scope : scope->findChild<QWidget *>(name, options);
        if (!widget)
            continue;
        if (row.hint != kNone) {
            HintRouter::setHint(widget, row.hintText(language), row.tooltip);
            // A screen reader tells a tooltip as the control's description;
            // a hint that shows only in the status bar is told the same way.
            if (!row.tooltip)
                widget->setAccessibleDescription(row.hintText(language));
        }
        // Hint and name come before the caption test because a row may have them without a
        // caption: Slider1 has both, GroupBox1 a name only, and the continue below would skip
        // them.
        if (row.name != kNone)
            widget->setAccessibleName(row.nameText(language));
        if (row.caption == kNone)
            continue;
        // The first type that fits decides. ShadowLabel is tried ahead of QLabel so that its own
        // setText() runs. A widget of none of these types keeps its caption, so a new kind of
        // captioned control needs a branch here.
        const QString caption = row.captionText(language);
        if (auto *menu = qobject_cast<QMenu *>(widget))
            menu->setTitle(caption);
        else if (auto *shadowLabel = qobject_cast<ShadowLabel *>(widget))
            shadowLabel->setText(caption); // resizes the label to its text
        else if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(caption);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(caption);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(caption);
    }
}

} // namespace kwintessa
