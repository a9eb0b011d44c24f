/*
 * Shows the review of one game in a window of its own, with charts, the costliest decisions, a
 * sortable list of the decisions and a history page, and saves it as image, text or CSV. The
 * window works on its own copy of the record. adopt() takes the table and the distribution from
 * the engine as they arrive and rates the record; refresh() then builds a new GameReview and fills
 * the widgets from it. A choice made in a chart, with a button or in the list ends in
 * decisionSelected(), which moves the ring, the shading and the position panel together.
 */
#include "reviewwindow.h"

#include "accessiblename.h"
#include "advisorterms.h"
#include "decisioncsv.h"
#include "decisionlistmodel.h"
#include "filewriter.h"
#include "historypanel.h"
#include "historytexts.h"
#include "positionadvice.h"
#include "reviewcharts.h"
#include "reviewsummary.h"
#include "reviewtexts.h"
#include "rowlist.h"
#include "textlabel.h"
#include "texts.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kwintessa::review {

using texts::ReviewText;

namespace {

// The button belongs to `parent` and has no words yet; setLanguage() gives it those.
QPushButton *makeButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// The widgets are built first and without words, since adopt() and setLanguage() at the end both
// run refresh(), which writes to nearly all of them. The engine is kept by reference and has to
// outlive the window.
ReviewWindow::ReviewWindow(advisor::AdviceEngine &engine, const advisor::GameRecord &record,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_engine(engine)
{
    setObjectName(QStringLiteral("ReviewWindow"));
    // A reader takes a plain widget for a filler: this one is a window.
    setAccessibleRole(this, QAccessible::Window);
    // Sized in pixels, not points; the child widgets inherit this font unless they set one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);

    // image() renders this sheet, so whatever is placed on it appears in the saved picture, and
    // the buttons at the foot and the list do not.
    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("ReviewSheet"));
    m_sheet->setAutoFillBackground(true);
    m_headline = makeTextLabel(m_sheet, QStringLiteral("ReviewHeadline"));
    QFont big = font;
    big.setPixelSize(16);
    big.setBold(true);
    m_headline->setFont(big);
    m_summary = makeTextLabel(m_sheet, QStringLiteral("ReviewSummary"));
    m_grade = makeTextLabel(m_sheet, QStringLiteral("ReviewGrade"));
    m_course = new CourseChart(m_sheet);
    m_turns = new TurnLossChart(m_sheet);
    m_scores = new DistributionChart(m_sheet);
    // The position panel takes the room below, not the histogram's.
    m_scores->setMinimumHeight(m_scores->sizeHint().height());
    m_costliestTitle = makeTextLabel(m_sheet, QStringLiteral("ReviewCostliestTitle"));
    QFont bold = font;
    bold.setBold(true);
    m_costliestTitle->setFont(bold);
    m_position = makeTextLabel(m_sheet, QStringLiteral("ReviewPosition"));
    m_position->setFrameShape(QFrame::StyledPanel);
    m_position->setMargin(6);
    // Hidden until a decision is chosen and there is a text for it: see decisionSelected().
    m_position->hide();

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_scores, 3);
    right->addWidget(m_costliestTitle);
    for (int n = 0; n < advisor::GameReview::kCostliest; ++n) {
        m_decisions[n] = makeTextLabel(m_sheet, QString());
        m_decisions[n]->setObjectName(QStringLiteral("ReviewDecision%1").arg(n + 1));
        m_showButtons[n] = makeButton(m_sheet, QStringLiteral("ReviewShowPosition%1").arg(n + 1));
        // The lambda keeps the button's place, not a decision: showPosition() looks up which
        // decision has that place when the button is clicked, so the connection holds for a new
        // record too.
        connect(m_showButtons[n], &QPushButton::clicked, this, [this, n] { showPosition(n); });
        auto *row = new QHBoxLayout;
        row->addWidget(m_decisions[n], 1);
        row->addWidget(m_showButtons[n], 0, Qt::AlignTop);
        right->addLayout(row);
    }
    right->addWidget(m_position);
    right->addStretch(1);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_course, 3);
    left->addWidget(m_turns, 2);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    auto *sheet = new QVBoxLayout(m_sheet);
    sheet->setContentsMargins(12, 12, 12, 12);
    sheet->setSpacing(6);
    sheet->addWidget(m_headline);
    sheet->addWidget(m_summary);
    sheet->addWidget(m_grade);
    sheet->addLayout(columns, 1);

    m_saveImage = makeButton(this, QStringLiteral("ReviewSaveImage"));
    m_saveText = makeButton(this, QStringLiteral("ReviewSaveText"));
    m_saveCsv = makeButton(this, QStringLiteral("ReviewSaveCsv"));
    m_close = makeButton(this, QStringLiteral("ReviewClose"));
    connect(m_saveImage, &QPushButton::clicked, this, &ReviewWindow::saveImageAs);
    connect(m_saveText, &QPushButton::clicked, this, &ReviewWindow::saveTextAs);
    connect(m_saveCsv, &QPushButton::clicked, this, &ReviewWindow::saveCsvAs);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 12);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_saveImage);
    buttons->addWidget(m_saveText);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_close);

    // Every decision a row, sorted by the value of any column.
    m_listModel = new DecisionListModel(this);
    m_scroll = new QScrollArea(this);
    // The view shows the sorted proxy, so a row number of the view is not the index of a decision;
    // it has to be mapped to the source model first.
    const RowList rows = makeRowList(m_sheet, QStringLiteral("decisionList"), m_listModel);
    m_list = rows.view;
    m_listProxy = rows.sorted;
    // The list is the charts' table: a screen reader learns that each of the
    // two charts and the list move one another.
    for (QWidget *chart : {static_cast<QWidget *>(m_course), static_cast<QWidget *>(m_turns)}) {
        // The relation is set in both directions, because a choice in the chart moves the list and
        // a choice in the list moves the chart.
        addAccessibleRelation(chart, m_list, QAccessible::Controller);
        addAccessibleRelation(chart, m_list, QAccessible::Controlled);
    }
    // The headers of the figures take two lines and their columns the width
    // of a figure or of a header's longest word, so that every column fits
    // the window.
    QHeaderView *header = m_list->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Two lines of text and 8 pixels around them: a font 15 pixels high gives 38.
    header->setMinimumHeight(2 * QFontMetrics(font).height() + 8);
    // This has to follow the call for the whole header, which would set these columns back to fit
    // their contents. Their widths come from fitFigureColumns().
    for (int c = DecisionListModel::ExpectedChoice; c <= DecisionListModel::SpreadBest; ++c)
        header->setSectionResizeMode(c, QHeaderView::Fixed);
    m_list->sortByColumn(DecisionListModel::Turn, Qt::AscendingOrder);
    m_list->setMinimumHeight(150);
    const auto rowChosen = [this](const QModelIndex &current) {
        // While refresh() fills the model the current row may change by itself; that is no choice
        // of the player's and must not clear the decision shown.
        if (m_refreshing)
            return;
        // Sorted by another column, decision 7 may stand in row 0: the proxy gives back 7. Without
        // a current row, -1 clears the choice.
        decisionSelected(current.isValid() ? m_listProxy->mapToSource(current).row() : -1);
        // Moved along from the keyboard, the list comes into view on a small screen.
        if (focusWidget() == m_list) {
            // ensureVisible() takes a point and margins around it: the centre with half the width
            // and half the height covers the whole list.
            const QRect shown(m_list->mapTo(m_scroll->widget(), QPoint()), m_list->size());
            m_scroll->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2,
                                    shown.height() / 2);
        }
    };
    // The connection is to the view's present selection model. Setting another model on the view
    // would replace that object and end the connection.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, rowChosen);
    connect(m_course, &CourseChart::decisionChosen, this, &ReviewWindow::selectDecision);
    // A turn without decisions gives -1, which selectDecision() drops when it finds no row for it.
    const auto turnChosen = [this](int turn) { selectDecision(costliestOfTurn(turn)); };
    connect(m_turns, &TurnLossChart::turnChosen, this, turnChosen);
    // The review and the list scroll together on a screen too small for both.
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_sheet, 3);
    auto *list = new QVBoxLayout;
    list->setContentsMargins(12, 0, 12, 10);
    list->addWidget(m_list);
    // Joining this layout makes the list a child of `content`, beside the sheet and no longer on
    // it.
    contentLayout->addLayout(list, 1);
    m_scroll->setObjectName(QStringLiteral("ReviewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Without this, Tab would stop at the scroll area itself on its way through the window.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the size of the view and scrolls once the view is smaller than the
    // content's minimum.
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The game's page and the history's.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("ReviewPages"));
    m_pages->setDocumentMode(true);
    m_historyPanel = new HistoryPanel(this);
    // The tabs get their words from setLanguage(), which finds them by their page and not by their
    // number.
    m_pages->addTab(m_scroll, QString());
    m_pages->addTab(m_historyPanel, QString());
    layout->addWidget(m_pages, 1);
    // The buttons stand below the tabs, so they stay in view on both pages.
    layout->addLayout(buttons);

    // Tab follows the layout: the charts, the costliest decisions' buttons,
    // the table, the buttons at the foot. The keyboard starts on the table.
    QWidget *order[] = {m_course,         m_turns,          m_scores, m_showButtons[0],
                        m_showButtons[1], m_showButtons[2], m_list,   m_saveImage,
                        m_saveText,       m_saveCsv,        m_close};
    // Each call puts one widget right after the one before it, so the pairs have to be chained
    // from first to last. Qt wants both in the same window, which the list is only once the scroll
    // area has taken `content`.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Room for the list under the charts, on a screen that has it; the
    // window's frame takes some of the screen too.
    QSize size(1000, 940);
    // On a screen with 1366 by 728 pixels available the limit is 1326 by 668, and the window
    // becomes 1000 by 668.
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(40, 60));
    resize(size);
    m_record = record;
    // The engine may tell from its own thread: what it has is taken on this one.
    m_subscription = m_engine.subscribe(
        [this] { QMetaObject::invokeMethod(this, &ReviewWindow::adopt, Qt::QueuedConnection); });
    // The request comes after the subscription, so that the news of its result finds a listener.
    m_engine.requestDistribution();
    // What the engine already has is taken at once, without waiting for a notice. This call also
    // creates m_review, which the rest of the window reads without a check.
    adopt();
    setLanguage(Language::English);
}

ReviewWindow::~ReviewWindow()
{
    // The engine holds a callback with a pointer to this window; it must not be called once the
    // window is gone.
    m_engine.unsubscribe(m_subscription);
}

// Runs once from the constructor and then for each notice of the engine, always on the window's
// thread. The table and the distribution may arrive in either order, and each is taken once and
// kept, so a further notice changes neither.
void ReviewWindow::adopt()
{
    bool scoresArrived = false;
    if (!m_table) {
        m_table = m_engine.table();
        if (m_table) {
            // The advisor is built on the table that m_table keeps. The record is rated here,
            // before refresh(), because the review is made from the ratings.
            m_advisor = std::make_unique<advisor::Advisor>(*m_table);
            m_record.rate(*m_advisor);
        }
    }
    if (!m_distribution) {
        m_distribution = m_engine.distribution();
        scoresArrived = m_distribution != nullptr;
        if (scoresArrived)
            m_historyPanel->setDistribution(m_distribution);
    }
    refresh();
    // The signal comes after refresh(), so that a listener finds the scores already in the window.
    if (scoresArrived)
        emit distributionReady();
}

void ReviewWindow::setRecord(const advisor::GameRecord &record)
{
    m_record = record;
    // Before the table has arrived there is no advisor, and adopt() rates this record later.
    if (m_advisor)
        m_record.rate(*m_advisor);
    // The index belonged to the old record. Left in place, refresh() would select whatever
    // decision has that number in the new one.
    m_shownDecision = -1;
    refresh();
}

void ReviewWindow::setLanguage(Language language)
{
    // An unknown language changes nothing: the window keeps the one it has.
    if (!isKnownLanguage(language))
        return;
    m_language = language;
    setWindowTitle(texts::reviewText(ReviewText::Caption, language));
    m_saveImage->setText(texts::reviewText(ReviewText::SaveImage, language));
    m_saveText->setText(texts::reviewText(ReviewText::SaveText, language));
    m_saveCsv->setText(texts::reviewText(ReviewText::SaveCsv, language));
    m_close->setText(texts::reviewText(ReviewText::Close, language));
    for (QPushButton *b : m_showButtons)
        b->setText(texts::reviewText(ReviewText::ShowPosition, language));
    m_course->setLanguage(language);
    m_turns->setLanguage(language);
    m_scores->setLanguage(language);
    m_pages->setTabText(m_pages->indexOf(m_scroll),
                        texts::reviewText(ReviewText::GamePage, language));
    m_pages->setTabText(m_pages->indexOf(m_historyPanel),
                        texts::historyText(texts::HistoryText::Page, language));
    m_historyPanel->setLanguage(language);
    m_listModel->setLanguage(language);
    // The widths are measured on the headers, so the model needs the new language first.
    fitFigureColumns();
    setSpokenName(m_list, texts::reviewText(ReviewText::ListName, language));
    setSpokenDescription(m_list, texts::reviewText(ReviewText::ListDescription, language));
    // The sentences made from figures are written anew by refresh(); the lines above cover the
    // fixed words.
    refresh();
}

void ReviewWindow::showHistory(bool history)
{
    // The two pages have different types, and the conditional needs a common one: with one side
    // cast to QWidget, the other converts.
    m_pages->setCurrentWidget(history ? static_cast<QWidget *>(m_historyPanel) : m_scroll);
}

// Builds the review anew from the record and its ratings and writes it to the widgets. It runs
// after each change of record, language, table or distribution, and keeps the chosen decision
// through m_shownDecision.
void ReviewWindow::refresh()
{
    const double start = m_table ? m_table->startValue() : 0;
    m_review =
        std::make_unique<advisor::GameReview>(m_record.decisions(), m_record.ratings(), start);
    // This holds references to m_review and the record, so it must not be kept beyond the call.
    const ReviewFigures figures{*m_review, m_record.decisions(), m_record.ratings(),
                                m_record.complete(), m_distribution.get()};

    // Without the table nothing can be weighed yet: the review says it waits,
    // in the advisor window's words.
    m_headline->setText(m_table ? headline(figures, m_language)
                                : texts::text(texts::TextId::AdvisorComputing, m_language));
    QString summary = m_table ? givenUpLine(figures, m_language) : QString();
    if (m_table && !m_record.complete())
        summary += QLatin1Char('\n') + texts::reviewText(ReviewText::Unseen, m_language);
    m_summary->setText(summary);
    // The grade, and under the pointer or to a screen reader its classes' bounds.
    const QString grade = m_table ? gradeLine(figures, m_language) : QString();
    m_grade->setText(grade);
    // An empty label would still take a row of the sheet's layout, so it is hidden.
    m_grade->setVisible(!grade.isEmpty());
    m_grade->setToolTip(gradeBounds(m_language));
    m_grade->setAccessibleDescription(gradeBounds(m_language));

    // The final score is handed over only when the game is over; without it the charts mark none.
    m_course->setCourse(m_review->course, start,
                        m_review->over ? std::optional<int>(m_review->finalScore) : std::nullopt);
    // The highest turn with a decision, 0 when there is none. With decisions up to turn 5, the
    // chart lets the player choose turns 1 to 5.
    int played = 0;
    for (const advisor::Decision &d : m_record.decisions())
        played = std::max(played, d.turn);
    m_turns->setTurns(m_review->turns, played);
    m_scores->setDistribution(m_distribution);
    m_scores->setPlayerScore(m_review->over ? std::optional<int>(m_review->finalScore)
                                            : std::nullopt);
    m_scores->setCaption(percentileLine(figures, m_language));

    // Without the table the title would claim that no decision gave up points, when none has been
    // weighed.
    m_costliestTitle->setVisible(m_table != nullptr);
    m_costliestTitle->setText(costliestTitle(figures, m_language));
    for (int n = 0; n < advisor::GameReview::kCostliest; ++n) {
        // The rows are made once for the largest number: with two costliest decisions the rows
        // after the second are hidden.
        const bool shown = n < static_cast<int>(m_review->costliest.size());
        m_decisions[n]->setVisible(shown);
        m_showButtons[n]->setVisible(shown);
        if (!shown)
            continue;
        const int i = m_review->costliest[n];
        const advisor::Decision &d = m_record.decisions()[i];
        m_decisions[n]->setText(QStringLiteral("%1. ").arg(n + 1) +
                                decisionText(figures, i, m_language));
        // The buttons all show the same words, so the spoken name adds the place, the turn and the
        // decision.
        setSpokenName(m_showButtons[n], texts::reviewText(ReviewText::ShowPositionOf, m_language)
                                            .arg(QString::number(n + 1), QString::number(d.turn),
                                                 describeDecision(d, m_language)));
    }
    describeCharts(figures);

    // The table filled again keeps the row selected, if its decision is still there.
    const int keep = m_shownDecision;
    m_refreshing = true;
    m_listModel->setDecisions(m_record.decisions(), m_record.ratings());
    m_refreshing = false;
    // Filling the model can lose the current row, so it is set again by the decision's index,
    // wherever the sorting has put it.
    if (keep >= 0 && keep < static_cast<int>(m_record.decisions().size()))
        selectDecision(keep);
    // Called even if the choice has not changed: the panel's text depends on the language and the
    // ratings, and selectDecision() passes over a decision already shown. With no choice, `keep`
    // is -1 and clears the marks.
    decisionSelected(keep < static_cast<int>(m_record.decisions().size()) ? keep : -1);
}

// Puts in words what the charts show, for a screen reader. refresh() calls it, so the words follow
// the figures and the language.
void ReviewWindow::describeCharts(const ReviewFigures &figures)
{
    const advisor::GameReview &review = figures.review;
    const auto say = [this](ReviewText id) { return texts::reviewText(id, m_language); };

    // The course: where it started and ended, and its lowest point, with their turns.
    setSpokenName(m_course, say(ReviewText::CourseTitle));
    // The start of the course belongs to no decision and gets turn 0.
    const auto turnOf = [&](const advisor::CoursePoint &p) {
        return p.decision >= 0 ? m_record.decisions()[p.decision].turn : 0;
    };
    // The course has to hold at least its start, as front() is read without a check.
    QString course = say(ReviewText::CourseDescriptionStart)
                         .arg(number(review.course.front().expected, m_language));
    if (review.course.size() > 1) {
        const auto lower = [](const advisor::CoursePoint &a, const advisor::CoursePoint &b) {
            return a.expected < b.expected;
        };
        // The search leaves out the start and gives the first of equal points: after a start of
        // 245, the values 240, 231, 231 name the turn of the first 231.
        const auto lowest = std::min_element(review.course.begin() + 1, review.course.end(), lower);
        course = say(ReviewText::CourseDescription)
                     .arg(number(review.course.front().expected, m_language),
                          number(review.expectedNow(), m_language),
                          QString::number(turnOf(review.course.back())),
                          number(lowest->expected, m_language), QString::number(turnOf(*lowest)));
    }
    // Without the table nothing is weighed yet: the charts say that they wait.
    const QString waiting = texts::text(texts::TextId::AdvisorComputing, m_language);
    setSpokenDescription(m_course, m_table ? course : waiting);

    // The turns: the total given up and the costliest turns.
    setSpokenName(m_turns, say(ReviewText::LossTitle));
    std::vector<int> turns;
    for (int t = 0; t < advisor::GameReview::kTurns; ++t) {
        // Turns whose loss stays below kNothing are left out, so the description does not list
        // them as costly.
        if (review.turns[t].total() >= advisor::GameReview::kNothing)
            turns.push_back(t);
    }
    const auto costlier = [&review](int a, int b) {
        return review.turns[a].total() > review.turns[b].total();
    };
    // Largest loss first, and the earlier turn first among equals: losses of 3 in turn 2, 7.5 in
    // turn 5 and 3 in turn 9 give the order 5, 2, 9.
    std::stable_sort(turns.begin(), turns.end(), costlier);
    QStringList costliest;
    for (std::size_t k = 0; k < turns.size() && k < 3; ++k)
        costliest << say(ReviewText::LossDescriptionTurn)
                         .arg(QString::number(turns[k] + 1),
                              number(review.turns[turns[k]].total(), m_language));
    // This stands when no turn reaches kNothing; the missing table comes before it, as then no
    // loss is known.
    QString loss = say(ReviewText::LossDescriptionNone);
    if (!m_table)
        loss = waiting;
    else if (!costliest.isEmpty())
        loss = say(ReviewText::LossDescription)
                   .arg(number(review.givenUp, m_language),
                        costliest.join(say(ReviewText::LossDescriptionSeparator)));
    setSpokenDescription(m_turns, loss);

    // The final scores: the player's percentile in words, or why there is none.
    setSpokenName(m_scores, distributionTitle(figures.distribution, m_language));
    // The same conditions under which percentileLine() gives a percentile. When one fails, its
    // line is kept, since it tells the reason.
    const bool ranked = figures.distribution && !figures.distribution->empty() && review.over;
    QString scores = percentileLine(figures, m_language);
    if (ranked)
        scores =
            say(ReviewText::ScoresDescription)
                .arg(QString::number(review.finalScore),
                     number(figures.distribution->percentile(review.finalScore), m_language, 1));
    setSpokenDescription(m_scores, scores);
}

void ReviewWindow::showPosition(int n)
{
    // `n` is a place among the costliest, from 0, and not the index of a decision. A place without
    // a decision is ignored.
    if (n < 0 || n >= static_cast<int>(m_review->costliest.size()))
        return;
    selectDecision(m_review->costliest[n]);
}

// Chooses a decision by way of the list: the new current row sets off rowChosen, which calls
// decisionSelected(). The charts and the buttons come in here, so the list always follows them.
void ReviewWindow::selectDecision(int decision)
{
    const QModelIndex row = m_listProxy->mapFromSource(m_listModel->index(decision, 0));
    if (!row.isValid())
        return;
    m_list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    m_list->scrollTo(row);
    // If the row was current already, the list sends no signal, and the decision has to be shown
    // from here. After a signal m_shownDecision already equals `decision`, and the work is not
    // done twice.
    if (decision != m_shownDecision)
        decisionSelected(decision);
}

// Brings the charts and the position panel in line with one decision. An index outside the record
// counts as none.
void ReviewWindow::decisionSelected(int decision)
{
    const int count = static_cast<int>(m_record.decisions().size());
    m_shownDecision = decision >= 0 && decision < count ? decision : -1;
    m_course->setSelectedDecision(m_shownDecision);
    // Turn 0 takes the shading away.
    m_turns->setSelectedTurn(m_shownDecision >= 0 ? m_record.decisions()[m_shownDecision].turn : 0);
    const QString position = m_shownDecision >= 0 ? positionText(m_shownDecision) : QString();
    m_position->setText(position);
    m_position->setVisible(!position.isEmpty());
}

int ReviewWindow::costliestOfTurn(int turn) const
{
    int found = -1;
    for (std::size_t i = 0; i < m_record.decisions().size(); ++i) {
        if (m_record.decisions()[i].turn != turn)
            continue;
        const advisor::Rating &r = m_record.ratings()[i];
        // The first decision of the turn is taken even if unrated, so that a click chooses
        // something. A later one replaces it only if it is rated and gave up more: of 0.2, 1.5 and
        // 1.5 the second is chosen.
        if (found < 0 || (r.rated && r.givenUp > m_record.ratings()[found].givenUp))
            found = static_cast<int>(i);
    }
    return found;
}

namespace {

// The width of `text` set on two lines, broken at the space that makes the
// longer line shortest.
int twoLineWidth(const QFontMetrics &metrics, const QString &text)
{
    // The whole text on one line is the starting value and the answer for a text without spaces.
    int best = metrics.horizontalAdvance(text);
    for (int at = text.indexOf(QLatin1Char(' ')); at >= 0;
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        // With letters of equal width, "aaaa bb cc" gives 5 when broken at the first space and 7
        // at the second, so the result is 5.
        const int longer = std::max(metrics.horizontalAdvance(text.left(at)),
                                    metrics.horizontalAdvance(text.mid(at + 1)));
        best = std::min(best, longer);
    }
    return best;
}

} // namespace

void ReviewWindow::fitFigureColumns()
{
    const QFontMetrics metrics(m_list->horizontalHeader()->font());
    // A sample as wide as the figures are expected to be, measured in the header's font.
    const int figure = metrics.horizontalAdvance(QStringLiteral("0000.00"));
    for (int c = DecisionListModel::ExpectedChoice; c <= DecisionListModel::SpreadBest; ++c) {
        const QString title = m_listModel->headerData(c, Qt::Horizontal).toString();
        // The 20 pixels leave room around the text: a figure of 45 and a header of 62 give a
        // column of 82.
        m_list->horizontalHeader()->resizeSection(
            c, std::max(figure, twoLineWidth(metrics, title)) + 20);
    }
}

void ReviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at each showing, so a window opened again starts on the list as well.
    m_list->setFocus(Qt::OtherFocusReason);
}

void ReviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The keyboard goes back to the window the review was opened over.
    if (parentWidget() && isActiveWindow())
        parentWidget()->window()->activateWindow();
}

// Lists the choices the player had at decision `i` and marks the one made. It returns an empty
// string while there is no advisor, which hides the panel.
QString ReviewWindow::positionText(int i)
{
    if (!m_advisor || i < 0 || i >= static_cast<int>(m_record.decisions().size()))
        return QString();
    const advisor::Decision &d = m_record.decisions()[i];
    const advisor::Rating &r = m_record.ratings()[i];
    // The choices are worked out anew from the position, the rolls left and the dice; the rating
    // supplies only which one was chosen.
    const advisor::PositionAdvice advice =
        advisor::adviseOn(*m_advisor, d.position, d.rollsLeft, d.dice);
    // An unrated decision has no choice to compare with, so then no row is marked as the player's.
    const auto isChosen = [&](const advisor::Choice &c) {
        return r.rated && c.kind == r.chosen.kind && c.keep == r.chosen.keep &&
               c.category == r.chosen.category;
    };

    // As the advisor window words them: the choice, a dash, the expected
    // final score; holding all five is entering now and is left out.
    constexpr int kRows = 6;
    QStringList lines;
    lines << texts::reviewText(ReviewText::PositionTitle, m_language)
                 .arg(QString::number(d.turn), QString::number(rollOf(d)), diceText(d.dice));
    int rows = 0;
    bool chosenShown = false;
    const advisor::Choice *chosen = nullptr;
    // The loop goes on after the sixth row, because the player's own choice may come later and is
    // still to be found.
    for (const advisor::Choice &c : advice.choices) {
        const bool mine = isChosen(c);
        if (mine)
            chosen = &c;
        // Holding all five is listed after all if that is what the player did.
        if (advisor::holdsAllFive(c) && !mine)
            continue;
        if (rows == kRows)
            continue;
        ++rows;
        chosenShown = chosenShown || mine;
        // A choice's value counts the points still to come; with those on the sheet it is the
        // final score: 120 and 85.5 give 205.5.
        QString row =
            QStringLiteral("%1 \u2014 %2")
                .arg(describeChoice(c, m_language), number(d.sheetPoints + c.value, m_language));
        if (mine)
            row += QLatin1Char(' ') + texts::reviewText(ReviewText::PositionYours, m_language);
        lines << row;
    }
    // A choice in ninth place appears under the six rows, after an ellipsis that stands for the
    // ones between.
    if (chosen && !chosenShown) {
        lines << QStringLiteral("\u2026");
        lines << QStringLiteral("%1 \u2014 %2 %3")
                     .arg(describeChoice(*chosen, m_language),
                          number(d.sheetPoints + chosen->value, m_language),
                          texts::reviewText(ReviewText::PositionYours, m_language));
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReviewWindow::imageTitle(const QDate &date) const
{
    return texts::reviewText(ReviewText::ImageTitle, m_language)
        .arg(localeOf(m_language).toString(date, QLocale::LongFormat));
}

int ReviewWindow::imageTitleHeight() const
{
    // The 12 pixels are the margin above the title, which image() uses again: letters 19 pixels
    // high give a band of 31.
    return QFontMetrics(m_headline->font()).height() + 12;
}

// Paints the sheet at its present size under a band with the dated title. The sheet is rendered
// whole, including what is scrolled out of view, with the present choice marked.
QImage ReviewWindow::image(qreal ratio) const
{
    const int band = imageTitleHeight();
    // The size is in device pixels: a sheet of 1000 by 700 under a band of 31 gives 2000 by 1462
    // at ratio 2. With the ratio set on the image, the painter below works in the sheet's logical
    // pixels.
    QImage image((m_sheet->size() + QSize(0, band)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new image has undefined contents, and the render below leaves out the sheet's own
    // background, so the colour has to come from here.
    image.fill(m_sheet->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(m_headline->font());
    painter.setPen(m_sheet->palette().color(QPalette::WindowText));
    painter.drawText(QRect(12, 12, m_sheet->width() - 24, band - 12),
                     Qt::AlignLeft | Qt::AlignVCenter, imageTitle(QDate::currentDate()));
    // Moves the origin below the title, so that the sheet does not cover it.
    painter.translate(0, band);
    m_sheet->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

QString ReviewWindow::summaryText() const
{
    const ReviewFigures figures{*m_review, m_record.decisions(), m_record.ratings(),
                                m_record.complete(), m_distribution.get()};
    // The namespace is needed: inside the class the plain name means this method.
    return review::summaryText(figures, m_language);
}

namespace {

// Writes the bytes as they are and returns whether that worked. `error` may be null; otherwise it
// is set on success too, to a value that has not failed.
bool writeBytes(const QString &path, const QByteArray &bytes, files::FileError *error)
{
    // The length is passed along, since a PNG holds zero bytes that would end a plain C string.
    const files::FileError failure =
        files::writeFile(QFile::encodeName(path).toStdString(),
                         std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (error)
        *error = failure;
    return !failure.failed();
}

// The file at `path` could not be written, for the reason `error`.
void tellWriteFailed(QWidget *parent, const QString &path, const files::FileError &error,
                     Language language)
{
    QMessageBox box(
        QMessageBox::Warning, parent->windowTitle(),
        texts::reviewText(ReviewText::SaveFailed, language).arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, parent);
    // As plain text, a path with signs such as < is shown as it is and not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(texts::fileErrorText(error, language));
    box.exec();
}

} // namespace

// Saves without a word to the player, as saveText() and saveCsv() do; exportImage() adds the
// message on failure.
bool ReviewWindow::saveImage(const QString &path, files::FileError *error) const
{
    // Encoded in memory first, so that the file gets the whole image or
    // nothing.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image(2).save(&buffer, "PNG")) {
        // A failed encoding is reported as a write error, and the file at `path` is not touched.
        if (error)
            *error = {files::FileError::Step::Write, EIO};
        return false;
    }
    return writeBytes(path, png, error);
}

bool ReviewWindow::saveText(const QString &path, files::FileError *error) const
{
    return writeBytes(path, summaryText().toUtf8(), error);
}

bool ReviewWindow::saveCsv(const QString &path, files::FileError *error) const
{
    // No language is passed here, unlike in the text summary.
    const std::string csv = advisor::decisionsCsv(m_record.decisions(), m_record.ratings());
    return writeBytes(path, QByteArray::fromStdString(csv), error);
}

bool ReviewWindow::exportImage(const QString &path)
{
    files::FileError error;
    if (saveImage(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

bool ReviewWindow::exportText(const QString &path)
{
    files::FileError error;
    if (saveText(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

bool ReviewWindow::exportCsv(const QString &path)
{
    files::FileError error;
    if (saveCsv(path, &error))
        return true;
    tellWriteFailed(this, path, error, m_language);
    return false;
}

// Adds the suffix only to a name without one: "game" and "game." both become "game.png", while
// "game.txt" stays as it is. The part after the last dot counts as a suffix, so "game.v2" stays
// too.
QString withSuffix(const QString &path, const QString &suffix)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

namespace {

// The file to save to, asked of the player: a name typed without a suffix
// gets `suffix`. Empty when the player cancels.
QString askSavePath(QWidget *parent, ReviewText caption, ReviewText filter, const QString &suffix,
                    Language language)
{
    // The button's text serves as the dialog's title, without the & that marks its shortcut key.
    QFileDialog dialog(parent, texts::reviewText(caption, language).remove(QLatin1Char('&')),
                       QDir::home().filePath(QStringLiteral("kwintessa-review.") + suffix),
                       texts::reviewText(filter, language));
    dialog.setObjectName(QStringLiteral("ReviewSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The suffix is checked again on the path that came back, so the caller does not depend on the
    // dialog having added it.
    return withSuffix(dialog.selectedFiles().constFirst(), suffix);
}

} // namespace

void ReviewWindow::saveImageAs()
{
    const QString path = askSavePath(this, ReviewText::SaveImage, ReviewText::ImageFilter,
                                     QStringLiteral("png"), m_language);
    // An empty path means that the player cancelled. The result of the export is not needed, as a
    // failure has already been shown.
    if (!path.isEmpty())
        exportImage(path);
}

void ReviewWindow::saveTextAs()
{
    const QString path = askSavePath(this, ReviewText::SaveText, ReviewText::TextFilter,
                                     QStringLiteral("txt"), m_language);
    if (!path.isEmpty())
        exportText(path);
}

void ReviewWindow::saveCsvAs()
{
    const QString path = askSavePath(this, ReviewText::SaveCsv, ReviewText::CsvFilter,
                                     QStringLiteral("csv"), m_language);
    if (!path.isEmpty())
        exportCsv(path);
}

} // namespace kwintessa::review
