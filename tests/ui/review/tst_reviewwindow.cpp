// The review window of a scripted game, drawn offscreen; this program runs
// once at the normal density and once at twice it. Its figures are read
// from what was drawn: the percentile and the shaded share of the optimal
// player's games, the turn bars' heights against the points each turn gave
// up, the final score's mark; the position panel words its choices as the
// advisor does; the exports hold the same figures; the texts follow the
// language. The list of decisions holds the command line's figures for each
// position, sorts by value and selects and is selected by the charts; the
// charts describe their figures; the keyboard runs the window.

#include "adviceengine.h"
#include "advisor.h"
#include "advisorterms.h"
#include "boxanswerer.h"
#include "commandline.h"
#include "decisioncsv.h"
#include "decisionlistmodel.h"
#include "gamehistory.h"
#include "gamerecord.h"
#include "historypanel.h"
#include "reviewcharts.h"
#include "reviewsummary.h"
#include "reviewtexts.h"
#include "reviewwindow.h"
#include "scriptedgame.h"
#include "shippedstrategy.h"
#include "smallmount.h"

#include "game.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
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
    void turnCaptionClearsTheLabels_data();
    void turnCaptionClearsTheLabels();
    void entriesSitOnTheirTurns();
    void optimalFigureLeavesTheCourseClear();
    void histogramNamesItsShades_data();
    void histogramNamesItsShades();
    void saysWhenNoDecisionWasMade();
    void gradesTheDecisions_data();
    void gradesTheDecisions();
    void imageCarriesATitleAndTheDate_data();
    void imageCarriesATitleAndTheDate();
    void saveDialogsGiveASuffix_data();
    void saveDialogsGiveASuffix();
    void anEntryOnTurningDiceCountsWhereItLed();
    void listsEveryDecisionAsTheCommandLineAdvises();
    void listSortsEachColumnByItsValue_data();
    void listSortsEachColumnByItsValue();
    void listAndChartsSelectEachOther();
    void listMarksDiceSetByHand_data();
    void listMarksDiceSetByHand();
    void chartsDescribeTheirFigures_data();
    void chartsDescribeTheirFigures();
    void keyboardRunsTheWindow();
    void historyPageTabsInLayoutOrder();

private:
    template <class Chart> Chart *chart(const char *name) const
    {
        auto *c = m_window->findChild<Chart *>(QString::fromLatin1(name));
        return c;
    }
    QTableView *list() const
    {
        return m_window->findChild<QTableView *>(QStringLiteral("decisionList"));
    }
    // The record's index of the decision in the list's row `row`, as sorted
    // now: the turn column sorts by the order of the game.
    int decisionOfRow(int row) const
    {
        return list()
            ->model()
            ->index(row, DecisionListModel::Turn)
            .data(DecisionListModel::kSortRole)
            .toInt();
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
    // The bars, not the legend's swatches of the same shades.
    const QRect bars = QRectF(d.plot.topLeft() * m_ratio, d.plot.bottomRight() * m_ratio)
                           .toAlignedRect()
                           .intersected(image.rect());
    for (int y = bars.top(); y <= bars.bottom(); ++y) {
        for (int x = bars.left(); x <= bars.right(); ++x) {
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
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(m_window->selectedDecision(), worst);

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
    const int band = m_window->imageTitleHeight();
    QCOMPARE(image.size(), (sheet->size() + QSize(0, band)) * 2);
    auto *course = chart<CourseChart>("ReviewCourse");
    const QPointF mark =
        *course->drawing().finalMark + course->mapTo(sheet, QPoint(0, 0)) + QPointF(0, band);
    QVERIFY(near(image.pixel((mark * 2).toPoint()), colours::kFinal, 8));

    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QCOMPARE(text, m_window->summaryText());
    QVERIFY(text.contains(QStringLiteral("Final score %1 \u2014").arg(m_finalScore)));
    QVERIFY(text.contains(chart<DistributionChart>("ReviewDistribution")->caption()));
    // A line per turn: the turn, its entry and its points; the extra
    // five-of-a-kind bonus on a line of its own, as the upper bonus, so that
    // the points add up to the final score.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\n +13  3 of a Kind +10  "))));
    const QRegularExpression row(QStringLiteral("^ *(\\d*)  (\\S.*?\\S) +(\\d+)(  |$)"));
    int entries = 0;
    int sum = 0;
    std::map<QString, int> bonuses;
    bool inTable = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        inTable = inTable ? !line.isEmpty() : line == QStringLiteral("Turn by turn");
        const QRegularExpressionMatch m = row.match(line);
        if (!inTable || !m.hasMatch())
            continue;
        if (!m.captured(1).isEmpty()) {
            ++entries;
            sum += m.captured(3).toInt();
        } else {
            bonuses[m.captured(2)] = m.captured(3).toInt();
        }
    }
    QCOMPARE(entries, 13);
    QCOMPARE(bonuses[QStringLiteral("Bonus")], m_window->review().upperBonus);
    QVERIFY(bonuses[QStringLiteral("Bonus")] > 0);
    QVERIFY(bonuses[QStringLiteral("Extra Quintak")] > 0);
    QCOMPARE(sum + bonuses[QStringLiteral("Bonus")] + bonuses[QStringLiteral("Extra Quintak")],
             m_finalScore);
    QCOMPARE(bonuses[QStringLiteral("Total")], m_finalScore);

    // Every decision a row, weighed again outside the window by the command
    // line: the same totals as the review shows.
    const QString csv = dir.filePath(QStringLiteral("review.csv"));
    QVERIFY(m_window->saveCsv(csv));
    QFile decisions(csv);
    QVERIFY(decisions.open(QIODevice::ReadOnly));
    const QByteArray rows = decisions.readAll();
    QVERIFY(rows.startsWith("turn,roll,dice,decision,"));
    QCOMPARE(rows.count('\n'), qsizetype(m_window->record().decisions().size() + 1));
    std::ostringstream out, err;
    QCOMPARE(advisor::CommandLine::run({"review", csv.toStdString()}, out, err), 0);
    const QString printed = QString::fromStdString(out.str());
    const advisor::GameReview &review = m_window->review();
    const auto printedFigure = [&printed](const char *label) {
        const QRegularExpression re(QStringLiteral("(^|\n)%1: ([-+]?[0-9.]+)").arg(label));
        const QRegularExpressionMatch m = re.match(printed);
        return m.hasMatch() ? m.captured(2).toDouble() : std::nan("");
    };
    QCOMPARE(printedFigure("final score"), double(review.finalScore));
    const std::pair<const char *, double> totals[] = {
        {"expected final score", review.expectedNow()},
        {"optimal expectation", review.optimalStart},
        {"points given up", review.givenUp},
        {"luck", review.luck()},
        {"grade", review.grade.meanGivenUp},
    };
    for (const auto &[label, value] : totals)
        QVERIFY2(std::abs(printedFigure(label) - value) < 0.005, qPrintable(printed));
}

void ReviewWindowTest::exportsOnADiskThatRefuses_data()
{
    QTest::addColumn<QString>("kind"); // png, txt or csv
    QTest::addColumn<bool>("full");    // a full disk, or a read-only one
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("told"); // "%1": the file's path
    QTest::newRow("image, full disk") << "png" << true << int(Language::English)
                                      << QStringLiteral("Could not write %1.|The disk is full.");
    QTest::newRow("image, read-only disk, French")
        << "png" << false << int(Language::French)
        << QString::fromUtf8("Impossible d'écrire %1.|Le disque est en lecture seule.");
    QTest::newRow("text, full disk, French")
        << "txt" << true << int(Language::French)
        << QString::fromUtf8("Impossible d'écrire %1.|Le disque est plein.");
    QTest::newRow("text, read-only disk")
        << "txt" << false << int(Language::English)
        << QStringLiteral("Could not write %1.|The disk is read-only.");
    QTest::newRow("decisions, full disk")
        << "csv" << true << int(Language::English)
        << QStringLiteral("Could not write %1.|The disk is full.");
    QTest::newRow("decisions, read-only disk, French")
        << "csv" << false << int(Language::French)
        << QString::fromUtf8("Impossible d'écrire %1.|Le disque est en lecture seule.");
}

// An export over an existing file on a full or read-only disk: the old file
// stays whole (no empty or half-written file takes its place) and the player
// is told why, in the language in use.
void ReviewWindowTest::exportsOnADiskThatRefuses()
{
    QFETCH(QString, kind);
    QFETCH(bool, full);
    QFETCH(int, language);
    QFETCH(QString, told);
    SmallMount disk(256 * 1024);
    if (!disk.isMounted())
        QSKIP(disk.reason().c_str());
    const std::string name = "review." + kind.toStdString();
    const std::string old = "an older review, as " + kind.toStdString() + "\n";
    QVERIFY(disk.put(name, old));
    QVERIFY(full ? disk.fill() : disk.makeReadOnly());
    const QString path = QString::fromStdString(disk.file(name));

    m_window->setLanguage(static_cast<Language>(language));
    BoxAnswerer boxes;
    const bool saved = kind == QLatin1String("png")   ? m_window->exportImage(path)
                       : kind == QLatin1String("txt") ? m_window->exportText(path)
                                                      : m_window->exportCsv(path);
    QVERIFY(!saved);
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

void ReviewWindowTest::turnCaptionClearsTheLabels_data()
{
    QTest::addColumn<bool>("course"); // the course, or the turns' losses
    QTest::addColumn<int>("language");
    QTest::newRow("course") << true << int(Language::English);
    QTest::newRow("course, French") << true << int(Language::French);
    QTest::newRow("turns") << false << int(Language::English);
    QTest::newRow("turns, French") << false << int(Language::French);
}

// The axis caption of the turns lies under their numbers, clear of every
// value label and every number, inside the chart, at the smallest size the
// chart accepts as at its usual one.
void ReviewWindowTest::turnCaptionClearsTheLabels()
{
    QFETCH(bool, course);
    QFETCH(int, language);
    m_window->setLanguage(static_cast<Language>(language));
    TurnChart *c = course ? static_cast<TurnChart *>(chart<CourseChart>("ReviewCourse"))
                          : chart<TurnLossChart>("ReviewTurnLoss");
    QVERIFY(c);
    const QSize shown = c->size();
    for (const QSize size : {c->minimumSizeHint(), shown}) {
        c->resize(size);
        const TurnChart::Frame f =
            course ? TurnChart::Frame(chart<CourseChart>("ReviewCourse")->drawing())
                   : TurnChart::Frame(chart<TurnLossChart>("ReviewTurnLoss")->drawing());
        const QString where = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
        QCOMPARE(f.turnCaption.text, language == int(Language::French) ? QStringLiteral("Tour")
                                                                       : QStringLiteral("Turn"));
        QVERIFY2(QRectF(c->rect()).contains(f.turnCaption.rect), qPrintable(where));
        QVERIFY2(!f.turnCaption.rect.intersects(f.plot), qPrintable(where));
        QVERIFY(!f.valueLabels.empty());
        for (const TextBox &label : f.valueLabels)
            QVERIFY2(!f.turnCaption.rect.intersects(label.rect),
                     qPrintable(where + QStringLiteral(": value label ") + label.text));
        for (const TextBox &label : f.turnLabels)
            QVERIFY2(!f.turnCaption.rect.intersects(label.rect),
                     qPrintable(where + QStringLiteral(": turn ") + label.text));
    }
    c->resize(shown);
    m_window->setLanguage(Language::English);
}

// Each entry's point of the course sits over its turn's number, as each
// turn's bar does, and the two charts' turns line up one above the other.
void ReviewWindowTest::entriesSitOnTheirTurns()
{
    auto *course = chart<CourseChart>("ReviewCourse");
    auto *turns = chart<TurnLossChart>("ReviewTurnLoss");
    const CourseChart::Drawing c = course->drawing();
    const TurnLossChart::Drawing t = turns->drawing();
    const advisor::GameReview &review = m_window->review();
    QCOMPARE(c.course.size(), static_cast<int>(review.course.size()));
    int entries = 0;
    for (std::size_t i = 1; i < review.course.size(); ++i) {
        const advisor::CoursePoint &p = review.course[i];
        const advisor::Decision &d = m_window->record().decisions()[p.decision];
        if (d.kind != advisor::Decision::Enter)
            continue;
        ++entries;
        const double x = c.course[static_cast<int>(i)].x();
        const double label = c.turnLabels[d.turn - 1].rect.center().x();
        QVERIFY2(std::abs(x - label) <= 1,
                 qPrintable(QStringLiteral("turn %1: entry at %2, its number at %3")
                                .arg(d.turn)
                                .arg(x)
                                .arg(label)));
        const double bar = t.holds[d.turn - 1].center().x();
        QVERIFY(std::abs(bar - t.turnLabels[d.turn - 1].rect.center().x()) <= 1);
        const double inWindow = course->mapTo(m_window.get(), QPointF(x, 0)).x();
        const double barInWindow = turns->mapTo(m_window.get(), QPointF(bar, 0)).x();
        QVERIFY2(std::abs(inWindow - barInWindow) <= 1,
                 qPrintable(QStringLiteral("turn %1: entry at %2, bar at %3")
                                .arg(d.turn)
                                .arg(inWindow)
                                .arg(barInWindow)));
    }
    QCOMPARE(entries, advisor::GameReview::kTurns);
}

// The optimal player's figure is named in the legend above the plot, never
// over the course, whose points all lie inside the plot; the dashed line is
// drawn across the plot at its expectation.
void ReviewWindowTest::optimalFigureLeavesTheCourseClear()
{
    auto *course = chart<CourseChart>("ReviewCourse");
    const CourseChart::Drawing d = course->drawing();
    const QString optimal = QLocale(QLocale::English).toString(m_table->startValue(), 'f', 2);
    QCOMPARE(d.legend.size(), std::size_t(1));
    QVERIFY2(d.legend.front().label.text.contains(optimal),
             qPrintable(d.legend.front().label.text));
    for (const LegendEntry &e : d.legend) {
        QVERIFY(!e.label.rect.intersects(d.plot));
        QVERIFY(!e.swatch.intersects(d.plot));
        QVERIFY(QRectF(course->rect()).contains(e.label.rect));
    }
    for (const QPointF &p : d.course)
        QVERIFY(d.plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p));
    QVERIFY(d.optimalY > d.plot.top() && d.optimalY < d.plot.bottom());
}

void ReviewWindowTest::histogramNamesItsShades_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("above");
    QTest::newRow("english") << int(Language::English) << QStringLiteral("Below your score")
                             << QStringLiteral("Above your score");
    QTest::newRow("french") << int(Language::French) << QStringLiteral("Sous votre score")
                            << QStringLiteral("Au-dessus de votre score");
}

// Once the final score divides the histogram, a legend names its two shades:
// a swatch of each, painted in its shade, beside its words, clear of the
// bars and of the caption.
void ReviewWindowTest::histogramNamesItsShades()
{
    QFETCH(int, language);
    QFETCH(QString, below);
    QFETCH(QString, above);
    m_window->setLanguage(static_cast<Language>(language));
    auto *scores = chart<DistributionChart>("ReviewDistribution");
    const DistributionChart::Drawing d = scores->drawing();
    QCOMPARE(d.legend.size(), std::size_t(2));
    QCOMPARE(d.legend[0].label.text, below);
    QCOMPARE(d.legend[1].label.text, above);
    QCOMPARE(d.legend[0].colour, colours::kBelow);
    QCOMPARE(d.legend[1].colour, colours::kAbove);
    const QImage image = grabbed(scores);
    const QFontMetricsF fm(scores->font());
    const QRectF caption(0, 0, fm.horizontalAdvance(scores->caption()) + 12, 2.6 * fm.height());
    for (const LegendEntry &e : d.legend) {
        QVERIFY(!e.swatch.intersects(d.plot) && !e.label.rect.intersects(d.plot));
        QVERIFY(!e.label.rect.intersects(e.swatch));
        QVERIFY2(!e.label.rect.intersects(caption) && !e.swatch.intersects(caption),
                 qPrintable(e.label.text));
        QVERIFY(QRectF(scores->rect()).contains(e.label.rect));
        QVERIFY(near(image.pixel((e.swatch.center() * m_ratio).toPoint()), e.colour));
    }
    m_window->setLanguage(Language::English);
}

void ReviewWindowTest::saysWhenNoDecisionWasMade()
{
    // Before the first decision, and again once a new game has emptied the
    // record, the review says there is none yet: never that every choice
    // was the best.
    const QString none = QStringLiteral("No decision has been made yet.");
    const QString best = QStringLiteral("No decision gave up points: every choice was the best.");
    ReviewWindow fresh(m_engine, advisor::GameRecord{});
    auto *title = fresh.findChild<QLabel *>(QStringLiteral("ReviewCostliestTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), none);
    QVERIFY(fresh.summaryText().contains(none));
    QVERIFY(!fresh.summaryText().contains(best));

    int score = 0;
    advisor::GameRecord record = playScript(score);
    fresh.setRecord(record);
    QCOMPARE(title->text(), QStringLiteral("The costliest decisions"));
    Game game(5);
    record.observe(game); // a new game: the counters went back
    QVERIFY(record.decisions().empty());
    fresh.setRecord(record);
    QCOMPARE(title->text(), none);
    fresh.setLanguage(Language::French);
    QCOMPARE(title->text(), QString::fromUtf8("Aucune décision n'a encore été prise."));
}

// An entry made while the dice turned, seen by the record only once they
// rested: the headline's expected score is the one after it, and the text
// export's row of that turn gives that figure, and no figure of what its
// entry gave up, which nobody knows.
void ReviewWindowTest::anEntryOnTurningDiceCountsWhereItLed()
{
    Game game(11);
    advisor::GameRecord record;
    const auto look = [&] {
        if (!game.anyDieMoving())
            record.observe(game);
    };
    look();
    game.pressRoll();
    look();
    game.pressRoll();
    while (game.anyDieMoving())
        game.tickDice();
    look();
    game.pressRoll(); // the dice turn again ...
    look();
    game.enterScore(Category::Chance); // ... and are entered as they spin
    look();
    game.pressRoll(); // the dice stop in the next turn
    while (game.anyDieMoving())
        game.tickDice();
    look();
    QCOMPARE(record.entries(), 1);
    QVERIFY(!record.decisions().back().diceSeen);

    ReviewWindow window(m_engine, record);
    const advisor::Rating &r = window.record().ratings().back();
    QVERIFY(r.reached && !r.rated);
    const QString expected = QLocale(QLocale::English).toString(r.chosenExpected, 'f', 2);
    QVERIFY(std::abs(r.chosenExpected - m_table->startValue()) > 0.005);
    auto *headline = window.findChild<QLabel *>(QStringLiteral("ReviewHeadline"));
    QVERIFY2(headline->text().contains(QStringLiteral("expected final score ") + expected),
             qPrintable(headline->text()));
    const QStringList rows = window.summaryText().split(QLatin1Char('\n'));
    const QStringList chance = rows.filter(QRegularExpression(QStringLiteral("^ *1  Chance ")));
    QCOMPARE(chance.size(), 1);
    const QStringList cells =
        chance.front().split(QRegularExpression(QStringLiteral("  +")), Qt::SkipEmptyParts);
    QCOMPARE(cells.size(), 6);
    QCOMPARE(cells[2].toInt(), game.category(Category::Chance).score);
    QCOMPARE(cells[4], QStringLiteral("\u2014"));
    QCOMPARE(cells[5], expected);

    // Its row in the list: where it led, and a dash for what nobody knows.
    auto *view = window.findChild<QTableView *>(QStringLiteral("decisionList"));
    const int row = view->model()->rowCount() - 1;
    const auto cell = [view, row](int column) {
        return view->model()->index(row, column).data().toString();
    };
    QCOMPARE(cell(DecisionListModel::ExpectedChoice), expected);
    for (int column : {DecisionListModel::Dice, DecisionListModel::Best,
                       DecisionListModel::ExpectedBest, DecisionListModel::GivenUp})
        QCOMPARE(cell(column), QStringLiteral("\u2014"));
}

void ReviewWindowTest::gradesTheDecisions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("grade"); // %1 the mean, %2 the decisions, %3.. the classes
    QTest::addColumn<QString>("bounds");
    QTest::newRow("english")
        << int(Language::English)
        << QStringLiteral("Grade: %1 expected points given up per decision, over %2 decisions: "
                          "%3 best, %4 inaccuracies, %5 mistakes, %6 blunders")
        << QStringLiteral("best, under 0.005; inaccuracy, under 1; mistake, under 5; blunder, 5 "
                          "or more.");
    QTest::newRow("french")
        << int(Language::French)
        << QString::fromUtf8("Note\u00a0: %1 points espérés cédés par décision, sur %2 "
                             "décisions\u00a0: %3 meilleures, %4 imprécisions, %5 erreurs, %6 "
                             "bévues")
        << QString::fromUtf8("meilleure, moins de 0,005\u00a0; imprécision, moins de 1\u00a0; "
                             "erreur, moins de 5\u00a0; bévue, 5 ou plus.");
}

// The grade is the mean of the points given up over every decision of the
// game, and the decisions counted by class at the bounds the README gives:
// under 0.005 expected points the best, under 1 an inaccuracy, under 5 a
// mistake, a blunder from 5 on. The window and the text say the same.
void ReviewWindowTest::gradesTheDecisions()
{
    QFETCH(int, language);
    QFETCH(QString, grade);
    QFETCH(QString, bounds);
    const auto lang = static_cast<Language>(language);
    m_window->setLanguage(lang);
    const std::vector<advisor::Rating> &ratings = m_window->record().ratings();
    std::array<int, 4> classes{};
    double total = 0;
    for (const advisor::Rating &r : ratings) {
        QVERIFY(r.rated);
        total += r.givenUp;
        ++classes[r.givenUp < 0.005 ? 0 : r.givenUp < 1 ? 1 : r.givenUp < 5 ? 2 : 3];
    }
    QVERIFY2(classes[0] > 0 && classes[2] + classes[3] > 0,
             "the scripted game plays well and badly");
    const QString mean = QLocale(lang == Language::French ? QLocale::French : QLocale::English)
                             .toString(total / double(ratings.size()), 'f', 2);
    const QString expected = grade.arg(mean)
                                 .arg(ratings.size())
                                 .arg(classes[0])
                                 .arg(classes[1])
                                 .arg(classes[2])
                                 .arg(classes[3]);
    auto *label = m_window->findChild<QLabel *>(QStringLiteral("ReviewGrade"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), expected);
    QVERIFY2(label->accessibleDescription().endsWith(bounds),
             qPrintable(label->accessibleDescription()));
    QVERIFY(m_window->summaryText().contains(expected));
    QVERIFY(m_window->summaryText().contains(bounds));
    m_window->setLanguage(Language::English);
}

void ReviewWindowTest::imageCarriesATitleAndTheDate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("month");
    QTest::newRow("english") << int(Language::English)
                             << QStringLiteral("Kwintessa \u2014 game review, ")
                             << QStringLiteral("March");
    QTest::newRow("french") << int(Language::French)
                            << QStringLiteral("Kwintessa \u2014 bilan de la partie, ")
                            << QStringLiteral("mars");
}

// The saved image opens with a title and the date, in the language in use,
// drawn in a band above the review; the window's buttons are not in it.
void ReviewWindowTest::imageCarriesATitleAndTheDate()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, month);
    m_window->setLanguage(static_cast<Language>(language));
    const QString dated = m_window->imageTitle(QDate(2027, 3, 5));
    QVERIFY2(dated.startsWith(title) && dated.contains(month) &&
                 dated.contains(QStringLiteral("2027")),
             qPrintable(dated));

    const QImage image = m_window->image(m_ratio).convertToFormat(QImage::Format_ARGB32);
    const int band = m_window->imageTitleHeight();
    const QRgb background = m_window->palette().color(QPalette::Window).rgb();
    int ink = 0;
    for (int y = 0; y < static_cast<int>(band * m_ratio); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += near(image.pixel(x, y), background, 24) ? 0 : 1;
    }
    QVERIFY2(ink > 0, "no title drawn above the review");
    auto *sheet = m_window->findChild<QWidget *>(QStringLiteral("ReviewSheet"));
    QCOMPARE(image.height(), static_cast<int>((sheet->height() + band) * m_ratio));
    for (const char *name : {"ReviewSaveImage", "ReviewSaveText", "ReviewSaveCsv", "ReviewClose"}) {
        auto *button = m_window->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY(button && button->isVisible());
        QVERIFY2(!sheet->isAncestorOf(button), name);
    }
    m_window->setLanguage(Language::English);
}

void ReviewWindowTest::saveDialogsGiveASuffix_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("image, no suffix") << "ReviewSaveImage"
                                      << "png"
                                      << "mine"
                                      << "mine.png";
    QTest::newRow("text, no suffix") << "ReviewSaveText"
                                     << "txt"
                                     << "mine"
                                     << "mine.txt";
    QTest::newRow("decisions, no suffix") << "ReviewSaveCsv"
                                          << "csv"
                                          << "mine"
                                          << "mine.csv";
    QTest::newRow("text, a suffix of its own") << "ReviewSaveText"
                                               << "txt"
                                               << "mine.log"
                                               << "mine.log";
    QTest::newRow("image, a dot in the folder") << "ReviewSaveImage"
                                                << "png"
                                                << "my.games/mine"
                                                << "my.games/mine.png";
}

// A name typed without a suffix is saved with the suffix of what is saved;
// one with its own keeps it.
void ReviewWindowTest::saveDialogsGiveASuffix()
{
    QFETCH(QString, button);
    QFETCH(QString, suffix);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("my.games")));
    QCOMPARE(withSuffix(dir.filePath(typed), suffix), dir.filePath(saved));

    // The dialog, answered with the typed name as soon as it shows.
    QString offered;
    QTimer answer;
    answer.setInterval(20);
    const auto typeName = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        offered = dialog->defaultSuffix();
        // Typed in the name field, as a player does.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return dialog->reject();
        name->setText(dir.filePath(typed));
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
    };
    connect(&answer, &QTimer::timeout, typeName);
    answer.start();
    auto *save = m_window->findChild<QPushButton *>(button);
    QVERIFY(save);
    save->click();
    QVERIFY2(!answer.isActive(), "the save dialog never showed");
    QCOMPARE(offered, suffix);
    QVERIFY2(QFileInfo(dir.filePath(saved)).size() > 0, qPrintable(saved));
}

namespace {

// A figure of the list as a number: "254.14", or NaN for a dash.
double cellNumber(const QTableView *list, int row, int column)
{
    bool ok = false;
    const double value = QLocale(QLocale::English)
                             .toDouble(list->model()->index(row, column).data().toString(), &ok);
    return ok ? value : std::nan("");
}

// One line of `kwintessa-advisor advise`: a choice, its expected final score
// and that score's standard deviation.
struct Printed
{
    double first = 0; // expected
    double deviation = 0;
    std::string second; // the choice in words
};

// What the program `kwintessa-advisor advise` prints for the position of
// `d`: each choice in its words with its figures, best first. Empty when it
// did not answer.
std::vector<Printed> adviseOnTheCommandLine(const advisor::Decision &d)
{
    QStringList open;
    for (int id = 1; id <= 13; ++id) {
        if (d.position.open & advisor::categoryBit(id))
            open << QString::number(id);
    }
    QString dice;
    for (int v : d.dice)
        dice += QString::number(v);
    QProcess advise;
    advise.start(QStringLiteral(KWINTESSA_ADVISOR_PROGRAM),
                 {QStringLiteral("advise"), QStringLiteral("--open"), open.join(QLatin1Char(',')),
                  QStringLiteral("--upper"), QString::number(d.position.upper),
                  QStringLiteral("--bonus50"),
                  d.position.bonus50 ? QStringLiteral("yes") : QStringLiteral("no"),
                  QStringLiteral("--rolls-left"), QString::number(d.rollsLeft),
                  QStringLiteral("--dice"), dice});
    std::vector<Printed> choices;
    // A generous wait: the program works out the table of the categories open.
    if (!advise.waitForFinished(120000) || advise.exitStatus() != QProcess::NormalExit ||
        advise.exitCode() != 0)
        return choices;
    std::istringstream lines(advise.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Printed p;
        if (fields >> p.first >> p.deviation && std::getline(fields >> std::ws, p.second))
            choices.push_back(p);
    }
    return choices;
}

} // namespace

// The list holds every decision of the game, in the order of the game, with
// the figures the command line gives for its position: the expected final
// score after the best choice and after the player's, their difference, and
// the spread (standard deviation) of the final score after each.
// The command line counts the upper half's sum as the points on the sheet;
// the list counts every point on it.
void ReviewWindowTest::listsEveryDecisionAsTheCommandLineAdvises()
{
    if (m_ratio != 1)
        QSKIP("the figures do not depend on the density: checked once");
    QTableView *view = list();
    QVERIFY(view);
    const auto &decisions = m_window->record().decisions();
    QCOMPARE(view->model()->rowCount(), int(decisions.size()));
    QVERIFY(decisions.size() > 13);
    using C = DecisionListModel;
    for (int row = 0; row < int(decisions.size()); ++row) {
        const advisor::Decision &d = decisions[row];
        const auto cell = [&](int column) {
            return view->model()->index(row, column).data().toString();
        };
        const QString where = QStringLiteral("row %1: ").arg(row);
        QCOMPARE(decisionOfRow(row), row);
        QCOMPARE(cell(C::Turn), QString::number(d.turn));
        QCOMPARE(cell(C::Roll), QString::number(3 - d.rollsLeft));
        QCOMPARE(cell(C::Choice), review::describeDecision(d, Language::English));

        const auto printed = adviseOnTheCommandLine(d);
        QVERIFY2(!printed.empty(), qPrintable(where + QStringLiteral("no advice printed")));
        const double onSheet = d.sheetPoints - d.position.upper;
        const std::string mine = advisor::describeDecision(d);
        const auto isMine = [&mine](const auto &c) { return c.second == mine; };
        const auto chosen = std::find_if(printed.begin(), printed.end(), isMine);
        QVERIFY2(chosen != printed.end(), qPrintable(where + QString::fromStdString(mine)));
        const std::pair<int, double> figures[] = {
            {C::ExpectedBest, printed.front().first + onSheet},
            {C::ExpectedChoice, chosen->first + onSheet},
            {C::GivenUp, printed.front().first - chosen->first},
            {C::SpreadBest, printed.front().deviation},
            {C::SpreadChoice, chosen->deviation},
        };
        for (const auto &[column, value] : figures) {
            const double shown = cellNumber(view, row, column);
            QVERIFY2(std::abs(shown - value) < 0.0051,
                     qPrintable(where + QStringLiteral("column %1 shows %2, the command line %3")
                                            .arg(column)
                                            .arg(cell(column))
                                            .arg(value, 0, 'f', 4)));
        }
    }
}

void ReviewWindowTest::listSortsEachColumnByItsValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    using C = DecisionListModel;
    QTest::newRow("given up, ascending") << int(C::GivenUp) << int(Qt::AscendingOrder);
    QTest::newRow("given up, descending") << int(C::GivenUp) << int(Qt::DescendingOrder);
    QTest::newRow("expected after best") << int(C::ExpectedBest) << int(Qt::AscendingOrder);
    QTest::newRow("expected after yours") << int(C::ExpectedChoice) << int(Qt::DescendingOrder);
    QTest::newRow("roll") << int(C::Roll) << int(Qt::AscendingOrder);
    QTest::newRow("turn, descending") << int(C::Turn) << int(Qt::DescendingOrder);
}

// A click on a column's header sorts the list by that column's values,
// numbers as numbers (9.21 before 10.50, which text would not put there);
// the rows keep their figures. The scripted game gives up points below ten
// and above, and plays 1-, 2- and 3-roll decisions.
void ReviewWindowTest::listSortsEachColumnByItsValue()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QTableView *view = list();
    view->sortByColumn(column, Qt::SortOrder(order));
    const int rows = view->model()->rowCount();
    std::vector<double> values;
    for (int row = 0; row < rows; ++row) {
        const int i = decisionOfRow(row);
        const advisor::Rating &r = m_window->record().ratings()[i];
        const advisor::Decision &d = m_window->record().decisions()[i];
        switch (column) {
        case DecisionListModel::GivenUp:
            values.push_back(cellNumber(view, row, column));
            QCOMPARE(values.back(), std::round(r.givenUp * 100) / 100);
            break;
        case DecisionListModel::ExpectedBest:
        case DecisionListModel::ExpectedChoice:
            values.push_back(cellNumber(view, row, column));
            break;
        case DecisionListModel::Roll:
            values.push_back(3 - d.rollsLeft);
            break;
        default:
            values.push_back(i);
        }
    }
    if (order == Qt::DescendingOrder)
        std::reverse(values.begin(), values.end());
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(values.front() < values.back());
    const auto oneFigure = [](double v) { return v > 1 && v < 10; };
    if (column == DecisionListModel::GivenUp)
        QVERIFY(values.back() >= 10 && std::any_of(values.begin(), values.end(), oneFigure));
    view->sortByColumn(DecisionListModel::Turn, Qt::AscendingOrder);
}

// Selecting a row rings its point on the course and shades its turn's bar,
// and the panel shows its position; a click on a point selects its row, a
// click on a bar the costliest decision of that turn; Left and Right on a
// chart move the selection along its points or bars, Home and End to the ends.
void ReviewWindowTest::listAndChartsSelectEachOther()
{
    auto *course = chart<CourseChart>("ReviewCourse");
    auto *turns = chart<TurnLossChart>("ReviewTurnLoss");
    auto *panel = m_window->findChild<QLabel *>(QStringLiteral("ReviewPosition"));
    const auto &decisions = m_window->record().decisions();
    const auto &ratings = m_window->record().ratings();
    const auto &points = m_window->review().course;
    const int last = int(decisions.size()) - 1;
    QCOMPARE(int(points.size()), last + 2); // the start, then every decision: all were weighed
    const auto costliestOf = [&](int turn) {
        int found = -1;
        for (int i = 0; i <= last; ++i) {
            if (decisions[i].turn == turn &&
                (found < 0 || ratings[i].givenUp > ratings[found].givenUp))
                found = i;
        }
        return found;
    };
    const auto marksAre = [&](int decision) {
        const QString where = QStringLiteral("decision %1: ").arg(decision);
        if (m_window->selectedDecision() != decision)
            return where + QStringLiteral("selected %1").arg(m_window->selectedDecision());
        if (decisionOfRow(list()->currentIndex().row()) != decision)
            return where + QStringLiteral("the list's current row is another");
        if (course->drawing().selected != course->drawing().course[decision + 1])
            return where + QStringLiteral("the course rings another point");
        const int turn = decisions[decision].turn;
        if (turns->drawing().selected != turns->drawing().turnSlots[turn - 1])
            return where + QStringLiteral("the bars shade another turn");
        if (!panel->isVisible() || panel->text() != m_window->positionText(decision))
            return where + QStringLiteral("the panel shows another position");
        return QString();
    };

    for (int decision : {0, last, m_window->review().costliest.front()}) {
        m_window->selectDecision(decision);
        QCOMPARE(marksAre(decision), QString());
    }

    // The mouse: a point, then a bar of a turn of several decisions.
    const int point = 5;
    QTest::mouseClick(course, Qt::LeftButton, {}, course->drawing().course[point + 1].toPoint());
    QCOMPARE(marksAre(point), QString());
    const int turn = 10;
    const auto inTurn = [turn](const advisor::Decision &d) { return d.turn == turn; };
    QVERIFY(std::count_if(decisions.begin(), decisions.end(), inTurn) > 2);
    QTest::mouseClick(turns, Qt::LeftButton, {},
                      turns->drawing().turnSlots[turn - 1].center().toPoint());
    QCOMPARE(marksAre(costliestOf(turn)), QString());

    // The keyboard, on each chart.
    struct Step
    {
        QWidget *chart;
        Qt::Key key;
        int expected;
    };
    const int lastTurn = decisions.back().turn;
    const Step steps[] = {
        {course, Qt::Key_Right, costliestOf(turn) + 1},
        {course, Qt::Key_Left, costliestOf(turn)},
        {course, Qt::Key_Left, costliestOf(turn) - 1},
        {course, Qt::Key_End, last},
        {course, Qt::Key_Home, 0},
        {turns, Qt::Key_Right, costliestOf(decisions[0].turn + 1)},
        {turns, Qt::Key_End, costliestOf(lastTurn)},
        {turns, Qt::Key_Left, costliestOf(lastTurn - 1)},
        {turns, Qt::Key_Home, costliestOf(1)},
    };
    for (const Step &step : steps) {
        step.chart->setFocus();
        QTest::keyClick(step.chart, step.key);
        QCOMPARE(marksAre(step.expected), QString());
    }
}

void ReviewWindowTest::listMarksDiceSetByHand_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("mark");
    QTest::newRow("english") << int(Language::English) << QStringLiteral("dice set by hand");
    QTest::newRow("french") << int(Language::French) << QString::fromUtf8("dés posés à la main");
}

// A decision made on dice set by hand (the cheat box) says so in the list;
// one made on dice as they landed says nothing.
void ReviewWindowTest::listMarksDiceSetByHand()
{
    QFETCH(int, language);
    QFETCH(QString, mark);
    Game game(17);
    advisor::GameRecord record;
    const auto roll = [&] {
        game.pressRoll();
        game.pressRoll();
        while (game.anyDieMoving())
            game.tickDice();
        record.observe(game);
    };
    record.observe(game);
    roll();
    game.setHold(0, true);
    record.observe(game);
    roll(); // a hold on the dice as they landed
    game.setDieFace(1, game.die(1).face() % 6 + 1);
    record.observe(game);
    game.enterScore(Category::Chance); // an entry on a die set by hand
    record.observe(game);
    QCOMPARE(record.decisions().size(), std::size_t(2));

    ReviewWindow window(m_engine, record);
    window.setLanguage(static_cast<Language>(language));
    auto *view = window.findChild<QTableView *>(QStringLiteral("decisionList"));
    QVERIFY(view);
    const auto note = [view](int row) {
        return view->model()->index(row, DecisionListModel::Note).data().toString();
    };
    QCOMPARE(note(0), QString());
    QCOMPARE(note(1), mark);
    QCOMPARE(view->model()->headerData(DecisionListModel::Note, Qt::Horizontal).toString(),
             language == int(Language::French) ? QStringLiteral("Remarque")
                                               : QStringLiteral("Note"));
}

void ReviewWindowTest::chartsDescribeTheirFigures_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("turnWord");
    QTest::addColumn<QString>("better");
    QTest::newRow("english") << int(Language::English) << QStringLiteral("turn")
                             << QStringLiteral("is better than");
    QTest::newRow("french") << int(Language::French) << QStringLiteral("tour")
                            << QStringLiteral("est meilleur que");
}

// Each chart tells a screen reader what it shows: its title as its name,
// and its figures as its description, in the language in use: the course's
// start, end and lowest point with their turns; the points given up in all
// and the costliest turn with its figure; the player's percentile in words.
// The list is named too.
void ReviewWindowTest::chartsDescribeTheirFigures()
{
    QFETCH(int, language);
    QFETCH(QString, turnWord);
    QFETCH(QString, better);
    const auto lang = static_cast<Language>(language);
    m_window->setLanguage(lang);
    const advisor::GameReview &review = m_window->review();
    const auto n = [lang](double v, int decimals = 2) { return review::number(v, lang, decimals); };

    auto *course = chart<CourseChart>("ReviewCourse");
    QCOMPARE(course->accessibleName(), texts::reviewText(texts::ReviewText::CourseTitle, lang));
    const auto lower = [](const advisor::CoursePoint &a, const advisor::CoursePoint &b) {
        return a.expected < b.expected;
    };
    const auto lowest = std::min_element(review.course.begin() + 1, review.course.end(), lower);
    const int lowestTurn = m_window->record().decisions()[lowest->decision].turn;
    for (const QString &figure :
         {n(review.optimalStart), n(review.expectedNow()), turnWord + QStringLiteral(" 13"),
          n(lowest->expected), QStringLiteral("%1 %2").arg(turnWord).arg(lowestTurn)})
        QVERIFY2(course->accessibleDescription().contains(figure),
                 qPrintable(course->accessibleDescription() + QStringLiteral(" | ") + figure));

    auto *turns = chart<TurnLossChart>("ReviewTurnLoss");
    QCOMPARE(turns->accessibleName(), texts::reviewText(texts::ReviewText::LossTitle, lang));
    int worst = 0;
    for (int t = 1; t < 13; ++t)
        worst = review.turns[t].total() > review.turns[worst].total() ? t : worst;
    for (const QString &figure : {n(review.givenUp), QStringLiteral("%1 %2, %3")
                                                         .arg(turnWord)
                                                         .arg(worst + 1)
                                                         .arg(n(review.turns[worst].total()))})
        QVERIFY2(turns->accessibleDescription().contains(figure),
                 qPrintable(turns->accessibleDescription() + QStringLiteral(" | ") + figure));

    auto *scores = chart<DistributionChart>("ReviewDistribution");
    QVERIFY(!scores->accessibleName().isEmpty());
    const QString percentile = n(m_scores->percentile(review.finalScore), 1);
    for (const QString &figure : {QString::number(review.finalScore), better, percentile})
        QVERIFY2(scores->accessibleDescription().contains(figure),
                 qPrintable(scores->accessibleDescription() + QStringLiteral(" | ") + figure));

    QCOMPARE(list()->accessibleName(), texts::reviewText(texts::ReviewText::ListName, lang));
    m_window->setLanguage(Language::English);
}

// The keyboard starts on the list; Tab follows the layout; the buttons that
// show a position have names of their own; Enter presses the focused
// button; Escape closes the window.
void ReviewWindowTest::keyboardRunsTheWindow()
{
    int score = 0;
    ReviewWindow window(m_engine, playScript(score));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *view = window.findChild<QTableView *>(QStringLiteral("decisionList"));
    QTRY_COMPARE(QApplication::focusWidget(), view);

    std::array<QPushButton *, 3> show{};
    QStringList names;
    for (int n = 0; n < 3; ++n) {
        show[n] =
            window.findChild<QPushButton *>(QStringLiteral("ReviewShowPosition%1").arg(n + 1));
        const advisor::Decision &d = window.record().decisions()[window.review().costliest[n]];
        names << show[n]->accessibleName();
        QCOMPARE(names.back(), QStringLiteral("Show position of decision %1: turn %2, %3")
                                   .arg(n + 1)
                                   .arg(d.turn)
                                   .arg(review::describeDecision(d, Language::English)));
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), 3);

    const auto named = [&window](const char *name) {
        return window.findChild<QWidget *>(QString::fromLatin1(name));
    };
    const std::pair<QWidget *, QWidget *> tabs[] = {
        {view, named("ReviewSaveImage")},
        {named("ReviewCourse"), named("ReviewTurnLoss")},
        {named("ReviewTurnLoss"), named("ReviewDistribution")},
        {named("ReviewDistribution"), show[0]},
        {show[2], view},
    };
    for (const auto &[from, to] : tabs) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), to->objectName());
    }

    show[1]->setFocus();
    QTest::keyClick(show[1], Qt::Key_Return);
    QCOMPARE(window.selectedDecision(), window.review().costliest[1]);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

// On the history's page Tab goes down the page: the two charts, the list of
// games, the button that clears them, then the buttons at the foot.
void ReviewWindowTest::historyPageTabsInLayoutOrder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    advisor::GameHistory history(QFile::encodeName(folder.filePath("history.txt")).toStdString());
    for (int game = 0; game < 3; ++game) {
        advisor::PlayedGame played;
        played.ended = 1797300000 + 600 * game;
        played.finalScore = 200 + 20 * game;
        QVERIFY(!history.add(played).failed());
    }
    int score = 0;
    ReviewWindow window(m_engine, playScript(score));
    window.historyPanel()->setHistory(&history, [] { return std::optional<int>(250); });
    window.show();
    window.showHistory(true);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const auto named = [&window](const char *name) {
        return window.findChild<QWidget *>(QString::fromLatin1(name));
    };
    const char *order[] = {"HistoryScores",   "HistoryGivenUp", "HistoryList",   "HistoryClear",
                           "ReviewSaveImage", "ReviewSaveText", "ReviewSaveCsv", "ReviewClose"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget *from = named(order[i]);
        QVERIFY2(from && from->isVisible(), order[i]);
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[i + 1]));
    }
}

QTEST_MAIN(ReviewWindowTest)
#include "tst_reviewwindow.moc"
