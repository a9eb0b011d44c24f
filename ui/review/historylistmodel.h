#pragma once

#include "gamehistory.h"
#include "language.h"

#include <QAbstractTableModel>

#include <vector>

namespace kwintessa::review {

// Every game of the player's history as a row of a table, in the language in
// use: its number in the history, when it ended (local time, as the
// language writes dates), its final score, the expected points given up,
// the luck of the dice, the points given up per decision, its decisions by
// class and its percentile among the optimal player's games. Each cell
// gives its value for sorting (kSortRole), numbers as numbers.
class HistoryListModel : public QAbstractTableModel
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
    static constexpr int kSortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setGames(const std::vector<advisor::PlayedGame> &games);
    void setLanguage(Language language);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(int row, int column) const;
    QVariant sortValue(int row, int column) const;

    std::vector<advisor::PlayedGame> m_games;
    Language m_language = Language::English;
};

} // namespace kwintessa::review
