#include "programwindows.h"

#include "aboutbox.h"
#include "adviceengine.h"
#include "advisorwindow.h"
#include "gameadvice.h"
#include "highscorelocation.h"
#include "shippedstrategy.h"
#include "splashscreen.h"
#include "tform1.h"
#include "tform2.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace kwintessa {

namespace {

// Quits the program when the main window closes, whatever other window of
// the program is still shown.
class MainWindowCloseWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && event->isAccepted())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

ProgramWindows::ProgramWindows(const QString &programFolder, const QString &userFolder)
{
    // The engine with the strategy the program carries; what it computes in
    // the background it hands over on this thread, through the event loop.
    m_engine = std::make_unique<advisor::AdviceEngine>(advisor::shippedStrategy(),
                                                       deliverThroughEventLoop());

    // The windows, each once for the whole run, in this order.
    m_form1 = std::make_unique<TForm1>();
    m_closeWatcher = std::make_unique<MainWindowCloseWatcher>();
    m_form1->installEventFilter(m_closeWatcher.get());
    m_aboutBox = std::make_unique<TAboutBox>(m_form1.get());
    m_form2 = std::make_unique<TForm2>(m_form1.get(), m_form1.get(), programFolder, userFolder);
    m_splashScreen = std::make_unique<TSplashScreen>(m_form1.get());
    m_form1->setAboutBox(m_aboutBox.get());
    TAboutBox *aboutBox = m_aboutBox.get();
    const auto nameAboutBox = [aboutBox](Language language) { aboutBox->setLanguage(language); };
    m_form1->interfaceLanguage().follow(aboutBox, nameAboutBox);
    m_form1->setHighScoreWindow(m_form2.get());
    m_form1->setSplashScreen(m_splashScreen.get());

    // The advisor follows the game and the language, and marks the dice it
    // would hold. It asks the engine for its table when the player first
    // asks for advice; the game never waits for it.
    // The game's record, which the review reads, is kept from the first
    // decision on, whether or not the advisor window is ever shown.
    m_advice = std::make_unique<GameAdvice>(*m_engine, m_form1->interfaceLanguage(), m_form1.get());
    GameAdvice *advice = m_advice.get();
    AdvisorWindow *advisor = advice->window();
    m_form1->setAdvisor(advisor, [advice](const Game &game) { advice->observe(game); });
    // Each finished game goes to the player's history, beside their own
    // hall of fame; the review weighs the next game's chance to beat its best.
    const HallOfFame *store = &m_form2->store();
    const auto bestScore = [store]() -> std::optional<int> { return store->bestShownScore(); };
    const QString dataFolder =
        userFolder.isEmpty() ? HighScoreLocation::userDataFolder() : userFolder;
    const QString historyFile = QString::fromUtf8(advisor::GameHistory::kFileName.data(),
                                                  advisor::GameHistory::kFileName.size());
    advice->keepHistory(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(historyFile),
                        bestScore);
    QObject::connect(store, &HallOfFame::shownTableChanged, advice, &GameAdvice::hallOfFameChanged);
    QObject::connect(advisor, &AdvisorWindow::holdAdviceChanged, m_form1.get(),
                     &TForm1::setHoldAdvice);
}

ProgramWindows::~ProgramWindows() = default;

AdvisorWindow &ProgramWindows::advisor() const
{
    return *m_advice->window();
}

void ProgramWindows::start()
{
    m_form1->show();
    m_form1->activateWindow();
}

} // namespace kwintessa
