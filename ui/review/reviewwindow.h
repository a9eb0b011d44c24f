#pragma once

#include "adviceengine.h"
#include "advisor.h"
#include "fileerror.h"
#include "gamerecord.h"
#include "gamereview.h"
#include "language.h"
#include "scoredistribution.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QDate;
class QLabel;
class QPushButton;
class QScrollArea;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace kwintessa::review {

// `path` with `.suffix` added when its file name has no suffix of its own.
QString withSuffix(const QString &path, const QString &suffix);

class CourseChart;
class DecisionListModel;
class DistributionChart;
class HistoryPanel;
class TurnLossChart;
struct ReviewFigures;

// The review of a game: where its points went, turn by turn, beside the
// optimal player.
//
// It is given the game's record and the engine, from which it takes the
// table and the optimal player's final scores; it weighs the decisions not
// yet weighed and shows, in the current language:
//   a headline (final score against the optimal expectation, points given
//   up by holds and by entries, the luck of the dice);
//   the grade of the decisions: points given up per decision and the
//   decisions by class;
//   the expected final score after each decision over the thirteen turns;
//   a bar per turn of the points given up;
//   the costliest decisions, each with a button that shows its position in
//   the advisor's terms, every choice ranked;
//   where the final score falls among the optimal player's final scores;
//   every decision as a row of a sortable table, linked both ways with the
//   charts: the selected row is marked on them and its position shown in
//   the panel, and a point or bar chosen on a chart selects its row.
// Each chart tells a screen reader its figures in its description; the
// keyboard starts on the table, Tab follows the layout, Escape closes.
// The engine reads both from the strategy the program ships, so the review
// shows them as it opens; only when it must compute them does the review say
// that it waits, and fill in each as it arrives.
// The review can be saved as a PNG image, as plain text and, every decision
// a row, as CSV.
class ReviewWindow : public QWidget
{
    Q_OBJECT
public:
    ReviewWindow(advisor::AdviceEngine &engine, const advisor::GameRecord &record,
                 QWidget *parent = nullptr);
    ~ReviewWindow() override;

    // Without the engine's table: the review says that it waits.
    bool isWaiting() const { return m_table == nullptr; }

    // The game to review: a later look at the same game, or another one.
    void setRecord(const advisor::GameRecord &record);
    void setLanguage(Language language);
    Language language() const { return m_language; }

    // The optimal player's final scores are here.
    bool hasDistribution() const { return m_distribution != nullptr; }

    const advisor::GameReview &review() const { return *m_review; }
    const advisor::GameRecord &record() const { return m_record; }

    // The review drawn at `ratio` device pixels per logical pixel, under a
    // title with today's date and without the window's buttons at its foot.
    QImage image(qreal ratio = 2) const;
    // The image's title, for the game reviewed on `date`.
    QString imageTitle(const QDate &date) const;
    // The band of the image above the review, that holds its title.
    int imageTitleHeight() const;
    QString summaryText() const;
    // Write the PNG image, the text or the decisions as CSV to `path` through the program's one
    // writer: whole, or not at all with the old file left as it was. False,
    // with the reason in `error`, when the file could not be written.
    bool saveImage(const QString &path, files::FileError *error = nullptr) const;
    bool saveText(const QString &path, files::FileError *error = nullptr) const;
    bool saveCsv(const QString &path, files::FileError *error = nullptr) const;
    // The same, and a failure is told to the player in the language in use:
    // what the buttons do once a file is chosen.
    bool exportImage(const QString &path);
    bool exportText(const QString &path);
    bool exportCsv(const QString &path);

    // The page of the player's history of games, beside the game's.
    HistoryPanel *historyPanel() const { return m_historyPanel; }
    // Shows the page of the game, or of the history.
    void showHistory(bool history);

    // Shows the position of the n-th costliest decision (0..2) in the panel,
    // selecting its row.
    void showPosition(int n);
    // Selects the row of decision `decision` (an index in the record): the
    // charts mark it and the panel shows its position.
    void selectDecision(int decision);
    // The decision whose row is selected, or -1.
    int selectedDecision() const { return m_shownDecision; }
    // The panel's text for a decision of the record: every choice, best first.
    QString positionText(int decision);

signals:
    // The optimal player's final scores have arrived and are shown.
    void distributionReady();

private:
    // Takes what the engine has and the review has not.
    void adopt();
    void saveImageAs();
    void saveTextAs();
    void saveCsvAs();
    void refresh();
    void showEvent(QShowEvent *event) override;
    // The columns of figures as wide as a figure or their header on two lines.
    void fitFigureColumns();
    void closeEvent(QCloseEvent *event) override;
    // The table's current row is now decision `decision` (or none: -1).
    void decisionSelected(int decision);
    // The costliest decision of turn `turn`, or -1 when the turn has none.
    int costliestOfTurn(int turn) const;
    void describeCharts(const ReviewFigures &figures);

    Language m_language = Language::English;
    advisor::AdviceEngine &m_engine;
    int m_subscription = 0;
    std::shared_ptr<const advisor::ValueTable> m_table;
    std::unique_ptr<advisor::Advisor> m_advisor;
    advisor::GameRecord m_record;
    std::unique_ptr<advisor::GameReview> m_review;
    std::shared_ptr<const advisor::ScoreDistribution> m_distribution;
    int m_shownDecision = -1;  // the decision whose position the panel shows
    bool m_refreshing = false; // the table is being filled again

    QTabWidget *m_pages = nullptr;
    QWidget *m_sheet = nullptr;
    HistoryPanel *m_historyPanel = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_grade = nullptr;
    CourseChart *m_course = nullptr;
    TurnLossChart *m_turns = nullptr;
    DistributionChart *m_scores = nullptr;
    QLabel *m_costliestTitle = nullptr;
    std::array<QLabel *, advisor::GameReview::kCostliest> m_decisions{};
    std::array<QPushButton *, advisor::GameReview::kCostliest> m_showButtons{};
    QLabel *m_position = nullptr;
    DecisionListModel *m_listModel = nullptr;
    QSortFilterProxyModel *m_listProxy = nullptr;
    QTableView *m_list = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_saveImage = nullptr;
    QPushButton *m_saveText = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace kwintessa::review
