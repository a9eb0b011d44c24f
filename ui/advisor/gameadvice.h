#pragma once

#include "adviceengine.h"
#include "advisorwindow.h"
#include "gamehistory.h"
#include "gamerecord.h"
#include "historypanel.h"
#include "interfacelanguage.h"
#include "reviewwindow.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace kwintessa {

// Hands the engine's tasks to the application's event loop, so that what it
// computes in the background reaches its listeners (and its memory is given
// back) on the user-interface thread.
advisor::AdviceEngine::Deliver deliverThroughEventLoop();

// The advice of a run, held beside the main window: the record of the game
// in progress, the advisor window and the review of the game.
//
// The main window's advisor hook calls observe(), which notes the game in the
// record first, whether or not the advisor window was ever made or shown, so
// that the record always holds the game from its first decision; a new game
// empties it. The advisor window, made on the first call of window(), follows
// that same record. The review opens from the advisor window's button at any
// time, and by itself when a game ends while the advisor window is shown
// (then behind the window that has the keyboard); both windows take the
// table and the optimal player's final scores from the engine, which the
// caller owns and keeps for longer.
//
// Once history is kept (keepHistory()), each game the record holds whole,
// from its first decision to its last entry, is added to the player's
// history when it ends: weighed by the engine's table and ranked among the
// optimal player's final scores, whether or not a window was shown. A game
// ended again after its last entry was taken back replaces itself there.
// The review shows the history on a page of its own.
class GameAdvice : public QObject
{
    Q_OBJECT
public:
    // The windows are made as tool and top-level windows of `mainWindow`, ask
    // `engine` for its work and follow `language`.
    GameAdvice(advisor::AdviceEngine &engine, const InterfaceLanguage &language,
               QWidget *mainWindow = nullptr);
    ~GameAdvice() override;

    void observe(const Game &game);

    // Keeps the player's history of games in the file `path` (none when
    // empty); `bestScore` gives the best score of the hall of fame.
    void keepHistory(const QString &path, review::HistoryPanel::BestScore bestScore);
    // The history as last read or written; null when none is kept.
    const advisor::GameHistory *history() const { return m_history.get(); }
    // The hall of fame changed: the chance to beat its best is shown anew.
    void hallOfFameChanged();

    const advisor::GameRecord &record() const { return m_record; }

    // The advisor window, made on the first call.
    AdvisorWindow *window();
    // The advisor window if it was made, else null.
    AdvisorWindow *existingWindow() const { return m_window; }

    // Shows the review of the record as it stands.
    void openReview();
    // The review window once it was opened, else null.
    review::ReviewWindow *reviewWindow() const { return m_review; }

private:
    // Makes the review window on the first call, else gives it the record.
    void prepareReview();
    // At the end of a game: the review opens without taking the keyboard or
    // the top from the window that has them (the hall of fame, which may be
    // asking for the player's name).
    void openReviewBeside();
    // Reads the history afresh (another game may have added to it) and
    // hands it to the review.
    void showHistoryInReview();
    // Adds the game that ended to the history once the engine has the
    // table and the final scores (at once with the shipped strategy).
    void addFinishedGame();

    advisor::AdviceEngine &m_engine;
    QWidget *m_mainWindow = nullptr;
    advisor::GameRecord m_record;
    const InterfaceLanguage &m_language;
    bool m_over = false; // the game last observed was over
    QPointer<AdvisorWindow> m_window;
    QPointer<review::ReviewWindow> m_review;

    std::unique_ptr<advisor::GameHistory> m_history;
    review::HistoryPanel::BestScore m_bestScore;
    int m_subscription = 0;
    bool m_gameToAdd = false;   // a game ended and waits for the engine
    std::int64_t m_addedAt = 0; // the end of this game, once it is in the history
    review::HistoryPanel::Problem m_historyProblem = review::HistoryPanel::Problem::None;
    files::FileError m_historyError;
};

} // namespace kwintessa
