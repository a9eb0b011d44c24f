#pragma once

#include "gamehistory.h"
#include "rowlist.h"

#include <vector>

namespace kwintessa::review {

// Every game of the player's history as a row of a table, in the language in
// use: its number in the history, when it ended (local time, as the
// language writes dates), its final score, the expected points given up,
// the luck of the dice, the points given up per decision, its decisions by
// class and its percentile among the optimal player's games.
class HistoryListModel : public RowListModel
{
    Q_OBJECT
public:
    enum Column
    {
        Game,
        Ended,
        Final,
        GivenUp,
        Luck,
        PerDecision,
        Best,
        Inaccuracies,
        Mistakes,
        Blunders,
        Percentile,
        ColumnCount
    };
    explicit HistoryListModel(QObject *parent = nullptr);

    void setGames(const std::vector<advisor::PlayedGame> &games);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

private:
    QString text(int row, int column) const override;
    Qt::Alignment alignment(int column) const override;
    QVariant sortValue(int row, int column) const override;
    QString header(int column) const override;

    std::vector<advisor::PlayedGame> m_games;
};

} // namespace kwintessa::review
