#include "advisorwindow.h"

#include "lowpriority.h"
#include "textlabel.h"
#include "texts.h"
#include "windowfont.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kwintessa {

using advisor::Choice;
using texts::TextId;

namespace {

QString categoryCaption(int category, Language language)
{
    const std::optional<Category> c = categoryOfId(category);
    return c ? texts::text(texts::categoryCaption(*c), language) : QString();
}

} // namespace

AdvisorWindow::AdvisorWindow(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    build();
}

AdvisorWindow::AdvisorWindow(advisor::GameRecord &record, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_record(&record)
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
    // A screen reader reads the choices with the heading above them.
    m_status->setBuddy(m_choices);

    setLanguage(Language::English);
}

AdvisorWindow::~AdvisorWindow()
{
    // A computation still running stops at its next state.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void AdvisorWindow::startComputing()
{
    if (m_started)
        return;
    m_started = true;
    // One thread of the lowest priority (lowpriority.h): it takes only the
    // time other threads leave, so the dice keep their rhythm. The window
    // prints two decimals, which the table's single precision keeps.
    m_worker = std::thread([this] {
        lowerToBackgroundPriority();
        advisor::ValueTable::Options options;
        options.threads = 1;
        options.storage = advisor::ValueTable::Storage::Single;
        options.cancel = &m_cancel;
        auto table = std::make_shared<const advisor::ValueTable>(advisor::Rules::Ours, options);
        if (!table->complete())
            return;
        const auto deliver = [this, table] { tableReady(table); };
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
    });
    refresh();
}

void AdvisorWindow::tableReady(std::shared_ptr<const advisor::ValueTable> table)
{
#if defined(__GLIBC__)
    // The double values the table was made from and the solver's scratch are
    // freed: give their pages back rather than keep them. Done here, as the
    // trim locks every heap of the process, the game's own included, and a
    // thread of the lowest priority holding such a lock could keep the game
    // waiting.
    malloc_trim(0);
#endif
    m_table = std::move(table);
    m_advisor = std::make_unique<advisor::Advisor>(*m_table);
    // refresh() rates the decisions made while the table was computed.
    refresh();
    emit tableArrived();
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

QString AdvisorWindow::number(double value) const
{
    return localeOf(m_language).toString(value, 'f', 2);
}

QString AdvisorWindow::describe(const Choice &choice) const
{
    if (choice.kind == Choice::Enter)
        return textOf(TextId::AdvisorEnter).arg(categoryCaption(choice.category, m_language));
    const std::vector<int> dice = advisor::DiceSets::instance().dice(choice.keep);
    if (dice.empty())
        return textOf(TextId::AdvisorRollAll);
    QStringList faces;
    for (int d : dice)
        faces << QString::number(d);
    return textOf(TextId::AdvisorHold).arg(faces.join(QLatin1Char(' ')));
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
    // The entries' share: the window has always counted entries only.
    return m_record->pointsGivenUp(advisor::Decision::Enter);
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
        m_choices->setAccessibleName(QString());
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }
    // The decisions made since the last look, or before the table came.
    m_record->rate(*m_advisor);
    if (!m_seen) {
        m_status->setText(textOf(TextId::AdvisorReady));
        m_choices->clear();
        m_choices->setAccessibleName(QString());
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }

    const QString row = QStringLiteral("%1 \u2014 %2");
    QStringList lines;
    unsigned mask = 0;
    if (isGameOver(m_turncounter)) {
        m_status->setText(textOf(TextId::AdvisorGameOver));
    } else if (m_rolling) {
        m_status->setText(textOf(TextId::AdvisorRolling));
    } else if (m_rollcounter == 0) {
        const double expected = m_sheetPoints + m_advisor->turnValue(m_position);
        m_status->setText(textOf(TextId::AdvisorTurnStart).arg(number(expected)));
    } else if (m_rollcounter < 3) {
        const std::vector<Choice> choices =
            m_advisor->choices(m_position, 3 - m_rollcounter, m_dice);
        const auto &sets = advisor::DiceSets::instance();
        const Choice *bestEntry = nullptr;
        int holds = 0;
        for (const Choice &c : choices) {
            if (c.kind == Choice::Enter) {
                bestEntry = bestEntry ? bestEntry : &c;
            } else if (sets.size(c.keep) < 5 && holds < 3) {
                // Holding all five is entering now, shown below.
                lines << row.arg(describe(c), number(m_sheetPoints + c.value));
                ++holds;
            }
        }
        if (!choices.empty() && choices.front().kind == Choice::Hold &&
            sets.size(choices.front().keep) < 5)
            mask = advisor::Advisor::holdMask(choices.front().keep, m_dice);
        const bool enterBest = choices.empty() || choices.front().kind == Choice::Enter ||
                               sets.size(choices.front().keep) == 5;
        m_status->setText(textOf(enterBest ? TextId::AdvisorEnterBest : TextId::AdvisorHoldBest));
        if (bestEntry) {
            lines << textOf(TextId::AdvisorBestEntry)
                         .arg(categoryCaption(bestEntry->category, m_language),
                              number(m_sheetPoints + bestEntry->value));
        }
    } else {
        m_status->setText(textOf(TextId::AdvisorCategories));
        for (const Choice &c : m_advisor->choices(m_position, 0, m_dice))
            lines << row.arg(categoryCaption(c.category, m_language),
                             number(m_sheetPoints + c.value));
    }
    m_choices->setText(lines.join(QLatin1Char('\n')));
    // Heard as one: the heading, then the choices with their expected scores.
    m_choices->setAccessibleName(lines.isEmpty() ? QString()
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
            loss << textOf(TextId::AdvisorGaveUp).arg(number(last.givenUp), describe(last.best));
    }
    loss << textOf(TextId::AdvisorTotal).arg(number(pointsGivenUp()));
    m_loss->setText(loss.join(QLatin1Char('\n')));
}

void AdvisorWindow::showEvent(QShowEvent *event)
{
    // The player asks for advice: the table is computed now, not before.
    startComputing();
    // The first time, beside the main window.
    if (!m_placed && parentWidget()) {
        const QRect main = parentWidget()->window()->frameGeometry();
        move(main.right() + 8, main.top());
        m_placed = true;
    }
    QWidget::showEvent(event);
}

} // namespace kwintessa
