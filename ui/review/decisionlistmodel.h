#pragma once

#include "gamerecord.h"
#include "language.h"

#include <QAbstractTableModel>

#include <vector>

namespace kwintessa::review {

// Every decision of a game as a row of a table, in the language in use: the
// turn, the roll it followed, the dice (the held ones in brackets for a
// hold), what the player did, the best choice, the expected final score
// after each, the points given up, the spread (standard deviation) of the
// final score after each choice, and whether the dice were set by hand.
// A figure not weighed shows a dash, which a screen reader hears as
// "unknown". Each cell also gives its value for sorting (sortRole), numbers
// as numbers, so that a sorting proxy orders every column by its value.
class DecisionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Turn,
        Roll,
        Dice,
        Choice,
        Best,
        ExpectedChoice,
        ExpectedBest,
        GivenUp,
        SpreadChoice,
        SpreadBest,
        Note,
        ColumnCount
    };
    static constexpr int kSortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setDecisions(const std::vector<advisor::Decision> &decisions,
                      const std::vector<advisor::Rating> &ratings);
    void setLanguage(Language language);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(int row, int column) const;
    QVariant sortValue(int row, int column) const;

    std::vector<advisor::Decision> m_decisions;
    std::vector<advisor::Rating> m_ratings;
    Language m_language = Language::English;
};

} // namespace kwintessa::review
