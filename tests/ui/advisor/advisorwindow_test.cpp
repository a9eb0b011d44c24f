// The advisor window: it asks for nothing until it is first shown; with the
// strategy the program ships it advises at once, and without it it says that
// it computes, on a thread of the lowest priority, and rates the entries
// made before; it follows a turn of a real game (turn start, holds marked on the
// dice, ranked categories, the points an entry gave up and their undo), and
// follows the language switch. Opened late on the game's record, it counts
// from the first entry.

#include "adviceengine.h"
#include "advisorwindow.h"
#include "game.h"
#include "gamerecord.h"
#include "shippedstrategy.h"
#include "texts.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kwintessa;

class AdvisorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void advisesAtOnceWithTheShippedStrategy();
    void computesWhenFirstShownAndRatesEarlierEntries();
    void computesOnAThreadOfTheLowestPriority();
    void followsATurn();
    void ratesAnEntryAndTakesItBackOnUndo();
    void countsFromTheFirstEntryWhenOpenedLate_data();
    void countsFromTheFirstEntryWhenOpenedLate();
    void followsTheLanguageSwitch_data();
    void followsTheLanguageSwitch();
    void bestChoiceIsHeardWithItsHeading();
    void cleanupTestCase();

private:
    QString label(const char *name) const { return label(*m_window, name); }
    static QString label(const AdvisorWindow &window, const char *name)
    {
        const QLabel *l = window.findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    // Rolls once and puts `faces` on the dice, as the cheat box does.
    void roll(Game &game, const DiceValues &faces) { roll(*m_window, game, faces); }
    static void roll(AdvisorWindow &window, Game &game, const DiceValues &faces)
    {
        game.pressRoll();
        game.pressRoll();
        while (game.anyDieMoving())
            game.tickDice();
        game.setDiceFaces(faces);
        window.observe(game);
    }

    // Threads of this process of the batch policy (3, the 41st field of
    // /proc/self/task/N/stat) at nice 19 (the 19th).
    static int backgroundThreads()
    {
        int background = 0;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            background +=
                fields.size() > 38 && fields.at(38).toInt() == 3 && fields.at(16).toInt() == 19;
        }
        return background;
    }

    // Without the shipped strategy: the table is computed, once for the whole
    // program. The tests wait for it, so it is computed at their own priority,
    // not at the game's lowest, which a busy machine would starve.
    advisor::AdviceEngine m_engine{{}, {}, advisor::AdviceEngine::Priority::Ordinary};
    std::unique_ptr<AdvisorWindow> m_window;
};

void AdvisorWindowTest::initTestCase()
{
    m_window = std::make_unique<AdvisorWindow>(m_engine);
}

// With the strategy the program carries, the first showing advises at once:
// no computing state, no thread of its own, the entry made before already
// rated.
void AdvisorWindowTest::advisesAtOnceWithTheShippedStrategy()
{
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    AdvisorWindow window(engine);
    Game game(9);
    window.observe(game);
    roll(window, game, {6, 2, 6, 1, 6});
    QCOMPARE(game.enterScore(Category::Ace), EntryOutcome::Entered);
    window.observe(game);
    QVERIFY(!window.isReady());
    QVERIFY(!engine.table());

    window.show();
    QVERIFY(window.isReady());
    QVERIFY(!window.isComputing());
    QVERIFY(!engine.computing());
    QCOMPARE(engine.origin(), advisor::AdviceEngine::Origin::Shipped);
    QVERIFY(label(window, "AdvisorStatus").startsWith(QStringLiteral("Expected final score: ")));
    QVERIFY(label(window, "AdvisorLoss").contains(QStringLiteral("(best: Hold 6 6 6)")));
}

// A player who never asks for advice costs nothing: the window follows the
// game without a table. Without the shipped strategy, its first showing has
// the engine compute it, and says so until the table arrives; the entry made
// before (three sixes in Ace with two rolls left) is then rated and counts in
// the game's total.
void AdvisorWindowTest::computesWhenFirstShownAndRatesEarlierEntries()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("AdvisorWindow"));
    QVERIFY(m_window->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(m_window->windowTitle(),
             texts::text(texts::TextId::AdvisorCaption, Language::English));
    Game game(9);
    m_window->observe(game);
    roll(game, {6, 2, 6, 1, 6});
    QCOMPARE(game.enterScore(Category::Ace), EntryOutcome::Entered);
    m_window->observe(game);
    QVERIFY(!m_window->isComputing());
    QVERIFY(!m_window->isReady());
    QCOMPARE(m_window->pointsGivenUp(), 0.0);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->isComputing());
    QCOMPARE(label("AdvisorStatus"),
             texts::text(texts::TextId::AdvisorComputing, Language::English));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isReady(), 300000);
    QVERIFY2(m_window->pointsGivenUp() > 5, qPrintable(QString::number(m_window->pointsGivenUp())));
    QVERIFY(label("AdvisorLoss").startsWith(QStringLiteral("Your last entry gave up ")));
    QVERIFY(label("AdvisorLoss").contains(QStringLiteral("(best: Hold 6 6 6)")));

    game.newGame();
    m_window->observe(game);
    QCOMPARE(m_window->pointsGivenUp(), 0.0);
}

// The game's engine computes on a thread of the batch policy at nice 19,
// which takes only the time that nothing else wants; the window's own
// thread is left as it was.
void AdvisorWindowTest::computesOnAThreadOfTheLowestPriority()
{
    const int before = backgroundThreads();
    advisor::AdviceEngine engine;
    AdvisorWindow window(engine);
    window.show();
    QVERIFY(window.isComputing());
    QTRY_VERIFY_WITH_TIMEOUT(backgroundThreads() == before + 1 || window.isReady(), 60000);
    QVERIFY2(backgroundThreads() == before + 1,
             "the table came before its thread was seen; or it was not of the lowest priority");
}

void AdvisorWindowTest::followsATurn()
{
    QVERIFY(m_window->isReady());
    QSignalSpy holds(m_window.get(), &AdvisorWindow::holdAdviceChanged);
    Game game(5);
    m_window->observe(game);
    QVERIFY(label("AdvisorStatus").startsWith(QStringLiteral("Expected final score: 254.14")));

    // Three sixes lying apart: hold them, marked on those dice only.
    roll(game, {6, 2, 6, 1, 6});
    QCOMPARE(label("AdvisorStatus"),
             texts::text(texts::TextId::AdvisorHoldBest, Language::English));
    QVERIFY(label("AdvisorChoices").startsWith(QStringLiteral("Hold 6 6 6 \u2014 ")));
    QVERIFY(!holds.isEmpty());
    QCOMPARE(holds.last().at(0).toUInt(), 0b10101u);

    // A large straight: enter it now; nothing to mark.
    game.setDiceFaces({5, 3, 1, 2, 4});
    m_window->observe(game);
    QCOMPARE(label("AdvisorStatus"),
             texts::text(texts::TextId::AdvisorEnterBest, Language::English));
    QVERIFY(label("AdvisorChoices").contains(QStringLiteral("Best entry now: Large Straight")));
    QCOMPARE(holds.last().at(0).toUInt(), 0u);

    // After the third roll every open category, best first.
    roll(game, {5, 3, 1, 2, 4});
    roll(game, {5, 3, 1, 2, 4});
    QCOMPARE(game.fields().rollcounter, 3);
    const QStringList rows = label("AdvisorChoices").split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), kCategoryCount);
    QVERIFY(rows.front().startsWith(QStringLiteral("Large Straight \u2014 ")));

    // While the dice turn there is nothing to advise.
    Game rolling(6);
    rolling.pressRoll();
    m_window->observe(rolling);
    QCOMPARE(label("AdvisorStatus"), texts::text(texts::TextId::AdvisorRolling, Language::English));
}

// Entering three sixes in Ace with two rolls left gives points up, counted
// in the game's total until that entry is undone or a new game begins; the
// best entry gives none.
void AdvisorWindowTest::ratesAnEntryAndTakesItBackOnUndo()
{
    Game game(9);
    m_window->observe(game);
    roll(game, {6, 2, 6, 1, 6});
    QCOMPARE(game.enterScore(Category::Ace), EntryOutcome::Entered);
    m_window->observe(game);
    const double lost = m_window->pointsGivenUp();
    QVERIFY2(lost > 5, qPrintable(QString::number(lost)));
    QVERIFY(label("AdvisorLoss").startsWith(QStringLiteral("Your last entry gave up ")));
    QVERIFY(label("AdvisorLoss").contains(QStringLiteral("(best: Hold 6 6 6)")));

    QVERIFY(game.undoLastEntry());
    m_window->observe(game);
    QCOMPARE(m_window->pointsGivenUp(), 0.0);
    QVERIFY(!label("AdvisorLoss").contains(QStringLiteral("gave up")));

    // Rolling again gives points up by the holds; the best entry adds none
    // to the game's total, which counts holds and entries alike.
    roll(game, {2, 3, 4, 5, 6});
    roll(game, {2, 3, 4, 5, 6});
    const double byHolds = m_window->pointsGivenUp();
    QVERIFY2(byHolds > 0, "holding nothing of a large straight gives points up");
    QCOMPARE(game.enterScore(Category::LargeStraight), EntryOutcome::Entered);
    m_window->observe(game);
    QCOMPARE(label("AdvisorLoss").section(QLatin1Char('\n'), 0, 0),
             texts::text(texts::TextId::AdvisorBestChoice, Language::English));
    QCOMPARE(m_window->pointsGivenUp(), byHolds);

    roll(game, {6, 2, 6, 1, 6});
    QCOMPARE(game.enterScore(Category::Ace), EntryOutcome::Entered);
    m_window->observe(game);
    QVERIFY(m_window->pointsGivenUp() > 5);
    game.newGame();
    m_window->observe(game);
    QCOMPARE(m_window->pointsGivenUp(), 0.0);
}

void AdvisorWindowTest::countsFromTheFirstEntryWhenOpenedLate_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("after the first entry") << 1;
    QTest::newRow("after four entries") << 4;
}

// The game's record is kept from the start by its owner; a window made only
// after some entries shows the same total and last entry as a window that
// followed the whole game, the first entry (three sixes in Ace) included.
void AdvisorWindowTest::countsFromTheFirstEntryWhenOpenedLate()
{
    QFETCH(int, entries);
    QVERIFY(m_window->isReady());
    const struct
    {
        DiceValues dice;
        Category category;
    } moves[] = {{{6, 2, 6, 1, 6}, Category::Ace},
                 {{2, 3, 4, 5, 6}, Category::LargeStraight},
                 {{3, 3, 2, 2, 3}, Category::Chance},
                 {{6, 6, 6, 6, 1}, Category::Six}};
    advisor::GameRecord record;
    Game game(9);
    const auto look = [&] {
        record.observe(game);
        m_window->observe(game);
    };
    look();
    for (int i = 0; i < entries; ++i) {
        game.pressRoll();
        game.pressRoll();
        while (game.anyDieMoving())
            game.tickDice();
        game.setDiceFaces(moves[i].dice);
        look();
        QCOMPARE(game.enterScore(moves[i].category), EntryOutcome::Entered);
        look();
    }
    QVERIFY2(m_window->pointsGivenUp() > 5, qPrintable(QString::number(m_window->pointsGivenUp())));

    AdvisorWindow late(m_engine, record);
    late.observe(game);
    late.show();
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    QTRY_VERIFY_WITH_TIMEOUT(late.isReady(), 120000);
    QCOMPARE(late.pointsGivenUp(), m_window->pointsGivenUp());
    QCOMPARE(label(late, "AdvisorLoss"), label("AdvisorLoss"));
}

void AdvisorWindowTest::followsTheLanguageSwitch_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("turnStart");
    QTest::newRow("french") << int(Language::French)
                            << QStringLiteral("Score final espéré\u00a0: 254,14");
    QTest::newRow("english") << int(Language::English)
                             << QStringLiteral("Expected final score: 254.14");
}

// Every text, the title and the numbers' format follow the language.
void AdvisorWindowTest::followsTheLanguageSwitch()
{
    QFETCH(int, language);
    QFETCH(QString, turnStart);
    Game game(3);
    m_window->observe(game);
    m_window->setLanguage(static_cast<Language>(language));
    QCOMPARE(m_window->windowTitle(),
             texts::text(texts::TextId::AdvisorCaption, static_cast<Language>(language)));
    QVERIFY2(label("AdvisorStatus").startsWith(turnStart), qPrintable(label("AdvisorStatus")));
    roll(game, {6, 6, 6, 6, 6});
    roll(game, {6, 6, 6, 6, 6});
    roll(game, {6, 6, 6, 6, 6});
    const QString quintak = texts::text(texts::TextId::Quintak, static_cast<Language>(language));
    QVERIFY(label("AdvisorChoices").startsWith(quintak));
    QCOMPARE(label("AdvisorStatus"),
             texts::text(texts::TextId::AdvisorCategories, static_cast<Language>(language)));
}

// A screen reader hears the best choice and its expected score with the
// heading above them, as one name, in the language in use, on a label that
// takes the keyboard.
void AdvisorWindowTest::bestChoiceIsHeardWithItsHeading()
{
    m_window->setLanguage(Language::English);
    auto spoken = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(
                   m_window->findChild<QLabel *>(QString::fromLatin1(name)))
            ->text(QAccessible::Name);
    };
    Game game(5);
    m_window->observe(game);
    // With no choices to list, the heading alone: the expected final score.
    QVERIFY(spoken("AdvisorChoices").startsWith(QStringLiteral("Expected final score: 254.14")));
    roll(game, {6, 2, 6, 1, 6});
    QVERIFY2(spoken("AdvisorChoices")
                 .startsWith(QStringLiteral(
                     "Best dice to hold, with the expected final score: Hold 6 6 6 \u2014 ")),
             qPrintable(spoken("AdvisorChoices")));
    QAccessibleInterface *choices =
        QAccessible::queryAccessibleInterface(m_window->findChild<QLabel *>("AdvisorChoices"));
    // The name carries the heading: no label relation has a reader say it
    // twice.
    QVERIFY(choices->relations(QAccessible::Label).isEmpty());
    QCOMPARE(choices->role(), QAccessible::StaticText);
    QVERIFY(choices->state().focusable);

    m_window->setLanguage(Language::French);
    QVERIFY2(spoken("AdvisorChoices")
                 .startsWith(QString::fromUtf8(
                     "Meilleurs dés à garder, avec le score final espéré\u00a0: Garder 6 6 6 ")),
             qPrintable(spoken("AdvisorChoices")));
    m_window->setLanguage(Language::English);
}

void AdvisorWindowTest::cleanupTestCase()
{
    m_window.reset();
}

QTEST_MAIN(AdvisorWindowTest)
#include "advisorwindow_test.moc"
