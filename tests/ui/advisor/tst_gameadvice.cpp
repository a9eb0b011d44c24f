// The advice beside the main window: the game's record is fed from the hook
// whether or not the advisor window exists, and a window made later counts
// from the first entry; the advisor window's button opens the review of the
// record as it stands: with the shipped strategy complete at once, histogram
// included, and waiting for the table only when the engine must compute it;
// the end of a game opens the review only while the advisor window is shown;
// the button's caption and access key in each language; each finished game
// goes to the player's history, which survives a restart, shows the trend,
// skips a damaged line, tells a failed save and is cleared only when the
// player says so.

#include "adviceengine.h"
#include "gameadvice.h"
#include "historypanel.h"
#include "reviewcharts.h"
#include "reviewtexts.h"
#include "shippedstrategy.h"
#include "texts.h"
#include "trendchart.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using namespace kwintessa;
using texts::TextId;

namespace {

// Plays a game through the model and shows it to the advice whenever no die
// moves, as the main window does after each handler.
class Player
{
public:
    Player(GameAdvice &advice, quint64 seed) : m_advice(advice), m_game(seed) { look(); }

    // Rolls once; the dice not held land on `faces`, as the cheat box puts them.
    void roll(const DiceValues &faces)
    {
        m_game.pressRoll();
        look();
        m_game.pressRoll();
        while (m_game.anyDieMoving())
            m_game.tickDice();
        look();
        m_game.setDiceFaces(faces);
        look();
    }
    void hold(unsigned mask)
    {
        for (int i = 0; i < 5; ++i)
            m_game.setHold(i, mask & (1u << i));
        look();
    }
    void enter(Category category)
    {
        QCOMPARE_NE(m_game.enterScore(category), EntryOutcome::Refused);
        look();
    }
    // Turn n of an opening: 1, three sixes entered in Ace with rolls left
    // (points given up); 2, a run of four held, then a large straight; 3, a
    // full house.
    void playTurn(int n)
    {
        switch (n) {
        case 1:
            roll({6, 2, 6, 1, 6});
            enter(Category::Ace);
            break;
        case 2:
            roll({2, 3, 4, 5, 1});
            hold(0b01111);
            roll({2, 3, 4, 5, 6});
            enter(Category::LargeStraight);
            break;
        default:
            roll({3, 3, 2, 2, 3});
            enter(Category::FullHouse);
            break;
        }
    }
    // Every category still open, in order, on one roll each.
    void playToTheEnd()
    {
        for (Category c : kAllCategories) {
            if (m_game.category(c).open) {
                roll({1, 2, 3, 4, 5});
                enter(c);
            }
        }
    }
    void newGame()
    {
        m_game.newGame();
        look();
    }
    void undo()
    {
        QVERIFY(m_game.undoLastEntry());
        look();
    }
    const Game &game() const { return m_game; }

private:
    void look()
    {
        if (!m_game.anyDieMoving())
            m_advice.observe(m_game);
    }

    GameAdvice &m_advice;
    Game m_game;
};

int holds(const advisor::GameRecord &record)
{
    int n = 0;
    for (const advisor::Decision &d : record.decisions())
        n += d.kind == advisor::Decision::Hold ? 1 : 0;
    return n;
}

QPushButton *reviewButton(AdvisorWindow *window)
{
    return window->findChild<QPushButton *>(QStringLiteral("ReviewButton"));
}

QString headline(const review::ReviewWindow *review)
{
    const auto *label = review->findChild<QLabel *>(QStringLiteral("ReviewHeadline"));
    return label ? label->text() : QString();
}

advisor::GameHistory historyIn(const QString &path)
{
    advisor::GameHistory history(QFile::encodeName(path).toStdString());
    history.load();
    return history;
}

// A history in `path` of games that ended on these scores, ten minutes apart.
bool keepGames(const QString &path, const std::vector<int> &scores)
{
    advisor::GameHistory history(QFile::encodeName(path).toStdString());
    advisor::PlayedGame played;
    played.ended = 1797300000;
    for (int score : scores) {
        played.finalScore = score;
        if (history.add(played).failed())
            return false;
        played.ended += 600;
    }
    return true;
}

QString historyShown(review::ReviewWindow *review)
{
    return review->historyPanel()->text();
}

} // namespace

class GameAdviceTest : public QObject
{
    Q_OBJECT

private slots:
    void feedsTheRecordWithoutTheWindow();
    void reviewButtonOpensTheCurrentRecord_data();
    void reviewButtonOpensTheCurrentRecord();
    void endOfGameOpensTheReviewWhileTheWindowIsShown_data();
    void endOfGameOpensTheReviewWhileTheWindowIsShown();
    void buttonCaptionAndAccessKey_data();
    void buttonCaptionAndAccessKey();
    void historySurvivesARestartAndShowsTheTrend();
    void historySkipsDamagedLines_data();
    void historySkipsDamagedLines();
    void historyToldWhenItCannotBeSaved();
    void clearingTheHistoryAsksFirst_data();
    void clearingTheHistoryAsksFirst();
};

// Three turns with no advisor window: the record holds them all, and the
// window made afterwards counts its total from the first entry.
void GameAdviceTest::feedsTheRecordWithoutTheWindow()
{
    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, language);
    Player player(advice, 9);
    for (int n = 1; n <= 3; ++n)
        player.playTurn(n);
    QVERIFY(!advice.existingWindow());
    QCOMPARE(advice.record().entries(), 3);
    QCOMPARE(holds(advice.record()), 1);
    QVERIFY(advice.record().complete());

    AdvisorWindow *window = advice.window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(window->isReady(), 120000);
    QVERIFY(advice.record().fullyRated());
    QCOMPARE(window->pointsGivenUp(), advice.record().pointsGivenUp());
    QVERIFY2(window->pointsGivenUp() > 5, qPrintable(QString::number(window->pointsGivenUp())));

    player.newGame();
    QCOMPARE(advice.record().decisions().size(), std::size_t(0));
    QCOMPARE(window->pointsGivenUp(), 0.0);
}

void GameAdviceTest::reviewButtonOpensTheCurrentRecord_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::newRow("with the shipped strategy") << true;
    QTest::newRow("computed by the engine") << false;
}

// The button shows the record as it stands at each press, in one review
// window. With the shipped strategy the review is whole as it opens: every
// decision rated and the optimal player's final scores drawn, never a count
// of games still to come. When the engine must compute, the review says it
// waits, then rates every decision when the table comes.
void GameAdviceTest::reviewButtonOpensTheCurrentRecord()
{
    QFETCH(bool, shipped);
    InterfaceLanguage language;
    // At the tests' own priority: the game's lowest would starve on a busy machine.
    advisor::AdviceEngine engine(shipped ? advisor::shippedStrategy() : advisor::StrategyBytes{},
                                 {}, advisor::AdviceEngine::Priority::Ordinary);
    GameAdvice advice(engine, language);
    Player player(advice, 4);
    AdvisorWindow *window = advice.window();
    player.playTurn(1);
    player.playTurn(2);

    reviewButton(window)->click();
    review::ReviewWindow *review = advice.reviewWindow();
    QVERIFY(review);
    QVERIFY(review->isVisible());
    QCOMPARE(review->record().decisions().size(), advice.record().decisions().size());
    QCOMPARE(review->record().entries(), 2);
    QCOMPARE(review->isWaiting(), !shipped);
    auto *scores =
        review->findChild<review::DistributionChart *>(QStringLiteral("ReviewDistribution"));
    QVERIFY(scores);
    if (shipped) {
        QVERIFY(review->hasDistribution());
        QCOMPARE(scores->caption(),
                 texts::reviewText(texts::ReviewText::NotOver, Language::English));
        QVERIFY(!review->summaryText().contains(QStringLiteral("( games)")));
    } else {
        QCOMPARE(headline(review), texts::text(TextId::AdvisorComputing, Language::English));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!review->isWaiting(), 300000);
    QVERIFY(review->record().fullyRated());
    QVERIFY(headline(review) != texts::text(TextId::AdvisorComputing, Language::English));
    QVERIFY(review->review().entriesGivenUp > 5);

    player.playTurn(3);
    QCOMPARE(advice.record().entries(), 3);
    reviewButton(window)->click();
    QCOMPARE(advice.reviewWindow(), review);
    QCOMPARE(review->record().entries(), 3);
    QVERIFY(review->record().fullyRated());

    // One figure given up, holds and entries alike, in both windows.
    QVERIFY(review->review().holdsGivenUp > 0);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->isReady(), 120000);
    QCOMPARE(window->pointsGivenUp(), review->review().givenUp);
    const auto *loss = window->findChild<QLabel *>(QStringLiteral("AdvisorLoss"));
    QVERIFY(loss);
    const QString figure = QLocale(QLocale::English).toString(review->review().givenUp, 'f', 2);
    QVERIFY2(loss->text().contains(
                 QStringLiteral("Given up in this game: %1 expected points.").arg(figure)),
             qPrintable(loss->text()));
}

void GameAdviceTest::endOfGameOpensTheReviewWhileTheWindowIsShown_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("advisor window shown") << true;
    QTest::newRow("advisor window hidden") << false;
}

// The thirteenth entry opens the review of the whole game if the advisor
// window is shown, once: later looks at the finished game leave a closed
// review closed. The window that asks for the player's name at the end keeps
// the keyboard and the top: the review opens behind it.
void GameAdviceTest::endOfGameOpensTheReviewWhileTheWindowIsShown()
{
    QFETCH(bool, shown);
    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, language);
    Player player(advice, 6);
    AdvisorWindow *window = advice.window();
    if (shown) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QWidget askingForTheName;
    auto *name = new QLineEdit(&askingForTheName);
    askingForTheName.show();
    askingForTheName.activateWindow();
    name->setFocus();
    QTRY_COMPARE(QApplication::activeWindow(), &askingForTheName);
    player.playTurn(1);
    player.playToTheEnd();
    QCOMPARE(player.game().fields().turncounter, kCategoryCount);
    // The review opens once the handler of the last entry is done: from the
    // event loop, where the entry left it.
    QCoreApplication::processEvents();
    QCOMPARE(advice.reviewWindow() != nullptr, shown);
    if (!shown)
        return;
    review::ReviewWindow *review = advice.reviewWindow();
    QTRY_VERIFY(review->isVisible());
    QCOMPARE(QApplication::activeWindow(), &askingForTheName);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(review->record().entries(), kCategoryCount);
    QTRY_VERIFY_WITH_TIMEOUT(!review->isWaiting(), 120000);
    QVERIFY(review->review().over);
    QCOMPARE(review->review().finalScore, player.game().fields().finalscore);

    review->close();
    advice.observe(player.game());
    QCoreApplication::processEvents();
    QVERIFY(!review->isVisible());
}

void GameAdviceTest::buttonCaptionAndAccessKey_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(Language::English);
    QTest::newRow("French") << int(Language::French);
}

// The button reads its caption from the catalogue, with an access key that
// no other control of the window uses; the review follows the language.
void GameAdviceTest::buttonCaptionAndAccessKey()
{
    QFETCH(int, language);
    const auto lang = static_cast<Language>(language);
    InterfaceLanguage languageInUse;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, languageInUse);
    AdvisorWindow *window = advice.window();
    advice.openReview();
    languageInUse.setLanguage(lang);
    const QString caption = texts::text(TextId::AdvisorReview, lang);
    QVERIFY(reviewButton(window));
    QCOMPARE(reviewButton(window)->text(), caption);
    QCOMPARE(caption.count(QLatin1Char('&')), 1);
    QCOMPARE(advice.reviewWindow()->language(), lang);
    QCOMPARE(window->windowTitle(), texts::text(TextId::AdvisorCaption, lang));

    std::multiset<QChar> keys;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const int amp = b->text().indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < b->text().size())
            keys.insert(b->text().at(amp + 1).toUpper());
    }
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        const int amp = l->text().indexOf(QLatin1Char('&'));
        if (l->buddy() && amp >= 0 && amp + 1 < l->text().size())
            keys.insert(l->text().at(amp + 1).toUpper());
    }
    const QChar key = caption.at(caption.indexOf(QLatin1Char('&')) + 1).toUpper();
    QCOMPARE(keys.count(key), std::size_t(1));
}

// Three games, the last entry of the first taken back and made again: the
// history holds each game once, with the score it ended on, whether or not a
// window was shown. A new run reads them back, and its review shows their
// trend and the chance that the next game beats the hall of fame's best.
void GameAdviceTest::historySurvivesARestartAndShowsTheTrend()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral("data/Kwintessa/history.txt"));
    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    std::vector<int> finals;
    {
        GameAdvice advice(engine, language);
        advice.keepHistory(path, [] { return std::optional<int>(280); });
        Player player(advice, 11);
        player.playTurn(1);
        player.playToTheEnd();
        QCOMPARE(historyIn(path).games().size(), std::size_t(1));
        const int first = player.game().fields().finalscore;
        QCOMPARE(historyIn(path).games()[0].finalScore, first);

        player.undo();
        player.roll({6, 6, 6, 6, 5});
        player.enter(Category::Chance);
        QVERIFY(player.game().isOver());
        finals.push_back(player.game().fields().finalscore);
        QVERIFY(finals[0] != first);
        QCOMPARE(historyIn(path).games().size(), std::size_t(1));
        QCOMPARE(historyIn(path).games()[0].finalScore, finals[0]);

        for (int game = 2; game <= 3; ++game) {
            player.newGame();
            player.playTurn(game);
            player.playToTheEnd();
            finals.push_back(player.game().fields().finalscore);
        }
        QVERIFY(!advice.existingWindow() || !advice.existingWindow()->isVisible());
    }
    const advisor::GameHistory kept = historyIn(path);
    QCOMPARE(kept.games().size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(kept.games()[i].finalScore, finals[i]);
        QVERIFY(kept.games()[i].grade.decisions >= 13);
    }
    QVERIFY(kept.games()[0].grade.meanGivenUp > 0); // three sixes entered in Ace

    // The next run.
    GameAdvice advice(engine, language);
    advice.keepHistory(path, [] { return std::optional<int>(280); });
    advice.openReview();
    review::ReviewWindow *review = advice.reviewWindow();
    QVERIFY(review);
    const double average = (finals[0] + finals[1] + finals[2]) / 3.0;
    const QString text = historyShown(review);
    QVERIFY2(text.contains(QStringLiteral("Games in your history: 3")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Your last 3 games: final score %1 on average")
                               .arg(QLocale(QLocale::English).toString(average, 'f', 1))),
             qPrintable(text));
    const double chance = advisor::chanceAbove(*engine.distribution(), 280);
    QVERIFY2(text.contains(QStringLiteral("Best score of the hall of fame: 280. Chance that the "
                                          "next game beats it with optimal play: %1%.")
                               .arg(QLocale(QLocale::English).toString(100 * chance, 'f', 1))),
             qPrintable(text));
    review->showHistory(true);
    auto *scores = review->findChild<review::TrendChart *>(QStringLiteral("HistoryScores"));
    QVERIFY(scores);
    QTRY_VERIFY(scores->isVisible());
    QCOMPARE(scores->drawing().points.size(), 3);
    QVERIFY2(scores->accessibleDescription().contains(
                 QStringLiteral("%1, %2, %3").arg(finals[0]).arg(finals[1]).arg(finals[2])),
             qPrintable(scores->accessibleDescription()));

    // The grade of the three games together, decision by decision.
    const advisor::SkillGrade grade = advisor::runningGrade(kept.games());
    QCOMPARE(grade.decisions, kept.games()[0].grade.decisions + kept.games()[1].grade.decisions +
                                  kept.games()[2].grade.decisions);
    QVERIFY2(text.contains(QStringLiteral("Grade of your whole history: %1 expected points given "
                                          "up per decision, over %2 decisions: %3 best, ")
                               .arg(QLocale(QLocale::English).toString(grade.meanGivenUp, 'f', 2))
                               .arg(grade.decisions)
                               .arg(grade.count(advisor::DecisionClass::Best))),
             qPrintable(text));

    // Every game a row of the list, the newest first, with its figures.
    auto *list = review->findChild<QTableView *>(QStringLiteral("HistoryList"));
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    const QAbstractItemModel *rows = list->model();
    QCOMPARE(rows->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const advisor::PlayedGame &game = kept.games()[static_cast<std::size_t>(2 - row)];
        QCOMPARE(rows->index(row, 0).data().toString(), QString::number(3 - row));
        QCOMPARE(rows->index(row, 2).data().toString(), QString::number(game.finalScore));
        QCOMPARE(rows->index(row, 5).data().toString(),
                 QLocale(QLocale::English).toString(game.grade.meanGivenUp, 'f', 2));
        const QString ended = rows->index(row, 1).data().toString();
        QVERIFY2(ended.contains(QString::number(
                     QDateTime::fromSecsSinceEpoch(game.ended).toLocalTime().date().year() % 100)),
                 qPrintable(ended));
    }
    QCOMPARE(list->accessibleName(), QStringLiteral("Games of your history"));
    // Sorted by another column on a click of its header.
    list->sortByColumn(2, Qt::AscendingOrder);
    QVERIFY(rows->index(0, 2).data().toInt() <= rows->index(1, 2).data().toInt());
    QVERIFY(rows->index(1, 2).data().toInt() <= rows->index(2, 2).data().toInt());

    language.setLanguage(Language::French);
    QVERIFY2(historyShown(review).contains(QStringLiteral("Parties dans votre historique")),
             qPrintable(historyShown(review)));
    QVERIFY2(historyShown(review).contains(QStringLiteral("Note de tout votre historique")),
             qPrintable(historyShown(review)));
    QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Score final"));
    QCOMPARE(list->accessibleName(), QStringLiteral("Parties de votre historique"));
}

// A damaged line costs that line only: the other games are shown and the
// damage is named once, by its count and first lines (a file that is almost
// all damage is not read out line by line); the next game's save leaves it
// out.
void GameAdviceTest::historySkipsDamagedLines_data()
{
    QTest::addColumn<std::vector<int>>("scores");
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<QString>("gamesTold");
    QTest::addColumn<QString>("damageTold");

    QTest::newRow("one damaged line")
        << std::vector<int>{201, 233} << QByteArray("2026-12-15T03:10:00Z\t2x1\n")
        << QStringLiteral("Games in your history: 2")
        << QStringLiteral("1 damaged line(s) of the history file were skipped: 5");
    QTest::newRow("a million damaged lines")
        << std::vector<int>{244} << QByteArray("\x01x\n").repeated(1000000)
        << QStringLiteral("Games in your history: 1")
        << QStringLiteral("1000000 damaged line(s) of the history file were "
                          "skipped: 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, \u2026");
}

void GameAdviceTest::historySkipsDamagedLines()
{
    QFETCH(std::vector<int>, scores);
    QFETCH(QByteArray, damage);
    QFETCH(QString, gamesTold);
    QFETCH(QString, damageTold);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral("history.txt"));
    QVERIFY(keepGames(path, scores));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(damage);
    }

    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, language);
    advice.keepHistory(path, [] { return std::optional<int>(); });
    advice.openReview();
    const QString text = historyShown(advice.reviewWindow());
    QVERIFY2(text.contains(gamesTold), qPrintable(text.left(500)));
    QVERIFY2(text.contains(damageTold), qPrintable(text.left(500)));
    QVERIFY2(text.size() < 1000, qPrintable(text.left(500)));

    Player player(advice, 3);
    player.playTurn(1);
    player.playToTheEnd();
    const advisor::GameHistory after = historyIn(path);
    QCOMPARE(after.games().size(), scores.size() + 1);
    QVERIFY(after.damagedLines().empty());
    for (std::size_t i = 0; i < scores.size(); ++i)
        QCOMPARE(after.games()[i].finalScore, scores[i]);
}

// A game that cannot be added says so in the review, with the file and the
// reason: here the data folder's place is taken by a file.
void GameAdviceTest::historyToldWhenItCannotBeSaved()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        QFile blocker(home.filePath(QStringLiteral("data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString path = home.filePath(QStringLiteral("data/history.txt"));
    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, language);
    advice.keepHistory(path, [] { return std::optional<int>(); });
    Player player(advice, 5);
    player.playTurn(1);
    player.playToTheEnd();
    advice.openReview();
    const QString text = historyShown(advice.reviewWindow());
    QVERIFY2(text.contains(
                 QStringLiteral("This game could not be added to the history in %1: ").arg(path)),
             qPrintable(text));
}

void GameAdviceTest::clearingTheHistoryAsksFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("Enter keeps it") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape keeps it") << int(Qt::Key_Escape) << false;
    QTest::newRow("the Clear button clears it") << int(Qt::Key_C) << true;
}

// The question's default answer keeps the history; only its Clear button
// empties the file.
void GameAdviceTest::clearingTheHistoryAsksFirst()
{
    QFETCH(int, key);
    QFETCH(bool, cleared);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral("history.txt"));
    QVERIFY(keepGames(path, {201}));

    InterfaceLanguage language;
    advisor::AdviceEngine engine(advisor::shippedStrategy());
    GameAdvice advice(engine, language);
    advice.keepHistory(path, [] { return std::optional<int>(); });
    advice.openReview();
    review::ReviewWindow *review = advice.reviewWindow();
    review->showHistory(true);
    auto *clear = review->findChild<QPushButton *>(QStringLiteral("HistoryClear"));
    QVERIFY(clear);
    QVERIFY(clear->isEnabled());

    bool asked = false;
    const auto answer = [&asked, key] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = true;
        if (key == Qt::Key_C)
            box->findChild<QPushButton *>(QStringLiteral("HistoryClearYes"))->click();
        else
            QTest::keyClick(box, Qt::Key(key));
    };
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, answer);
    poll.start(20);
    clear->click();
    poll.stop();
    QVERIFY(asked);
    QCOMPARE(historyIn(path).games().empty(), cleared);
    QCOMPARE(clear->isEnabled(), !cleared);
}

QTEST_MAIN(GameAdviceTest)
#include "tst_gameadvice.moc"
