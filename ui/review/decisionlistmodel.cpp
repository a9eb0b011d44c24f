/*
 * Serves a game's decisions to the table from two parallel lists, the decisions and their ratings,
 * where one row number indexes both. Each cell has up to three forms: the shown text, a spoken
 * text derived from it, and a sort value that is the bare number where the column has one. The
 * phrases come from the shared advisor terms, so the player's move and the best choice can be
 * compared word for word.
 */
#include "decisionlistmodel.h"

#include "advisorterms.h"
#include "reviewtexts.h"

#include <QStringList>

#include <cmath>

namespace kwintessa::review {

using texts::ReviewText;

namespace {

// accessibleText recognises an unknown figure by comparing with this string, so text() has to
// return exactly this for one.
const QString kDash = QStringLiteral("\u2014");

} // namespace

DecisionListModel::DecisionListModel(QObject *parent) : RowListModel(ColumnCount, parent) {}

void DecisionListModel::setDecisions(const std::vector<advisor::Decision> &decisions,
                                     const std::vector<advisor::Rating> &ratings)
{
    // Both lists change inside one reset, so no view reads new decisions against old ratings.
    beginResetModel();
    m_decisions = decisions;
    m_ratings = ratings;
    // Makes the lists equally long, since text() and sortValue() index both without a check. With
    // 39 decisions and 30 ratings, nine default ratings are added; surplus ratings are dropped.
    m_ratings.resize(m_decisions.size());
    endResetModel();
}

int DecisionListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_decisions.size());
}

QString DecisionListModel::text(int row, int column) const
{
    const advisor::Decision &d = m_decisions[row];
    const advisor::Rating &r = m_ratings[row];
    switch (column) {
    case Turn:
        return QString::number(d.turn);
    case Roll:
        return QString::number(rollOf(d));
    case Dice: {
        if (!d.diceSeen)
            return kDash;
        QStringList faces;
        for (int i = 0; i < 5; ++i) {
            const QString face = QString::number(d.dice[i]);
            // Bit i of the mask belongs to die i. With 6 2 6 1 6 and a mask of 5 (bits 0 and 2)
            // the cell reads "[6] 2 [6] 1 6". An entry gets no brackets, whatever its mask holds.
            const bool held = d.kind == advisor::Decision::Hold && (d.held & (1u << i));
            faces << (held ? QStringLiteral("[%1]").arg(face) : face);
        }
        return faces.join(QLatin1Char(' '));
    }
    case Choice:
        return describeDecision(d, language());
    case Best:
        return r.rated ? describeChoice(r.best, language()) : kDash;
    // The figures of the player's own choice depend on `reached`, those of the best choice and the
    // points given up on `rated`; sortValue() has to use the same tests.
    case ExpectedChoice:
        return r.reached ? number(r.chosenExpected, language()) : kDash;
    case ExpectedBest:
        return r.rated ? number(r.bestExpected, language()) : kDash;
    case GivenUp:
        return r.rated ? number(r.givenUp, language()) : kDash;
    case SpreadChoice:
        // The spread can be missing (NaN) although the expected score is known, so it is tested
        // separately.
        return r.reached && !std::isnan(r.chosenDeviation) ? number(r.chosenDeviation, language())
                                                           : kDash;
    case SpreadBest:
        return r.rated && !std::isnan(r.bestDeviation) ? number(r.bestDeviation, language())
                                                       : kDash;
    case Note:
        return d.setByHand ? texts::reviewText(ReviewText::SetByHand, language()) : QString();
    default:
        return QString();
    }
}

// Numbers are returned unformatted, because as text "10.25" would sort before "9.50".
QVariant DecisionListModel::sortValue(int row, int column) const
{
    const advisor::Decision &d = m_decisions[row];
    const advisor::Rating &r = m_ratings[row];
    // Figures not known sort below every known one.
    constexpr double kNone = -1;
    switch (column) {
    case Turn:
        return row; // the decisions lie in the order of the game
    case Roll:
        return rollOf(d);
    case ExpectedChoice:
        return r.reached ? r.chosenExpected : kNone;
    case ExpectedBest:
        return r.rated ? r.bestExpected : kNone;
    case GivenUp:
        return r.rated ? r.givenUp : kNone;
    case SpreadChoice:
        return r.reached && !std::isnan(r.chosenDeviation) ? r.chosenDeviation : kNone;
    case SpreadBest:
        return r.rated && !std::isnan(r.bestDeviation) ? r.bestDeviation : kNone;
    default:
        // The dice, both choices and the note sort by their shown text, so their order can change
        // with the language.
        return text(row, column);
    }
}

// What a screen reader says of the cell: no dash, no brackets.
QString DecisionListModel::accessibleText(int row, int column) const
{
    const QString shown = text(row, column);
    if (shown == kDash)
        return texts::reviewText(ReviewText::Unknown, language());
    const advisor::Decision &d = m_decisions[row];
    // Dice not seen have already left as a dash above. A hold of no dice shows no brackets, so its
    // plain text is spoken as it stands.
    if (column == Dice && d.kind == advisor::Decision::Hold && d.held != 0) {
        QStringList held;
        for (int v : d.heldValues())
            held << QString::number(v);
        return texts::reviewText(ReviewText::DiceHeld, language())
            .arg(diceText(d.dice), held.join(QLatin1Char(' ')));
    }
    return shown;
}

Qt::Alignment DecisionListModel::alignment(int column) const
{
    // Relies on the enum order: the figures lie side by side from ExpectedChoice to SpreadBest,
    // and a column added between them is aligned right as well.
    return column >= ExpectedChoice && column <= SpreadBest ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter;
}

QString DecisionListModel::header(int column) const
{
    // Indexed by Column, so the order must match the enum. One entry too many does not compile,
    // but a missing one silently becomes the text with value 0.
    static constexpr ReviewText kHeaders[ColumnCount] = {
        ReviewText::ColumnTurn,         ReviewText::ColumnRoll,    ReviewText::ColumnDice,
        ReviewText::ColumnChoice,       ReviewText::ColumnBest,    ReviewText::ColumnExpectedChoice,
        ReviewText::ColumnExpectedBest, ReviewText::ColumnGivenUp, ReviewText::ColumnSpreadChoice,
        ReviewText::ColumnSpreadBest,   ReviewText::ColumnNote,
    };
    return texts::reviewText(kHeaders[column], language());
}

} // namespace kwintessa::review
