#pragma once

#include "fileerror.h"
#include "gamehistory.h"
#include "language.h"
#include "scoredistribution.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace kwintessa::review {

class HistoryListModel;
class TrendChart;

// The player's history of finished games, as the review shows it: how many
// games it holds, the final score and the points given up per decision of
// the last games with their averages (in words and as two charts), the
// grade of every game together, the chance that the next game beats the
// best score of the hall of fame under optimal play, every game as a row of
// a sortable list (newest first), and what went wrong with the history's
// file, if anything.
// Its button clears the history after a question whose default answer
// keeps it.
class HistoryPanel : public QWidget
{
    Q_OBJECT
public:
    using BestScore = std::function<std::optional<int>()>;
    enum class Problem
    {
        None,
        Read,  // the file could not be read
        Save,  // the last game could not be added
        Clear, // the history could not be cleared
    };

    explicit HistoryPanel(QWidget *parent = nullptr);

    // The history shown (null: none is kept) and where the best score of
    // the hall of fame comes from. The panel reads what the history holds;
    // it reads no file itself, but clearing writes it.
    void setHistory(advisor::GameHistory *history, BestScore bestScore);
    void setDistribution(std::shared_ptr<const advisor::ScoreDistribution> distribution);
    // What went wrong with the file last, shown until the next problem.
    void setProblem(Problem problem, const files::FileError &error = {});
    void setLanguage(Language language);
    // Shows the history as it now stands.
    void refresh();

    // The panel's text, as shown.
    QString text() const;
    // Asks whether to forget every game and does so when told to: true
    // when the history was cleared.
    bool clearHistory();

signals:
    void cleared();

private:
    QString problemText() const;

    Language m_language = Language::English;
    advisor::GameHistory *m_history = nullptr;
    BestScore m_bestScore;
    std::shared_ptr<const advisor::ScoreDistribution> m_distribution;
    Problem m_problem = Problem::None;
    files::FileError m_error;

    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    TrendChart *m_scores = nullptr;
    TrendChart *m_givenUp = nullptr;
    HistoryListModel *m_listModel = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace kwintessa::review
