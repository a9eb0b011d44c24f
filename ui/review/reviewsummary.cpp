/*
 * Words the review for the reader: each function fetches a template by its ReviewText id and fills
 * the numbered places with figures from a ReviewFigures. Nothing is kept between calls, so the
 * same figures and language give the same text. The order and number of the arguments have to
 * agree with the places in the template of every language. summaryText() strings the other
 * functions together and adds a table of the turns entered, while the window puts the same
 * sentences in its labels and in what a screen reader hears.
 */
#include "reviewsummary.h"

#include "advisorterms.h"
#include "reviewtexts.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kwintessa::review {

using texts::ReviewText;

namespace {

QString text(ReviewText id, Language language)
{
    return texts::reviewText(id, language);
}

} // namespace

QString headline(const ReviewFigures &f, Language language)
{
    if (f.review.over)
        return text(ReviewText::Headline, language)
            .arg(f.review.finalScore)
            .arg(number(f.review.optimalStart, language));
    // The turn in play is one past the entries made: after 4 entries it is turn 5. Holds don't
    // count. The cap keeps 13 entries in a game not yet marked over from reading as turn 14.
    int entries = 0;
    for (const advisor::Decision &d : f.decisions)
        entries += d.kind == advisor::Decision::Enter ? 1 : 0;
    return text(ReviewText::HeadlineInProgress, language)
        .arg(std::min(entries + 1, advisor::GameReview::kTurns))
        .arg(number(f.review.expectedNow(), language), number(f.review.optimalStart, language));
}

QString givenUpLine(const ReviewFigures &f, Language language)
{
    return text(ReviewText::GivenUp, language)
               .arg(number(f.review.givenUp, language), number(f.review.holdsGivenUp, language),
                    number(f.review.entriesGivenUp, language)) +
           QStringLiteral(". ") +
           text(ReviewText::Luck, language).arg(signedNumber(f.review.luck(), language));
}

QString gradeLine(const ReviewFigures &f, Language language)
{
    const advisor::SkillGrade &g = f.review.grade;
    // An empty string tells the callers that there is no grade: the window hides its label and
    // summaryText() leaves out the bounds too.
    if (g.decisions == 0)
        return QString();
    using advisor::DecisionClass;
    return text(ReviewText::Grade, language)
        .arg(number(g.meanGivenUp, language), QString::number(g.decisions),
             QString::number(g.count(DecisionClass::Best)),
             QString::number(g.count(DecisionClass::Inaccuracy)),
             QString::number(g.count(DecisionClass::Mistake)),
             QString::number(g.count(DecisionClass::Blunder)));
}

QString gradeBounds(Language language)
{
    return text(ReviewText::GradeBounds, language)
        .arg(number(advisor::kInaccuracy, language, 3), number(advisor::kMistake, language, 0),
             number(advisor::kBlunder, language, 0));
}

QString costliestTitle(const ReviewFigures &f, Language language)
{
    if (f.decisions.empty())
        return text(ReviewText::CostliestNoDecision, language);
    return text(f.review.costliest.empty() ? ReviewText::CostliestNone : ReviewText::CostliestTitle,
                language);
}

QString decisionText(const ReviewFigures &f, int i, Language language)
{
    // Decisions and ratings run in parallel, so one index serves both. at() throws for an index
    // past the end, and for a negative one as well, which the cast turns into a huge number.
    const advisor::Decision &d = f.decisions.at(static_cast<std::size_t>(i));
    const advisor::Rating &r = f.ratings.at(static_cast<std::size_t>(i));
    QStringList lines;
    lines << text(ReviewText::DecisionWhere, language)
                 .arg(QString::number(d.turn), QString::number(rollOf(d)), diceText(d.dice));
    lines << text(ReviewText::DecisionYours, language)
                 .arg(describeDecision(d, language), number(r.chosenExpected, language));
    lines << text(ReviewText::DecisionBest, language)
                 .arg(describeChoice(r.best, language), number(r.bestExpected, language));
    lines << text(ReviewText::DecisionGaveUp, language).arg(number(r.givenUp, language));
    // summaryText() splits this text at the line breaks to indent it, so the templates should hold
    // no break of their own.
    return lines.join(QLatin1Char('\n'));
}

QString distributionTitle(const advisor::ScoreDistribution *distribution, Language language)
{
    // A count of zero games and a null distribution share the title without a number, so the
    // caller may ask before the scores have arrived.
    if (distribution && distribution->games() > 0)
        return text(ReviewText::DistributionTitle, language)
            .arg(number(double(distribution->games()), language, 0));
    return text(ReviewText::DistributionTitleExact, language);
}

QString percentileLine(const ReviewFigures &f, Language language)
{
    // The missing scores are told before the unfinished game: in a running game the line changes
    // from computing to not over once the distribution is there.
    if (!f.distribution || f.distribution->empty())
        return text(ReviewText::DistributionComputing, language);
    if (!f.review.over)
        return text(ReviewText::NotOver, language);
    return text(ReviewText::Percentile, language)
        .arg(f.review.finalScore)
        .arg(number(f.distribution->percentile(f.review.finalScore), language, 1));
}

QString summaryText(const ReviewFigures &f, Language language)
{
    QStringList out;
    out << text(ReviewText::Title, language);
    out << headline(f, language);
    out << givenUpLine(f, language);
    const QString grade = gradeLine(f, language);
    if (!grade.isEmpty())
        out << grade << gradeBounds(language);
    if (!f.complete)
        out << text(ReviewText::Unseen, language);
    // An empty entry becomes a blank line when the list is joined.
    out << QString();

    // A line per turn entered: its entry, its points, what its holds and its
    // entry gave up, and the expected final score after it; then the
    // bonuses, so that the points add up to the sheet's total.
    out << text(ReviewText::TableTurns, language);
    using Row = std::array<QString, 6>;
    std::vector<Row> rows;
    int total = 0;
    // The headings are a row like the others, so that they count when the column widths are
    // measured.
    rows.push_back({text(ReviewText::TableTurn, language), text(ReviewText::TableEntry, language),
                    text(ReviewText::TableScore, language), text(ReviewText::TableHolds, language),
                    text(ReviewText::TableEntryLoss, language),
                    text(ReviewText::TableExpected, language)});
    for (std::size_t i = 0; i < f.decisions.size() && i < f.ratings.size(); ++i) {
        const advisor::Decision &d = f.decisions[i];
        // Holds get no row of their own; what they gave up reaches the table through the turn's
        // loss below.
        if (d.kind != advisor::Decision::Enter)
            continue;
        // Turns count from 1 and the array from 0: turn 13 is at index 12.
        const advisor::TurnLoss &loss = f.review.turns.at(static_cast<std::size_t>(d.turn - 1));
        // An entry that could not be weighed gave up an unknown amount.
        const advisor::Rating &r = f.ratings[i];
        const QString unknown = QStringLiteral("\u2014");
        total += d.score;
        rows.push_back({QString::number(d.turn), categoryName(d.category, language),
                        QString::number(d.score), number(loss.holds, language),
                        r.rated ? number(loss.entry, language) : unknown,
                        r.reached ? number(r.chosenExpected, language) : unknown});
    }
    // The bonuses and the total fill just the name and the points; the empty cells keep the row
    // six wide.
    const auto pointsRow = [&](ReviewText name, int points) {
        rows.push_back({QString(), text(name, language), QString::number(points), QString(),
                        QString(), QString()});
    };
    pointsRow(ReviewText::TableBonus, f.review.upperBonus);
    pointsRow(ReviewText::TableExtra, f.review.extraBonus);
    // Entries of 200 with bonuses of 35 and 100 give a total of 335.
    pointsRow(ReviewText::TableTotal, total + f.review.upperBonus + f.review.extraBonus);
    // Widths are counted in characters, not pixels, so the columns line up in a font of fixed
    // pitch.
    std::array<int, 6> width{};
    for (const Row &row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], static_cast<int>(row[c].size()));
    }
    for (const Row &row : rows) {
        QStringList cells;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The entry's name reads from the left, the figures from the right.
            cells << (c == 1 ? row[c].leftJustified(width[c]) : row[c].rightJustified(width[c]));
        }
        QString line = cells.join(QStringLiteral("  "));
        // The rows of bonuses end in empty cells, which the padding has turned into spaces.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out << line;
    }
    out << QString();

    out << costliestTitle(f, language);
    int n = 0;
    for (int i : f.review.costliest) {
        const QStringList lines = decisionText(f, i, language).split(QLatin1Char('\n'));
        out << QStringLiteral("%1. %2").arg(++n).arg(lines.front());
        // Three spaces, as wide as "1. ", put the other lines under the first one's text.
        for (int k = 1; k < lines.size(); ++k)
            out << QStringLiteral("   ") + lines[k];
    }
    out << QString();

    out << distributionTitle(f.distribution, language);
    out << percentileLine(f, language);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace kwintessa::review
