#include "advisorwindow.h"

#include "lowpriority.h"
#include "texts.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kwintessa {

using advisor::Choice;

namespace {

// Where the catalogue keeps each category's caption: the score sheet's
// caption labels, as the language switch writes them.
QString categoryCaption(int category, Language language)
{
    static const char *const labels[] = {"ace",  "two",           "three",        "four",
                                         "five", "six",           "brelan",       "carre",
                                         "full", "smallstraight", "largestraight"};
    if (category >= 1 && category <= 11) {
        const texts::SwitchEntry *entry = texts::findSwitchEntry(
            QString::fromLatin1(labels[category - 1]), texts::Property::Caption);
        return entry ? entry->text(language) : QString();
    }
    if (category == Quintak)
        return texts::text(u"Form1.quintak", language);
    if (category == Chance)
        return texts::text(u"Form1.chance", language);
    return QString();
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

AdvisorWindow::AdvisorWindow(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AdvisorWindow"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    setMinimumWidth(280);

    m_status = makeLabel(this, "AdvisorStatus");
    QFont bold = font;
    bold.setBold(true);
    m_status->setFont(bold);
    m_choices = makeLabel(this, "AdvisorChoices");
    m_loss = makeLabel(this, "AdvisorLoss");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(m_status);
    layout->addWidget(m_choices);
    layout->addWidget(m_loss);
    layout->addStretch(1);

    setLanguage(English);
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
        QMetaObject::invokeMethod(
            this, [this, table] { tableReady(table); }, Qt::QueuedConnection);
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
    // The entries made while the table was computed.
    for (Rating &rating : m_ratings) {
        if (rating.recorded && !rating.rated)
            rate(rating);
    }
    refresh();
}

void AdvisorWindow::setLanguage(Language language)
{
    if (!isKnownLanguage(language))
        return;
    m_language = language;
    setWindowTitle(textOf("Advisor.caption"));
    refresh();
}

QString AdvisorWindow::textOf(const char *key) const
{
    return texts::text(QString::fromLatin1(key), m_language);
}

QString AdvisorWindow::number(double value) const
{
    const QLocale locale(m_language == French ? QLocale::French : QLocale::English);
    return locale.toString(value, 'f', 2);
}

QString AdvisorWindow::describe(const Choice &choice) const
{
    if (choice.kind == Choice::Enter)
        return textOf("Advisor.enter").arg(categoryCaption(choice.category, m_language));
    const std::vector<int> dice = advisor::DiceSets::instance().dice(choice.keep);
    if (dice.empty())
        return textOf("Advisor.rollAll");
    QStringList faces;
    for (int d : dice)
        faces << QString::number(d);
    return textOf("Advisor.hold").arg(faces.join(QLatin1Char(' ')));
}

void AdvisorWindow::observe(const Game &game)
{
    const GameFields &f = game.fields();
    advisor::Position position;
    position.open = 0;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (game.category(c).open)
            position.open |= advisor::categoryBit(c);
    }
    position.upper = f.topsum;
    position.bonus50 = f.quintakscored && !game.category(Quintak).open;

    const bool firstLook = !m_seen;
    const int before = m_turncounter;
    m_seen = true;
    m_turncounter = f.turncounter;
    m_rollcounter = f.rollcounter;
    m_rolling = game.rollState() == RollState::Turning || game.anyDieMoving();
    m_sheetPoints = f.finalscore - f.topbonus;
    m_position = position;
    const DiceValues dice = game.diceValues();
    std::copy(dice.begin(), dice.end(), m_dice.begin());

    if (!firstLook && f.turncounter == before + 1) {
        recordEntry(game);
    } else if (f.turncounter > before) {
        for (int n = before + 1; n <= f.turncounter && n < static_cast<int>(m_ratings.size()); ++n)
            m_ratings[n] = Rating{};
    }
    refresh();
}

void AdvisorWindow::recordEntry(const Game &game)
{
    const GameFields &f = game.fields();
    Rating &rating = m_ratings[f.turncounter];
    rating = Rating{};
    // Only right after the entry do the dice still show what was entered.
    if (f.rollcounter != 0 || m_rolling || !isValidCategory(f.scoretype))
        return;
    const int category = f.scoretype;
    rating.before = m_position;
    rating.before.open |= advisor::categoryBit(category);
    if (isUpperCategory(category))
        rating.before.upper -= game.category(category).score;
    if (category == Quintak)
        rating.before.bonus50 = false;
    rating.rollsLeft = 3 - f.undorollcounter;
    rating.dice = m_dice;
    rating.category = category;
    rating.recorded = true;
    if (m_advisor)
        rate(rating);
}

void AdvisorWindow::rate(Rating &rating)
{
    const int category = rating.category;
    const std::vector<Choice> choices =
        m_advisor->choices(rating.before, rating.rollsLeft, rating.dice);
    const auto chosen = std::find_if(choices.begin(), choices.end(), [category](const Choice &c) {
        return c.kind == Choice::Enter && c.category == category;
    });
    if (choices.empty() || chosen == choices.end())
        return;
    rating.rated = true;
    rating.givenUp = std::max(0.0, choices.front().value - chosen->value);
    rating.best = choices.front();
}

double AdvisorWindow::pointsGivenUp() const
{
    double total = 0;
    for (int n = 1; n <= m_turncounter && n < static_cast<int>(m_ratings.size()); ++n)
        total += m_ratings[n].rated ? m_ratings[n].givenUp : 0;
    return total;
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
        m_status->setText(textOf("Advisor.computing"));
        m_choices->clear();
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }
    if (!m_seen) {
        m_status->setText(textOf("Advisor.ready"));
        m_choices->clear();
        m_loss->clear();
        setHoldAdvice(0);
        return;
    }

    const QString row = QStringLiteral("%1 \u2014 %2");
    QStringList lines;
    unsigned mask = 0;
    if (m_turncounter >= kCategoryCount) {
        m_status->setText(textOf("Advisor.gameOver"));
    } else if (m_rolling) {
        m_status->setText(textOf("Advisor.rolling"));
    } else if (m_rollcounter == 0) {
        const double expected = m_sheetPoints + m_advisor->turnValue(m_position);
        m_status->setText(textOf("Advisor.turnStart").arg(number(expected)));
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
        m_status->setText(textOf(enterBest ? "Advisor.enterBest" : "Advisor.holdBest"));
        if (bestEntry) {
            lines << textOf("Advisor.bestEntry")
                         .arg(categoryCaption(bestEntry->category, m_language),
                              number(m_sheetPoints + bestEntry->value));
        }
    } else {
        m_status->setText(textOf("Advisor.categories"));
        for (const Choice &c : m_advisor->choices(m_position, 0, m_dice))
            lines << row.arg(categoryCaption(c.category, m_language),
                             number(m_sheetPoints + c.value));
    }
    m_choices->setText(lines.join(QLatin1Char('\n')));
    setHoldAdvice(mask);

    QStringList loss;
    if (m_turncounter >= 1 && m_turncounter < static_cast<int>(m_ratings.size())) {
        const Rating &last = m_ratings[m_turncounter];
        if (!last.rated)
            loss << textOf("Advisor.unrated");
        else if (last.givenUp < 0.005)
            loss << textOf("Advisor.bestChoice");
        else
            loss << textOf("Advisor.gaveUp").arg(number(last.givenUp), describe(last.best));
    }
    loss << textOf("Advisor.total").arg(number(pointsGivenUp()));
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
