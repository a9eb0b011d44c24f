#include "halloffame.h"

#include "halloffamedialogs.h"
#include "highscorefile.h"

namespace kwintessa {

namespace {

// The working copy's places as members, so that place k is one index away.
constexpr QString HallOfFameFields::*kNames[HallOfFame::kPlaces] = {
    &HallOfFameFields::name1, &HallOfFameFields::name2, &HallOfFameFields::name3,
    &HallOfFameFields::name4, &HallOfFameFields::name5};
constexpr std::int32_t HallOfFameFields::*kScores[HallOfFame::kPlaces] = {
    &HallOfFameFields::score1, &HallOfFameFields::score2, &HallOfFameFields::score3,
    &HallOfFameFields::score4, &HallOfFameFields::score5};

} // namespace

const QString HallOfFame::kFileName = QStringLiteral("highscore.txt");

const QStringList &HallOfFame::defaultTable()
{
    static const QStringList table = {
        QStringLiteral("Fizzbang"), QStringLiteral("1"),       QStringLiteral("=\u00A4=KO=\u00A4="),
        QStringLiteral("1"),        QStringLiteral("Grumpus"), QStringLiteral("1"),
        QStringLiteral("Comet"),    QStringLiteral("1"),       QStringLiteral("Tofu :)"),
        QStringLiteral("1"),
    };
    return table;
}

HallOfFame::HallOfFame(HallOfFameDialogs *dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs)
{
    // What the labels hold before any file has been read.
    for (int n = 1; n <= kShownTexts; ++n)
        m_shown[n - 1] = n % 2 ? QStringLiteral("WWWWWWWWWWW") : QStringLiteral("0");
}

QString HallOfFame::name(int place) const
{
    return m_f.*kNames[place - 1];
}

std::int32_t HallOfFame::score(int place) const
{
    return m_f.*kScores[place - 1];
}

QString &HallOfFame::nameField(int place)
{
    return m_f.*kNames[place - 1];
}

std::int32_t &HallOfFame::scoreField(int place)
{
    return m_f.*kScores[place - 1];
}

QString HallOfFame::line(int n) const
{
    return n >= 1 && n <= m_lines.size() ? m_lines.at(n - 1) : QString();
}

QString HallOfFame::shownText(int n) const
{
    return n >= 1 && n <= kShownTexts ? m_shown[n - 1] : QString();
}

void HallOfFame::locate(const QString &folder)
{
    m_f.exefolder = folder.endsWith(u'/') ? folder : folder + u'/';
}

void HallOfFame::create(const QString &folder)
{
    m_f.scoresaved = false;
    locate(folder);
    loadStep();
}

void HallOfFame::setShownFromLines()
{
    for (int n = 1; n <= kShownTexts; ++n)
        m_shown[n - 1] = line(n);
    emit shownTableChanged();
}

void HallOfFame::setPanelVisible(bool visible)
{
    if (m_panelVisible == visible)
        return;
    m_panelVisible = visible;
    emit panelVisibleChanged(visible);
}

void HallOfFame::loadStep()
{
    QStringList lines;
    if (!HighScoreFile::read(filePath(), &lines)) {
        m_dialogs->fileMissing();
        reset();
        return;
    }
    m_lines = lines;
    setShownFromLines();
}

void HallOfFame::hidePanel()
{
    setPanelVisible(false);
}

bool HallOfFame::findhighscore(const QString &finalScoreText, const QString &nameFieldText)
{
    // Converted in this order; a text that is no integer stops everything
    // after it, the scores already converted stay.
    for (int place = 1; place <= kPlaces; ++place) {
        const QString &text = m_shown[2 * place - 1];
        if (!HighScoreFile::toScore(text, &scoreField(place))) {
            m_dialogs->notAnInteger(text);
            return false;
        }
    }
    for (int place = 1; place <= kPlaces; ++place)
        nameField(place) = m_shown[2 * place - 2];
    if (!HighScoreFile::toScore(finalScoreText, &m_f.playerscore)) {
        m_dialogs->notAnInteger(finalScoreText);
        return false;
    }

    // Five tests from the bottom place up; a score passes every place below
    // it that is strictly lower, so a tie stays under the entry already there.
    // The table is never sorted: only these comparisons decide.
    const std::int32_t p = m_f.playerscore;
    m_f.rank = 0;
    if (p > m_f.score5 && p <= m_f.score4)
        m_f.rank = 5;
    if (p > m_f.score5 && p > m_f.score4 && p <= m_f.score3)
        m_f.rank = 4;
    if (p > m_f.score5 && p > m_f.score4 && p > m_f.score3 && p <= m_f.score2)
        m_f.rank = 3;
    if (p > m_f.score5 && p > m_f.score4 && p > m_f.score3 && p > m_f.score2 && p <= m_f.score1)
        m_f.rank = 2;
    if (p > m_f.score5 && p > m_f.score4 && p > m_f.score3 && p > m_f.score2 && p > m_f.score1)
        m_f.rank = 1;

    if (m_f.rank >= 1 && m_f.rank <= kPlaces) {
        // The new entry takes its place; each displaced entry moves down one
        // place in turn, and the old place 5 drops out.
        m_f.swapname1 = nameField(m_f.rank);
        m_f.swapscore1 = scoreField(m_f.rank);
        nameField(m_f.rank) = nameFieldText;
        scoreField(m_f.rank) = m_f.playerscore;
        for (int place = m_f.rank + 1; place <= kPlaces; ++place) {
            m_f.swapname2 = nameField(place);
            m_f.swapscore2 = scoreField(place);
            nameField(place) = m_f.swapname1;
            scoreField(place) = m_f.swapscore1;
            m_f.swapname1 = m_f.swapname2;
            m_f.swapscore1 = m_f.swapscore2;
        }
    }

    if (!m_f.scoresaved && m_f.rank > 0)
        setPanelVisible(true);
    return true;
}

void HallOfFame::record(const QString &nameFieldText)
{
    if (m_f.rank >= 1 && m_f.rank <= kPlaces)
        nameField(m_f.rank) = nameFieldText;
    for (int place = 1; place <= kPlaces; ++place) {
        m_shown[2 * place - 2] = nameField(place);
        m_shown[2 * place - 1] = QString::number(scoreField(place));
    }
    emit shownTableChanged();
    m_f.scoresaved = true;
    setPanelVisible(false);

    m_lines = QStringList(m_shown.begin(), m_shown.end());
    if (!HighScoreFile::write(filePath(), m_lines)) {
        m_dialogs->saveFailed();
        m_dialogs->print();
    }
}

void HallOfFame::reset()
{
    if (!m_dialogs->confirmReset())
        return;
    m_lines = defaultTable();
    if (!HighScoreFile::write(filePath(), m_lines)) {
        m_dialogs->cannotCreate(filePath());
        return;
    }
    setShownFromLines();
}

QStringList HallOfFame::printLines(const QString &title) const
{
    QStringList lines{title, QStringLiteral(" ")};
    for (int place = 1; place <= kPlaces; ++place)
        lines.append(line(2 * place - 1) + u' ' + line(2 * place));
    lines.append(QStringLiteral(" "));
    return lines;
}

} // namespace kwintessa
