#pragma once

#include "gamerecord.h"
#include "rowlist.h"

#include <vector>

namespace kwintessa::review {

// Every decision of a game as a row of a table, in the language in use: the
// turn, the roll it followed, the dice (the held ones in brackets for a
// hold), what the player did, the best choice, the expected final score
// after each, the points given up, the spread (standard deviation) of the
// final score after each choice, and whether the dice were set by hand.
// A figure not weighed shows a dash, which a screen reader hears as
// "unknown".
class DecisionListModel : public RowListModel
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
    explicit DecisionListModel(QObject *parent = nullptr);

    void setDecisions(const std::vector<advisor::Decision> &decisions,
                      const std::vector<advisor::Rating> &ratings);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

private:
    QString text(int row, int column) const override;
    QString accessibleText(int row, int column) const override;
    Qt::Alignment alignment(int column) const override;
    QVariant sortValue(int row, int column) const override;
    QString header(int column) const override;

    std::vector<advisor::Decision> m_decisions;
    std::vector<advisor::Rating> m_ratings;
};

} // namespace kwintessa::review
