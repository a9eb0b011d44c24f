#pragma once

#include "category.h"
#include "interfacelanguage.h"

#include <QGroupBox>

#include <array>
#include <utility>
#include <vector>

class QColor;
class QProgressBar;

namespace kwintessa {

class Game;
class ImageButton;
class ShadowLabel;

// The score sheet of the main window (GroupBox1): under the title "Score
// Board", the thirteen categories, each with its button, caption and entered
// score, the totals of both halves, the upper bonus, the final score and the
// bar of extra five-of-a-kinds.
//
// It shows the game (refresh) and reports the player's clicks on a category
// and on the title; what they do is the main window's business.
//
// From the keyboard the sheet is one stop of Tab, entered at its first open
// category; inside it the arrows walk the open categories (Up and Down in
// the order of their ids, Left and Right to the other half, Home and End to
// the first and last, Up from the first to the title) and Tab leaves it.
// Space or Enter enters a category, or on the title stands for its double
// click.
class ScoreSheet : public QGroupBox
{
    Q_OBJECT
public:
    // Its texts are those of `language`, which the main window holds.
    ScoreSheet(const InterfaceLanguage &language, QWidget *parent = nullptr);

    // Shows which categories are open, the entered scores, the totals and
    // the extra bar; names each for a screen reader with its caption.
    void refresh(const Game &game);
    // Tells a screen reader on each category the dice an entry would take,
    // as the dice clock goes.
    void refreshDice(const Game &game);
    // The final score as the sheet shows it (TOT4), which the hall of fame
    // reads.
    QString finalScoreText() const;
    // The texts of the language in use; refresh() then speaks it too.
    void applyLanguage();
    void setColour(const QColor &colour);
    // Gives the keyboard to the first open category, as Home does; false
    // when none is open.
    bool focusFirstCategory();
    // An undo reopened `category`: it tells `news` before the dice, and
    // takes the keyboard when `giveKeyboard`, so that a reader hears what
    // was taken back where the keyboard lands.
    void tellReopened(Category category, const QString &news, bool giveKeyboard);
    // Whether `widget` is the title, on which Enter opens the cheat box.
    bool isTitle(const QWidget *widget) const;

signals:
    void categoryClicked(Category category);
    void titleDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The category (1..13) or the title (0) that `widget` is; -1 for others.
    int keyboardStop(const QObject *widget) const;
    // Where an arrow key, Home or End leads from stop `from`; -1: nowhere.
    int stopAfterKey(int from, int key) const;
    bool isOpen(int id) const;
    void focusStop(int stop);

    Language language() const { return m_languageInUse.language(); }

    const InterfaceLanguage &m_languageInUse;
    ShadowLabel *m_title = nullptr;
    // Each value label with the caption beside it.
    std::vector<std::pair<ShadowLabel *, ShadowLabel *>> m_captioned;
    ShadowLabel *m_extraCaption = nullptr;
    std::array<ImageButton *, 13> m_categoryButtons{};
    std::array<ShadowLabel *, 13> m_results{};
    ShadowLabel *m_tot1 = nullptr;
    ShadowLabel *m_bonus = nullptr;
    ShadowLabel *m_tot2 = nullptr;
    ShadowLabel *m_tot3 = nullptr;
    ShadowLabel *m_tot2bis = nullptr;
    ShadowLabel *m_tot4 = nullptr;
    QProgressBar *m_quintakextra = nullptr;
};

} // namespace kwintessa
