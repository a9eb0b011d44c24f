#include "advisorwindow.h"

#include "accessiblename.h"
#include "advisorterms.h"
#include "positionadvice.h"
#include "textlabel.h"
#include "texts.h"
#include "windowfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kwintessa {

using advisor::Choice;
using review::categoryName;
using review::describeChoice;
using review::number;
using texts::TextId;

AdvisorWindow::AdvisorWindow(advisor::AdviceEngine &engine, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_engine(engine)
{
    build();
}

AdvisorWindow::AdvisorWindow(advisor::AdviceEngine &engine, advisor::GameRecord &record,
                             QWidget *parent)
    : QWidget(parent, Qt::Tool), m_engine(engine), m_record(&record)
{
    build();
}

void AdvisorWindow::build()
{
    setObjectName(QStringLiteral("AdvisorWindow"));
    const QFont font = windowFont();
    setFont(font);
    setMinimumWidth(280);

    m_status = makeTextLabel(this, QStringLiteral("AdvisorStatus"));
    QFont bold = font;
    bold.setBold(true);
    m_status->setFont(bold);
    m_choices = makeTextLabel(this, QStringLiteral("AdvisorChoices"));
    m_loss = makeTextLabel(this, QStringLiteral("AdvisorLoss"));
    m_review = new QPushButton(this);
    m_review->setObjectName(QStringLiteral("ReviewButton"));
    m_review->setAutoDefault(false);
    connect(m_review, &QPushButton::clicked, this, &AdvisorWindow::reviewRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(m_status);
    layout->addWidget(m_choices);
    layout->addWidget(m_loss);
    layout->addStretch(1);
    layout->addWidget(m_review, 0, Qt::AlignRight);
    // A screen reader reads the choices with the heading above them, as the
    // one name of the choices (a label relation would have it say the
    // heading twice). They take the keyboard whenever the window is brought
    // up (F6), so that a reader reads them; Escape puts the window away and
    // gives the keyboard back to the game.
    m_choices->setFocusPolicy(Qt::StrongFocus);

    setLanguage(Language::English);
}

AdvisorWindow::~AdvisorWindow()
{
    m_engine.unsubscribe(m_subscription);
}

void AdvisorWindow::requestTable()
{
    if (m_asked)
        return;
    m_asked = true;
    // The engine may tell from its own thread: the table is taken on this one.
    m_subscription = m_engine.subscribe([this] {
        QMetaObject::invokeMethod(this, &AdvisorWindow::adoptTable, Qt::QueuedConnection);
    });
    m_engine.requestTable();
    adoptTable();
    refresh();
}

void AdvisorWindow::adoptTable()
{
    if (m_table)
        return;
    m_table = m_engine.table();
    if (!m_table)
        return;
    m_advisor = std::make_unique<advisor::Advisor>(*m_table);
    // refresh() rates the decisions made before the table came.
    refresh();
}

void AdvisorWindow::setLanguage(Language language)
{
    if (!isKnownLanguage(language))
        return;
    m_language = language;
    setWindowTitle(textOf(TextId::AdvisorCaption));
    m_review->setText(textOf(TextId::AdvisorReview));
    refresh();
}

QString AdvisorWindow::textOf(texts::TextId id) const
{
    return texts::text(id, m_language);
}

void AdvisorWindow::observe(const Game &game)
{
    if (m_record == &m_ownRecord)
        m_ownRecord.observe(game);
    const GameFields &f = game.fields();
    m_seen = true;
    m_turncounter = f.turncounter;
    m_rollcounter = f.rollcounter;
    m_rolling = game.rollState() == RollState::Turning || game.anyDieMoving();
    m_sheetPoints = f.finalscore - f.topbonus;
    m_position = advisor::positionOf(game);
    const DiceValues dice = game.diceValues();
    std::copy(dice.begin(), dice.end(), m_dice.begin());
    refresh();
}

double AdvisorWindow::pointsGivenUp() const
{
    // The holds and the entries, as the review counts them.
    return m_record->pointsGivenUp();
}

void AdvisorWindow::setHoldAdvice(unsigned mask)
{
    if (mask == m_holdMask)
        return;
    m_holdMask = mask;
    emit holdAdviceChanged(mask);
}

void AdvisorWindow::refresh()
{
    if (!m_advisor) {
        m_status->setText(textOf(TextId::AdvisorComputing));
        m_choices->clear();
        setSpokenName(m_choices, m_status->text());
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }
    // The decisions made since the last look, or before the table came.
    m_record->rate(*m_advisor);
    if (!m_seen) {
        m_status->setText(textOf(TextId::AdvisorReady));
        m_choices->clear();
        setSpokenName(m_choices, m_status->text());
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }

    const QString row = QStringLiteral("%1 \u2014 %2");
    const auto figure = [this](double value) { return number(m_sheetPoints + value, m_language); };
    QStringList lines;
    unsigned mask = 0;
    if (isGameOver(m_turncounter)) {
        m_status->setText(textOf(TextId::AdvisorGameOver));
    } else if (m_rolling) {
        m_status->setText(textOf(TextId::AdvisorRolling));
    } else if (m_rollcounter == 0) {
        const double expected = m_advisor->turnValue(m_position);
        m_status->setText(textOf(TextId::AdvisorTurnStart).arg(figure(expected)));
    } else if (m_rollcounter < 3) {
        const advisor::PositionAdvice advice =
            advisor::adviseOn(*m_advisor, m_position, 3 - m_rollcounter, m_dice);
        for (std::size_t i = 0; i < advice.holds.size() && i < 3; ++i)
            lines << row.arg(describeChoice(advice.holds[i], m_language),
                             figure(advice.holds[i].value));
        mask = advice.holdMarks;
        m_status->setText(
            textOf(advice.enterBest ? TextId::AdvisorEnterBest : TextId::AdvisorHoldBest));
        if (advice.bestEntry) {
            lines << textOf(TextId::AdvisorBestEntry)
                         .arg(categoryName(advice.bestEntry->category, m_language),
                              figure(advice.bestEntry->value));
        }
    } else {
        m_status->setText(textOf(TextId::AdvisorCategories));
        for (const Choice &c : advisor::adviseOn(*m_advisor, m_position, 0, m_dice).choices)
            lines << row.arg(categoryName(c.category, m_language), figure(c.value));
    }
    m_choices->setText(lines.join(QLatin1Char('\n')));
    // Heard as one: the heading, then the choices with their expected scores.
    setSpokenName(m_choices, lines.isEmpty() ? m_status->text()
                                             : m_status->text() + QLatin1Char(' ') +
                                                   lines.join(QLatin1String("; ")));
    setHoldAdvice(mask);

    QStringList loss;
    if (m_turncounter >= 1) {
        // The entry that brought the turn counter to its value, if the
        // record saw it.
        const int index = m_record->lastEntry();
        const bool known = index >= 0 && m_record->decisions()[index].turn == m_turncounter;
        const advisor::Rating last = known ? m_record->ratings()[index] : advisor::Rating{};
        if (!last.rated)
            loss << textOf(TextId::AdvisorUnrated);
        else if (last.givenUp < 0.005)
            loss << textOf(TextId::AdvisorBestChoice);
        else
            loss << textOf(TextId::AdvisorGaveUp)
                        .arg(number(last.givenUp, m_language),
                             describeChoice(last.best, m_language));
    }
    loss << textOf(TextId::AdvisorTotal).arg(number(pointsGivenUp(), m_language));
    m_loss->setText(loss.join(QLatin1Char('\n')));
}

void AdvisorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && parentWidget()) {
        hide();
        parentWidget()->window()->activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AdvisorWindow::showEvent(QShowEvent *event)
{
    // The player asks for advice: the table is read now, not before.
    requestTable();
    if (!focusWidget())
        m_choices->setFocus(Qt::OtherFocusReason);
    // The first time, beside the main window.
    if (!m_placed && parentWidget()) {
        const QRect main = parentWidget()->window()->frameGeometry();
        move(main.right() + 8, main.top());
        m_placed = true;
    }
    QWidget::showEvent(event);
}

} // namespace kwintessa
