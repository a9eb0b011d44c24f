#include "gameadvice.h"

#include "game.h"

#include <QApplication>
#include <QWidget>

namespace kwintessa {

advisor::AdviceEngine::Deliver deliverThroughEventLoop()
{
    return [](advisor::AdviceEngine::Task task) {
        QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
    };
}

GameAdvice::GameAdvice(advisor::AdviceEngine &engine, const InterfaceLanguage &language,
                       QWidget *mainWindow)
    : QObject(mainWindow), m_engine(engine), m_mainWindow(mainWindow), m_language(language)
{}

GameAdvice::~GameAdvice()
{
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
    const bool ended = over && !m_over;
    m_over = over;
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

void GameAdvice::prepareReview()
{
    if (!m_review) {
        m_review = new review::ReviewWindow(m_engine, m_record, m_mainWindow);
        review::ReviewWindow *review = m_review;
        m_language.follow(review, [review](Language language) { review->setLanguage(language); });
    } else {
        m_review->setRecord(m_record);
    }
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
    const QPointer<QWidget> active = QApplication::activeWindow();
    m_review->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_review->show();
    m_review->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Where the window system gave the new window the top or the keyboard
    // all the same, they go back.
    if (active && active != m_review.data() && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
}

} // namespace kwintessa
