// The review window of a scripted game, drawn offscreen; this program runs
// once at the normal density and once at twice it. Its figures are read
// from what was drawn: the percentile and the shaded share of the optimal
// player's games, the turn bars' heights against the points each turn gave
// up, the final score's mark; the position panel words its choices as the
// advisor does; the exports hold the same figures; the texts follow the
// language.

#include "adviceengine.h"
#include "advisor.h"
#include "boxanswerer.h"
#include "gamerecord.h"
#include "reviewcharts.h"
#include "reviewsummary.h"
#include "reviewwindow.h"
#include "scriptedgame.h"
#include "shippedstrategy.h"
#include "smallmount.h"

#include "game.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

using namespace kwintessa;
using namespace kwintessa::review;

namespace {

// Plays the scripted game, the record looking whenever no die moves, as the main
// window lets it.
advisor::GameRecord playScript(int &finalScore)
{
    Game game(3);
    advisor::GameRecord record;
    const auto look = [&] {
        if (!game.anyDieMoving())
            record.observe(game);
    };
    look();
    for (const char *turn : test::kScriptedGame) {
        std::istringstream moves(turn);
        std::string m;
        while (moves >> m) {
            if (m[0] == 'r') {
                game.pressRoll();
                look();
                game.pressRoll();
                look();
                while (game.anyDieMoving())
                    game.tickDice();
                look();
                for (int i = 0; i < 5; ++i) {
                    if (!game.hold(i).ticked)
                        game.setDieFace(i, m[1 + i] - '0');
                }
            } else if (m[0] == 'h') {
                for (int i = 0; i < 5; ++i)
                    game.setHold(i, m[1 + i] == '1');
            } else {
                game.enterScore(static_cast<Category>(std::stoi(m.substr(1))));
            }
            look();
        }
    }
    finalScore = game.fields().finalscore;
    return record;
}

QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool near(QRgb pixel, QRgb colour, int tolerance = 3)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// Device pixels of `colour` in the column at logical x, from the logical
// row `bottom` upwards, until another colour.
int runUpwards(const QImage &image, double x, double bottom, qreal ratio,
               std::initializer_list<QRgb> colours)
{
    const int column = static_cast<int>(x * ratio);
    int n = 0;
    for (int row = static_cast<int>(bottom * ratio) - 1; row >= 0; --row, ++n) {
        const QRgb p = image.pixel(column, row);
        if (std::none_of(colours.begin(), colours.end(), [p](QRgb c) { return near(p, c); }))
            break;
    }
    return n;
}

// A histogram whose tick texts a test can read.
class ShareTicks : public DistributionChart
{
public:
    using DistributionChart::tickText;
};

} // namespace

class ReviewWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsThePercentileOfTheFinalScore();
    void barsRiseWithThePointsGivenUp();
    void marksTheFinalScoreAtTheEndOfTheCourse();
    void showsAPositionInTheAdvisorsTerms();
    void exportsTheSameFigures();
    void exportsOnADiskThatRefuses_data();
    void exportsOnADiskThatRefuses();
    void followsTheLanguage_data();
    void followsTheLanguage();

private:
    template <class Chart> Chart *chart(const char *name) const
    {
        auto *c = m_window->findChild<Chart *>(QString::fromLatin1(name));
        return c;
    }

    advisor::AdviceEngine m_engine{advisor::shippedStrategy()};
    std::shared_ptr<const advisor::ValueTable> m_table;
    std::shared_ptr<const advisor::ScoreDistribution> m_scores; // the final scores
    int m_finalScore = 0;
    std::unique_ptr<ReviewWindow> m_window;
    qreal m_ratio = 1;
};

// The review of a whole game, with the shipped strategy: the table and the
// exact final scores are there as the window is made.
void ReviewWindowTest::initTestCase()
{
    const advisor::GameRecord record = playScript(m_finalScore);
    QCOMPARE(record.entries(), 13);

    m_window = std::make_unique<ReviewWindow>(m_engine, record);
    m_table = m_engine.table();
    m_scores = m_engine.distribution();
    QVERIFY(m_table && m_scores && m_scores->isExact());
    QVERIFY(!m_window->isWaiting());
    QVERIFY(m_window->hasDistribution());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_ratio = m_window->devicePixelRatioF();
    QVERIFY(m_window->review().over);
    QCOMPARE(m_window->review().finalScore, m_finalScore);
}

// The percentile counts the optimal player's games below the final score and
// half of those equal to it. The mark stands at the final score on the
// chart's score axis, and the games below it are the darker bars: their
// share of the bars' area is the share of the drawn games below the mark.
// The histogram says it is exact, and counts no games.
void ReviewWindowTest::showsThePercentileOfTheFinalScore()
{
    double below = 0;
    double equal = 0;
    for (int s = 0; s <= m_scores->highest(); ++s) {
        below += s < m_finalScore ? m_scores->share(s) : 0;
        equal += s == m_finalScore ? m_scores->share(s) : 0;
    }
    const double percentile = 100 * (below + equal / 2);
    const QString expected = QStringLiteral("Percentile of your score %1: %2")
                                 .arg(m_finalScore)
                                 .arg(QLocale(QLocale::English).toString(percentile, 'f', 1));

    auto *scores = chart<DistributionChart>("ReviewDistribution");
    QVERIFY(scores);
    QCOMPARE(scores->caption(), expected);
    QVERIFY(m_window->summaryText().contains(expected));
    const QString title = QStringLiteral("Final scores of the optimal player (exact distribution)");
    QCOMPARE(distributionTitle(m_scores.get(), Language::English), title);
    QVERIFY(m_window->summaryText().contains(title));

    const DistributionChart::Drawing d = scores->drawing();
    QVERIFY(d.markerX);
    const double scale = d.plot.width() / (d.scores.max - d.scores.min);
    const double scoreX = d.plot.left() + (m_finalScore + 0.5 - d.scores.min) * scale;
    QVERIFY2(std::abs(*d.markerX - scoreX) <= 1,
             qPrintable(QStringLiteral("mark at %1, score at %2").arg(*d.markerX).arg(scoreX)));

    // The drawn games below the mark, the bar that holds the mark split by width.
    const int bin = DistributionChart::kBinWidth;
    const double markScore = d.scores.min + (*d.markerX - d.plot.left()) / scale;
    double drawnBelow = 0;
    double drawn = 0;
    for (int s = 0; s <= m_scores->highest(); ++s) {
        const double from = s / bin * bin;
        if (from < d.scores.min || from + bin > d.scores.max)
            continue;
        drawn += m_scores->share(s);
        drawnBelow += m_scores->share(s) * std::clamp((markScore - from) / bin, 0.0, 1.0);
    }
    const QImage image = grabbed(scores);
    double dark = 0;
    double light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            dark += near(p, colours::kBelow) ? 1 : 0;
            light += near(p, colours::kAbove) ? 1 : 0;
        }
    }
    QVERIFY(dark > 0 && light > 0);
    const double shaded = 100 * dark / (dark + light);
    const double share = 100 * drawnBelow / drawn;
    QVERIFY2(std::abs(shaded - share) <= 1.5,
             qPrintable(QStringLiteral("shaded %1%, games below the mark %2%, percentile %3%")
                            .arg(shaded)
                            .arg(share)
                            .arg(percentile)));

    // The mark is drawn where the painter put it, two logical pixels wide.
    const int row = static_cast<int>((d.plot.top() + d.plot.height() / 2) * m_ratio);
    int first = -1;
    int width = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixel(x, row), colours::kPlayer, 8)) {
            first = first < 0 ? x : first;
            ++width;
        }
    }
    QCOMPARE(width, static_cast<int>(2 * m_ratio));
    QCOMPARE(first, static_cast<int>((*d.markerX - 1) * m_ratio));
}

// Each turn's bar is as tall as the points it gave up: measured on the
// drawn pixels, taller for every turn that gave up more (by more than a
// pixel's worth), none for a turn that gave up nothing, and the holds' share
// under the entry's.
void ReviewWindowTest::barsRiseWithThePointsGivenUp()
{
    auto *turns = chart<TurnLossChart>("ReviewTurnLoss");
    QVERIFY(turns);
    const TurnLossChart::Drawing d = turns->drawing();
    const QImage image = grabbed(turns);
    const auto &loss = m_window->review().turns;
    const double perPixel = (d.values.max - d.values.min) / d.plot.height();

    std::array<int, 13> total{};
    std::array<int, 13> holds{};
    int turnsWithLoss = 0;
    for (int t = 0; t < 13; ++t) {
        const double x = d.holds[t].center().x();
        total[t] =
            runUpwards(image, x, d.plot.bottom(), m_ratio, {colours::kHolds, colours::kEntry});
        holds[t] = runUpwards(image, x, d.plot.bottom(), m_ratio, {colours::kHolds});
        const double logical = d.holds[t].height() + d.entry[t].height();
        QVERIFY2(std::abs(total[t] / m_ratio - logical) <= 1,
                 qPrintable(QStringLiteral("turn %1: %2 drawn, %3 laid out")
                                .arg(t + 1)
                                .arg(total[t] / m_ratio)
                                .arg(logical)));
        QVERIFY(std::abs(holds[t] / m_ratio - loss[t].holds / perPixel) <= 1);
        if (loss[t].total() == 0)
            QCOMPARE(total[t], 0);
        turnsWithLoss += loss[t].total() > 2 * perPixel ? 1 : 0;
    }
    QVERIFY2(turnsWithLoss >= 4, "the scripted game should give points up in several turns");
    for (int a = 0; a < 13; ++a) {
        for (int b = 0; b < 13; ++b) {
            if (loss[a].total() >= loss[b].total())
                QVERIFY(total[a] >= total[b]);
            if (loss[a].total() > loss[b].total() + perPixel)
                QVERIFY2(total[a] > total[b],
                         qPrintable(QStringLiteral("turns %1 and %2").arg(a + 1).arg(b + 1)));
        }
    }
}

// The course ends on the final score, and its mark is painted there.
void ReviewWindowTest::marksTheFinalScoreAtTheEndOfTheCourse()
{
    const advisor::GameReview &review = m_window->review();
    QCOMPARE(review.course.back().expected, double(m_finalScore));
    QCOMPARE(review.course.front().expected, m_table->startValue());
    auto *course = chart<CourseChart>("ReviewCourse");
    QVERIFY(course);
    const CourseChart::Drawing d = course->drawing();
    QVERIFY(d.finalMark);
    QCOMPARE(d.course.back(), *d.finalMark);
    const QImage image = grabbed(course);
    const QPoint at = (*d.finalMark * m_ratio).toPoint();
    QVERIFY(near(image.pixel(at), colours::kFinal, 8));
}

// The button of the costliest decision shows its position: every choice
// ranked, best first, worded as the advisor words them, the player's marked.
void ReviewWindowTest::showsAPositionInTheAdvisorsTerms()
{
    const advisor::GameReview &review = m_window->review();
    QVERIFY(!review.costliest.empty());
    const int worst = review.costliest.front();
    const advisor::Decision &d = m_window->record().decisions()[worst];
    const advisor::Rating &r = m_window->record().ratings()[worst];

    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("ReviewShowPosition1"));
    auto *panel = m_window->findChild<QLabel *>(QStringLiteral("ReviewPosition"));
    QVERIFY(button && panel);
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(panel->isVisible());

    const QStringList lines = panel->text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines[0].contains(QStringLiteral("dice %1 %2 %3 %4 %5")
                                  .arg(d.dice[0])
                                  .arg(d.dice[1])
                                  .arg(d.dice[2])
                                  .arg(d.dice[3])
                                  .arg(d.dice[4])));
    const QString best = r.best.kind == advisor::Choice::Enter ? QStringLiteral("Enter in ")
                                                               : QStringLiteral("Hold ");
    QVERIFY2(lines[1].startsWith(best), qPrintable(lines[1]));
    QVERIFY(lines[1].endsWith(QLocale(QLocale::English).toString(r.bestExpected, 'f', 2)));
    const QStringList mine = lines.filter(QStringLiteral("(your choice)"));
    QCOMPARE(mine.size(), 1);
    QVERIFY(mine.front().contains(QLocale(QLocale::English).toString(r.chosenExpected, 'f', 2)));
}

// The image is the review drawn at twice the density, the text its figures.
void ReviewWindowTest::exportsTheSameFigures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("review.png"));
    const QString txt = dir.filePath(QStringLiteral("review.txt"));
    QVERIFY(m_window->saveImage(png));
    QVERIFY(m_window->saveText(txt));
    QVERIFY(!m_window->saveText(dir.filePath(QStringLiteral("missing/review.txt"))));

    const QImage image(png);
    auto *sheet = m_window->findChild<QWidget *>(QStringLiteral("ReviewSheet"));
    QVERIFY(sheet);
    QCOMPARE(image.size(), sheet->size() * 2);
    auto *course = chart<CourseChart>("ReviewCourse");
    const QPointF mark = *course->drawing().finalMark + course->mapTo(sheet, QPoint(0, 0));
    QVERIFY(near(image.pixel((mark * 2).toPoint()), colours::kFinal, 8));

    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QCOMPARE(text, m_window->summaryText());
    QVERIFY(text.contains(QStringLiteral("Final score %1 \u2014").arg(m_finalScore)));
    QVERIFY(text.contains(chart<DistributionChart>("ReviewDistribution")->caption()));
    // A line per turn: the turn, its entry and its points.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\n +13  3 of a Kind +110  "))));
}

void ReviewWindowTest::exportsOnADiskThatRefuses_data()
{
    QTest::addColumn<bool>("image"); // the PNG image, or the text
    QTest::addColumn<bool>("full");  // a full disk, or a read-only one
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("told"); // "%1": the file's path
    QTest::newRow("image, full disk") << true << true << int(Language::English)
                                      << QStringLiteral("Could not write %1.|The disk is full.");
    QTest::newRow("image, read-only disk, French")
        << true << false << int(Language::French)
        << QString::fromUtf8("Impossible d'écrire %1.|Le disque est en lecture seule.");
    QTest::newRow("text, full disk, French")
        << false << true << int(Language::French)
        << QString::fromUtf8("Impossible d'écrire %1.|Le disque est plein.");
    QTest::newRow("text, read-only disk")
        << false << false << int(Language::English)
        << QStringLiteral("Could not write %1.|The disk is read-only.");
}

// An export over an existing file on a full or read-only disk: the old file
// stays whole (no empty or half-written file takes its place) and the player
// is told why, in the language in use.
void ReviewWindowTest::exportsOnADiskThatRefuses()
{
    QFETCH(bool, image);
    QFETCH(bool, full);
    QFETCH(int, language);
    QFETCH(QString, told);
    SmallMount disk(256 * 1024);
    if (!disk.isMounted())
        QSKIP(disk.reason().c_str());
    const std::string name = image ? "review.png" : "review.txt";
    const std::string old = image ? "an older review\n" : "an older review, as text\n";
    QVERIFY(disk.put(name, old));
    QVERIFY(full ? disk.fill() : disk.makeReadOnly());
    const QString path = QString::fromStdString(disk.file(name));

    m_window->setLanguage(static_cast<Language>(language));
    BoxAnswerer boxes;
    QVERIFY(!(image ? m_window->exportImage(path) : m_window->exportText(path)));
    m_window->setLanguage(Language::English);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text + u'|' + boxes.seen.first().detail, told.arg(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), old);
}

void ReviewWindowTest::followsTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("optimal");
    QTest::addColumn<QString>("share");
    QTest::newRow("french") << int(Language::French) << QStringLiteral("Bilan de la partie")
                            << QStringLiteral("254,14") << QStringLiteral("12,5\u00a0%");
    QTest::newRow("english") << int(Language::English) << QStringLiteral("Game review")
                             << QStringLiteral("254.14") << QStringLiteral("12.5%");
}

void ReviewWindowTest::followsTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, optimal);
    m_window->setLanguage(static_cast<Language>(language));
    QCOMPARE(m_window->windowTitle(), title);
    auto *headline = m_window->findChild<QLabel *>(QStringLiteral("ReviewHeadline"));
    QVERIFY(headline->text().contains(optimal));
    QVERIFY(m_window->summaryText().contains(optimal));
    const QString caption = chart<DistributionChart>("ReviewDistribution")->caption();
    QVERIFY(caption.startsWith(language == int(Language::French) ? QStringLiteral("Centile")
                                                                 : QStringLiteral("Percentile")));

    // The histogram's shares, in the language's numbers and spacing.
    QFETCH(QString, share);
    ShareTicks ticks;
    ticks.setLanguage(static_cast<Language>(language));
    QCOMPARE(ticks.tickText(12.5, Axis{0, 20, 2.5}), share);
}

QTEST_MAIN(ReviewWindowTest)
#include "tst_reviewwindow.moc"
