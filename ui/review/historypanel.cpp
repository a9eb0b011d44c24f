/*
 * Shows the player's history as a summary text, two trend charts, a sortable list and a button
 * that clears it. The setters only store what they are given and then call refresh, which rebuilds
 * everything from the stored state, so they can be called in any order. The history is held as a
 * plain pointer and read on each refresh, so it has to stay alive as long as it is set. Clearing
 * asks first, then reports its outcome through setProblem and, on success, the cleared signal.
 */
#include "historypanel.h"

#include "accessiblename.h"
#include "advisorterms.h"
#include "historylistmodel.h"
#include "historytexts.h"
#include "reviewtexts.h"
#include "rowlist.h"
#include "textlabel.h"
#include "texts.h"
#include "trendchart.h"

#include <QAccessible>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kwintessa::review {

using texts::HistoryText;

namespace {

constexpr std::size_t kDamagedLinesNamed = 10;

// A chance in per cent with one decimal; a chance that is neither nil nor
// certain is never rounded to either.
QString chanceText(double chance, Language language)
{
    // Takes a value already in per cent, which is why the limits below pass 99.9 and 0.1 but the
    // last line multiplies by 100.
    const auto percent = [language](double value) {
        return texts::reviewText(texts::ReviewText::Percent, language)
            .arg(number(value, language, 1));
    };
    // A chance of 0.9996 would be rounded to 100.0, so it reads as more than 99.9 per cent.
    if (chance > 0.999 && chance < 1)
        return texts::historyText(HistoryText::MoreThan, language).arg(percent(99.9));
    // Likewise 0.0004 would be rounded to 0.0 and reads as less than 0.1 per cent.
    if (chance > 0 && chance < 0.001)
        return texts::historyText(HistoryText::LessThan, language).arg(percent(0.1));
    // Exactly 0 and exactly 1 also come here and show as 0.0 and 100.0; 0.25 shows as 25.0.
    return percent(100 * chance);
}

} // namespace

HistoryPanel::HistoryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryPanel"));
    m_title = makeTextLabel(this, QStringLiteral("HistoryTitle"));
    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text = makeTextLabel(this, QStringLiteral("HistoryText"));
    m_scores = new TrendChart(TrendChart::Series::Scores, this);
    m_givenUp = new TrendChart(TrendChart::Series::GivenUp, this);
    // Every game a row, the newest first, sorted by the value of any column.
    m_listModel = new HistoryListModel(this);
    const RowList list = makeRowList(this, QStringLiteral("HistoryList"), m_listModel);
    m_list = list.view;
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    m_list->sortByColumn(HistoryListModel::Game, Qt::DescendingOrder);
    m_list->setMinimumHeight(120);

    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("HistoryClear"));
    // In a dialog, an auto-default button can be pressed by Enter; this one should start only when
    // chosen itself.
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, this, &HistoryPanel::clearHistory);

    auto *charts = new QHBoxLayout;
    charts->setSpacing(12);
    charts->addWidget(m_scores);
    charts->addWidget(m_givenUp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_clear);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    // Spare height is shared three parts to the charts and two to the list.
    layout->addLayout(charts, 3);
    layout->addWidget(m_list, 2);
    layout->addLayout(buttons);
    // Writes the first texts and runs the first refresh, so it has to come after every widget and
    // the model are created.
    setLanguage(Language::English);
}

// `bestScore` is kept and called at each refresh, so whatever it refers to must live as long as it
// is set. An empty function counts as no best score.
void HistoryPanel::setHistory(advisor::GameHistory *history, BestScore bestScore)
{
    m_history = history;
    m_bestScore = std::move(bestScore);
    refresh();
}

// The distribution may arrive after the history; until then the best score is shown with a waiting
// text in place of its chance.
void HistoryPanel::setDistribution(std::shared_ptr<const advisor::ScoreDistribution> distribution)
{
    m_distribution = std::move(distribution);
    refresh();
}

// The problem stays in the summary through later refreshes until another call replaces it;
// Problem::None removes it.
void HistoryPanel::setProblem(Problem problem, const files::FileError &error)
{
    m_problem = problem;
    m_error = error;
    refresh();
}

void HistoryPanel::setLanguage(Language language)
{
    // An unknown language changes nothing, so m_language always suits the text lookups in refresh.
    if (!isKnownLanguage(language))
        return;
    m_language = language;
    m_title->setText(texts::historyText(HistoryText::Title, language));
    m_clear->setText(texts::historyText(HistoryText::Clear, language));
    // The charts and the list model keep a language of their own, so each has to be told.
    m_scores->setLanguage(language);
    m_givenUp->setLanguage(language);
    m_listModel->setLanguage(language);
    setSpokenName(m_list, texts::historyText(HistoryText::ListName, language));
    setSpokenDescription(m_list, texts::historyText(HistoryText::ListDescription, language));
    refresh();
}

QString HistoryPanel::problemText() const
{
    // The path is held as bytes in the file system's encoding and is decoded for display; without
    // a history it stays empty.
    const QString where =
        m_history ? QFile::decodeName(QByteArray::fromStdString(m_history->path())) : QString();
    const QString why = texts::fileErrorText(m_error, m_language);
    // There is no default case, so a compiler can warn when a new problem has no text. The return
    // after the switch serves values outside the enum.
    switch (m_problem) {
    case Problem::None:
        return QString();
    case Problem::Read:
        return texts::historyText(HistoryText::ReadFailed, m_language).arg(where, why);
    case Problem::Save:
        return texts::historyText(HistoryText::SaveFailed, m_language).arg(where, why);
    case Problem::Clear:
        return texts::historyText(HistoryText::ClearFailed, m_language).arg(where, why);
    }
    return QString();
}

// Builds the summary in a fixed order: the state of the history, the best score, damaged lines,
// then a problem. The charts, list and button follow from the same games.
void HistoryPanel::refresh()
{
    const Language l = m_language;
    QStringList lines;
    // False without a history too, so `kept` guards each later use of m_history here.
    const bool kept = m_history && m_history->kept();
    // Stands in when no history is kept, so the code below treats that case as a history without
    // games.
    const std::vector<advisor::PlayedGame> none;
    const std::vector<advisor::PlayedGame> &games = kept ? m_history->games() : none;
    if (!kept) {
        lines << texts::historyText(HistoryText::NotKept, l);
    } else if (games.empty()) {
        lines << texts::historyText(HistoryText::Empty, l);
    } else {
        const advisor::HistoryTrend trend = advisor::trendOf(games);
        lines << texts::historyText(HistoryText::Games, l).arg(games.size());
        lines << texts::historyText(HistoryText::Trend, l)
                     .arg(trend.games())
                     .arg(number(trend.averageScore, l, 1), number(trend.averageGivenUp, l, 2));
        const advisor::SkillGrade grade = advisor::runningGrade(games);
        using advisor::DecisionClass;
        // Games without a graded decision have no meaning for a mean, so the line is left out.
        if (grade.decisions > 0)
            lines << texts::historyText(HistoryText::RunningGrade, l)
                         .arg(number(grade.meanGivenUp, l), QString::number(grade.decisions),
                              QString::number(grade.count(DecisionClass::Best)),
                              QString::number(grade.count(DecisionClass::Inaccuracy)),
                              QString::number(grade.count(DecisionClass::Mistake)),
                              QString::number(grade.count(DecisionClass::Blunder)));
    }
    // The best score does not depend on the history and is shown even when none is kept. It is
    // asked for afresh each time, so a changed score appears at the next refresh.
    const std::optional<int> best = m_bestScore ? m_bestScore() : std::nullopt;
    if (!best) {
        lines << texts::historyText(HistoryText::BestNone, l);
    } else if (m_distribution) {
        const double chance = advisor::chanceAbove(*m_distribution, *best);
        lines << texts::historyText(HistoryText::Best, l).arg(*best).arg(chanceText(chance, l));
    } else {
        lines << texts::historyText(HistoryText::ChanceWaiting, l).arg(*best);
    }
    if (kept && !m_history->damagedLines().empty()) {
        // The first lines are named; a file of nothing but damage is not
        // read out line by line.
        const std::vector<std::size_t> &damaged = m_history->damagedLines();
        QStringList numbers;
        for (std::size_t i = 0; i < std::min(damaged.size(), kDamagedLinesNamed); ++i)
            numbers << QString::number(damaged[i]);
        // Twelve damaged lines give ten numbers and an ellipsis, exactly ten give no ellipsis. The
        // count in the sentence is the full one.
        if (damaged.size() > kDamagedLinesNamed)
            numbers << QStringLiteral("\u2026");
        lines << texts::historyText(HistoryText::Damaged, l)
                     .arg(damaged.size())
                     .arg(numbers.join(QStringLiteral(", ")));
    }
    if (m_problem != Problem::None)
        lines << problemText();
    m_text->setText(lines.join(QLatin1Char('\n')));

    // Worked out again outside the branches because the charts must also be emptied when there are
    // no games.
    const advisor::HistoryTrend trend = advisor::trendOf(games);
    // The number of the first game in the trend, counted from 1 as in the list: with 50 games and
    // a trend over 20, the charts start at game 31.
    const int first = static_cast<int>(games.size()) - trend.games() + 1;
    std::vector<double> scores(trend.scores.begin(), trend.scores.end());
    m_scores->setGames(scores, trend.averageScore, first);
    m_givenUp->setGames(trend.meanGivenUp, trend.averageGivenUp, first);
    m_scores->setVisible(!games.empty());
    m_givenUp->setVisible(!games.empty());
    // The model is given an empty list as well, so no old rows remain behind the hidden view.
    m_listModel->setGames(games);
    m_list->setVisible(!games.empty());
    m_clear->setEnabled(!games.empty());
}

QString HistoryPanel::text() const
{
    return m_text->text();
}

// Returns true only when the history was really cleared; nothing to clear, a refusal and a failed
// clearing all give false.
bool HistoryPanel::clearHistory()
{
    if (!m_history || m_history->games().empty())
        return false;
    const Language l = m_language;
    QMessageBox box(
        QMessageBox::Question, texts::historyText(HistoryText::ClearTitle, l),
        texts::historyText(HistoryText::ClearQuestion, l).arg(m_history->games().size()),
        QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("HistoryClearQuestion"));
    // Plain text keeps Qt from reading anything in the message as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes =
        box.addButton(texts::historyText(HistoryText::ClearYes, l), QMessageBox::DestructiveRole);
    QPushButton *no =
        box.addButton(texts::historyText(HistoryText::ClearNo, l), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("HistoryClearYes"));
    no->setObjectName(QStringLiteral("HistoryClearNo"));
    // Enter, Escape and closing the box all keep the history.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Only the yes button goes on; every other way out of the box ends here with the history
    // untouched.
    if (box.clickedButton() != yes)
        return false;
    const files::FileError error = m_history->clear();
    // Runs on success as well, since it removes an earlier problem and redraws the panel. A
    // failure appears as a line in the summary, not in a second box.
    setProblem(error.failed() ? Problem::Clear : Problem::None, error);
    if (error.failed())
        return false;
    // Sent after the refresh, so receivers find the panel already showing the empty history.
    emit cleared();
    return true;
}

} // namespace kwintessa::review
