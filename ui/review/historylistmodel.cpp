/*
 * Serves the finished games to the table from its own copy of the list, so a change in the history
 * shows only after another setGames. Each cell has a text in the language in use and a separate
 * sort value, which keeps the order independent of how dates and decimals are written. A game's
 * place in the list is both its number and its rank in time, so the games have to arrive in the
 * order they ended.
 */
#include "historylistmodel.h"

#include "advisorterms.h"
#include "historytexts.h"

#include <QDateTime>
#include <QLocale>

namespace kwintessa::review {

using texts::HistoryText;

HistoryListModel::HistoryListModel(QObject *parent) : RowListModel(ColumnCount, parent) {}

void HistoryListModel::setGames(const std::vector<advisor::PlayedGame> &games)
{
    // The reset tells attached views to drop their old indexes, which may point past the end of a
    // shorter list.
    beginResetModel();
    m_games = games;
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    // Games have no child rows, so a valid parent counts none.
    return parent.isValid() ? 0 : static_cast<int>(m_games.size());
}

QString HistoryListModel::text(int row, int column) const
{
    const advisor::PlayedGame &g = m_games[static_cast<std::size_t>(row)];
    const Language l = language();
    switch (column) {
    case Game:
        // The number is the place in the list plus one, not a stored id: the first game after a
        // cleared history is 1 again.
        return QString::number(row + 1);
    case Ended:
        // The end is stored as seconds since the epoch and becomes local time only for display.
        return localeOf(l).toString(QDateTime::fromSecsSinceEpoch(g.ended).toLocalTime(),
                                    QLocale::ShortFormat);
    case Final:
        return QString::number(g.finalScore);
    case GivenUp:
        return number(g.givenUp, l);
    case Luck:
        // Luck can go either way, so a gain gets a plus sign.
        return signedNumber(g.luck, l);
    case PerDecision:
        return number(g.grade.meanGivenUp, l);
    case Best:
        return QString::number(g.grade.count(advisor::DecisionClass::Best));
    case Inaccuracies:
        return QString::number(g.grade.count(advisor::DecisionClass::Inaccuracy));
    case Mistakes:
        return QString::number(g.grade.count(advisor::DecisionClass::Mistake));
    case Blunders:
        return QString::number(g.grade.count(advisor::DecisionClass::Blunder));
    case Percentile:
        // One decimal here; the other fractional figures use the default of two.
        return number(g.percentile, l, 1);
    default:
        return QString();
    }
}

// Gives the raw value behind each cell. Formatted dates would sort by whichever part the language
// writes first, and a final score of 95 would come after 210.
QVariant HistoryListModel::sortValue(int row, int column) const
{
    const advisor::PlayedGame &g = m_games[static_cast<std::size_t>(row)];
    switch (column) {
    case Game:
        return row; // the games lie in the order they ended
    case Ended:
        // The cast selects one QVariant constructor; a type such as long would be ambiguous.
        return static_cast<qlonglong>(g.ended);
    case Final:
        return g.finalScore;
    case GivenUp:
        return g.givenUp;
    case Luck:
        return g.luck;
    case PerDecision:
        return g.grade.meanGivenUp;
    case Best:
        return g.grade.count(advisor::DecisionClass::Best);
    case Inaccuracies:
        return g.grade.count(advisor::DecisionClass::Inaccuracy);
    case Mistakes:
        return g.grade.count(advisor::DecisionClass::Mistake);
    case Blunders:
        return g.grade.count(advisor::DecisionClass::Blunder);
    case Percentile:
        return g.percentile;
    default:
        return QVariant();
    }
}

Qt::Alignment HistoryListModel::alignment(int column) const
{
    // Every column but the date holds a figure, and figures line up on the right.
    return column == Ended ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
}

QString HistoryListModel::header(int column) const
{
    // Indexed by Column: a new column needs its header at the same place as in the enum.
    static constexpr HistoryText kHeaders[ColumnCount] = {
        HistoryText::ColumnGame,       HistoryText::ColumnEnded,
        HistoryText::ColumnFinal,      HistoryText::ColumnGivenUp,
        HistoryText::ColumnLuck,       HistoryText::ColumnPerDecision,
        HistoryText::ColumnBest,       HistoryText::ColumnInaccuracies,
        HistoryText::ColumnMistakes,   HistoryText::ColumnBlunders,
        HistoryText::ColumnPercentile,
    };
    return texts::historyText(kHeaders[column], language());
}

} // namespace kwintessa::review
