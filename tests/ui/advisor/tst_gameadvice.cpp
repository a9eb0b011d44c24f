// The advice beside the main window: the game's record is fed from the hook
// whether or not the advisor window exists, and a window made later counts
// from the first entry; the advisor window's button opens the review of the
// record as it stands: with the shipped strategy complete at once, histogram
// included, and waiting for the table only when the engine must compute it;
// the end of a game opens the review only while the advisor window is shown;
// the button's caption and access key in each language.

#include "adviceengine.h"
#include "gameadvice.h"
#include "reviewcharts.h"
#include "reviewtexts.h"
#include "shippedstrategy.h"
#include "texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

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
    advisor::AdviceEngine engine(shipped ? advisor::shippedStrategy() : advisor::StrategyBytes{});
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
    QTRY_VERIFY_WITH_TIMEOUT(!review->isWaiting(), 120000);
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
    QTest::qWait(50);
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
    QTest::qWait(50);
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

QTEST_MAIN(GameAdviceTest)
#include "tst_gameadvice.moc"
