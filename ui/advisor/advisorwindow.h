#pragma once

#include "adviceengine.h"
#include "advisor.h"
#include "game.h"
#include "gamerecord.h"
#include "language.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace kwintessa {

namespace texts {
enum class TextId : int;
}

// The in-game advisor: a small tool window beside the main window that
// follows the game and shows what optimal play would do.
//
// The table of optimal values is the engine's (advisor::AdviceEngine): the
// window asks for it when it is first shown (or requestTable() is called)
// and subscribes; the engine reads it from the strategy the program ships at
// once, or computes it in the background, and until it is here the window
// says so and the game never waits for it. A game whose player never asks
// for advice never loads it. The main window calls observe() after each of
// its handlers and whenever the dice settle; observe() only reads the game,
// in whatever state it is (cheat box and undo included), and shows:
//   before the first roll, the expected final score of the position;
//   with rolls left, the best dice to hold with their expected final score
//   and the best entry now, and it signals the dice to mark;
//   after the third roll, the open categories ranked.
// What it shows of a position is advisor::adviseOn()'s, worded as the review
// words it (advisorterms.h).
// Each entry is rated against the best choice the player had: the expected
// points given up are shown and summed for the game; an undo takes its
// entry's amount back out. The ratings come from the game's record
// (advisor::GameRecord), which keeps every decision from the first of the
// game: the entries made before the table arrived are rated when it
// arrives, and a window opened late still counts from the first entry. The
// record is the window's own, fed by observe(), or the one its owner keeps
// and feeds before calling observe().
class AdvisorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AdvisorWindow(advisor::AdviceEngine &engine, QWidget *parent = nullptr);
    // Follows `record`, which the caller keeps for longer and feeds itself.
    AdvisorWindow(advisor::AdviceEngine &engine, advisor::GameRecord &record,
                  QWidget *parent = nullptr);
    ~AdvisorWindow() override;

    // Asks the engine for the table (once); the first showing of the window
    // does.
    void requestTable();
    // Asked, and the table not here yet.
    bool isComputing() const { return m_asked && !m_advisor; }
    bool isReady() const { return m_advisor != nullptr; }

    void observe(const Game &game);
    void setLanguage(Language language);

    // Expected points given up by the holds and entries of the current game so far.
    double pointsGivenUp() const;

signals:
    // Bit i set: holding die i is advised. 0 when no hold is advised.
    void holdAdviceChanged(unsigned mask);
    // The player asks for the review of the game (the button `ReviewButton`).
    void reviewRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    // Takes the engine's table once it has come.
    void adoptTable();
    void refresh();
    void setHoldAdvice(unsigned mask);
    QString textOf(texts::TextId id) const;

    QLabel *m_status = nullptr;
    QLabel *m_choices = nullptr;
    QLabel *m_loss = nullptr;
    QPushButton *m_review = nullptr;

    Language m_language = Language::English;
    advisor::AdviceEngine &m_engine;
    int m_subscription = 0;
    bool m_asked = false;
    std::shared_ptr<const advisor::ValueTable> m_table;
    std::unique_ptr<advisor::Advisor> m_advisor;
    advisor::GameRecord m_ownRecord;
    advisor::GameRecord *m_record = &m_ownRecord;

    // The game as last observed.
    bool m_seen = false;
    int m_turncounter = 0;
    int m_rollcounter = 0;
    bool m_rolling = false;
    int m_sheetPoints = 0; // final score without the upper bonus
    advisor::Position m_position;
    std::array<int, 5> m_dice{};
    unsigned m_holdMask = 0;
    bool m_placed = false;
};

} // namespace kwintessa
