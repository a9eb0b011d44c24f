#include "gameadvice.h"

#include "game.h"

#include <QWidget>

namespace kwintessa {

GameAdvice::GameAdvice(const InterfaceLanguage &language, QWidget *mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_language(language)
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
    // show the hall of fame), so that the review comes on top.
    if (ended && m_window && m_window->isVisible())
        QMetaObject::invokeMethod(this, &GameAdvice::openReview, Qt::QueuedConnection);
}

AdvisorWindow *GameAdvice::window()
{
    if (m_window)
        return m_window;
    m_window = new AdvisorWindow(m_record, m_mainWindow);
    AdvisorWindow *window = m_window;
    m_language.follow(window, [window](Language language) { window->setLanguage(language); });
    connect(m_window, &AdvisorWindow::reviewRequested, this, &GameAdvice::openReview);
    connect(m_window, &AdvisorWindow::tableArrived, this, [this] {
        if (m_review)
            m_review->setTable(m_window->table());
    });
    return m_window;
}

void GameAdvice::openReview()
{
    AdvisorWindow *advisor = window();
    advisor->startComputing();
    if (!m_review) {
        m_review = new review::ReviewWindow(m_record, advisor->table(), m_mainWindow);
        review::ReviewWindow *review = m_review;
        m_language.follow(review, [review](Language language) { review->setLanguage(language); });
    } else {
        m_review->setTable(advisor->table());
        m_review->setRecord(m_record);
    }
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

} // namespace kwintessa
