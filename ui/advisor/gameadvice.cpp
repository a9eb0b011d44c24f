/*
 * Follows a game as it is played and, once it ends, weighs it, stores it in the player's history
 * and shows its review. observe() feeds the record and, on the step from running to over, marks
 * the game as waiting. addFinishedGame() takes up that mark, either straight away or from the
 * engine's notification, whichever first finds both the table and the final scores. The review
 * window is given the record and a freshly read history before it is shown.
 */
#include "gameadvice.h"

#include "game.h"
#include "gamereview.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <ctime>

namespace kwintessa {

advisor::AdviceEngine::Deliver deliverThroughEventLoop()
{
    return [](advisor::AdviceEngine::Task task) {
        // Queued, so a task runs only from the event loop, never inside the call that hands it
        // over.
        QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
    };
}

GameAdvice::GameAdvice(advisor::AdviceEngine &engine, const InterfaceLanguage &language,
                       QWidget *mainWindow)
    : QObject(mainWindow), m_engine(engine), m_mainWindow(mainWindow), m_language(language)
{}

GameAdvice::~GameAdvice()
{
    // The engine's callback captures `this`, so it has to end before the object does; 0 means that
    // none was made.
    if (m_subscription)
        m_engine.unsubscribe(m_subscription);
    // Both windows read the record: they go with it.
    delete m_review;
    delete m_window;
}

void GameAdvice::observe(const Game &game)
{
    m_record.observe(game);
    if (m_window)
        m_window->observe(game);

    const bool over = game.isOver();
    // True only for the call in which the game turns from running to over: observing a finished
    // game again adds nothing, while taking an entry back and making it again counts as a new end.
    const bool ended = over && !m_over;
    m_over = over;
    // Only the last entry taken back leaves this game's line to replace.
    if (m_record.entries() < advisor::GameReview::kTurns - 1)
        m_addedAt = 0;
    if (ended && m_history && m_record.complete()) {
        // The mark is set before the engine is asked, so that its notification finds the game
        // waiting. The direct call serves the case where the results are already there; whichever
        // succeeds clears the mark, and the game is added once.
        m_gameToAdd = true;
        m_engine.requestDistribution();
        addFinishedGame();
    }
    // Once the handler that made the last entry has finished (it goes on to
    // show the hall of fame), so that the review knows which window it must
    // leave the keyboard to.
    if (ended && m_window && m_window->isVisible())
        QMetaObject::invokeMethod(this, &GameAdvice::openReviewBeside, Qt::QueuedConnection);
}

AdvisorWindow *GameAdvice::window()
{
    if (m_window)
        return m_window;
    m_window = new AdvisorWindow(m_engine, m_record, m_mainWindow);
    AdvisorWindow *window = m_window;
    m_language.follow(window, [window](Language language) { window->setLanguage(language); });
    connect(m_window, &AdvisorWindow::reviewRequested, this, &GameAdvice::openReview);
    return m_window;
}

void GameAdvice::keepHistory(const QString &path, review::HistoryPanel::BestScore bestScore)
{
    m_history = std::make_unique<advisor::GameHistory>(QFile::encodeName(path).toStdString());
    m_bestScore = std::move(bestScore);
    // A second call changes the file and the best score but keeps the one subscription.
    if (!m_subscription)
        m_subscription = m_engine.subscribe([this] { addFinishedGame(); });
}

void GameAdvice::hallOfFameChanged()
{
    if (m_review)
        m_review->historyPanel()->refresh();
}

void GameAdvice::addFinishedGame()
{
    // Runs at every notification of the engine, so it must do nothing without a waiting game.
    // Returning for lack of a table or scores leaves the mark set, and the next notification tries
    // again.
    if (!m_gameToAdd || !m_history)
        return;
    const std::shared_ptr<const advisor::ValueTable> table = m_engine.table();
    const std::shared_ptr<const advisor::ScoreDistribution> scores = m_engine.distribution();
    if (!table || !scores)
        return;
    m_gameToAdd = false;
    advisor::Advisor advisor(*table);
    // The rating is done on a copy; the record the windows read is left as it is.
    advisor::GameRecord record = m_record;
    record.rate(advisor);
    const advisor::GameReview review(record.decisions(), record.ratings(), table->startValue());
    // The record may have moved on while the engine worked, by an entry taken back or a new game;
    // then nothing is added.
    if (!review.over || !review.rated)
        return;
    // A game ended again keeps its first time. Added at 1000, taken back and finished once more,
    // it has `m_addedAt` 1000, so `ended` is 1000 too and add() is told which game to replace;
    // with 0 the present time is used.
    const std::int64_t ended =
        m_addedAt ? m_addedAt : static_cast<std::int64_t>(std::time(nullptr));
    const files::FileError error =
        m_history->add(advisor::playedGame(review, *scores, ended), m_addedAt);
    m_historyProblem =
        error.failed() ? review::HistoryPanel::Problem::Save : review::HistoryPanel::Problem::None;
    m_historyError = error;
    // Set only after a successful save, as a game that never reached the history leaves nothing to
    // replace.
    if (!error.failed())
        m_addedAt = ended;
    if (m_review) {
        m_review->historyPanel()->setProblem(m_historyProblem, m_historyError);
        m_review->historyPanel()->refresh();
    }
}

void GameAdvice::showHistoryInReview()
{
    // Needs `m_review`: prepareReview() calls this only once the window exists.
    review::HistoryPanel *panel = m_review->historyPanel();
    if (!m_history) {
        panel->setHistory(nullptr, m_bestScore);
        return;
    }
    // A game that could not be saved stays told until one is; a file that
    // cannot be read is told until it can.
    using Problem = review::HistoryPanel::Problem;
    const files::FileError error = m_history->load();
    if (error.failed() && m_historyProblem != Problem::Save) {
        m_historyProblem = Problem::Read;
        m_historyError = error;
    } else if (!error.failed() && m_historyProblem == Problem::Read) {
        m_historyProblem = Problem::None;
        m_historyError = {};
    }
    panel->setProblem(m_historyProblem, m_historyError);
    // The panel gets a bare pointer and `m_history` stays the owner; the destructor deletes the
    // review before the history goes.
    panel->setHistory(m_history.get(), m_bestScore);
}

void GameAdvice::prepareReview()
{
    if (!m_review) {
        m_review = new review::ReviewWindow(m_engine, m_record, m_mainWindow);
        review::ReviewWindow *review = m_review;
        m_language.follow(review, [review](Language language) { review->setLanguage(language); });
    } else {
        m_review->setRecord(m_record);
    }
    showHistoryInReview();
}

void GameAdvice::openReview()
{
    prepareReview();
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

void GameAdvice::openReviewBeside()
{
    prepareReview();
    // Asked before show(), after which the review itself may be the active window.
    const QPointer<QWidget> active = QApplication::activeWindow();
    m_review->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_review->show();
    // Put back at once, so that a later openReview() shows the window in the usual way.
    m_review->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Where the window system gave the new window the top or the keyboard
    // all the same, they go back.
    if (active && active != m_review.data() && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
}

} // namespace kwintessa
