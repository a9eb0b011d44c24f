/*
 * Carries a five-place score table between a text file, a line buffer, ten shown texts and a
 * working copy. Loading fills the buffer and then the shown texts; the rank search parses those
 * texts into the working copy and inserts the new score there. Recording puts the final name in at
 * the rank found, so it relies on a search having run before it. Just before writing, it compares
 * the file with the table that search started from, and ranks the entry afresh if they differ.
 * Locks are held in inner blocks that close before a dialog can open.
 */
#include "halloffame.h"

#include "filewriter.h"
#include "halloffamedialogs.h"
#include "highscorefile.h"

#include <QFile>

#include <algorithm>

namespace kwintessa {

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

// The index is not checked here: place must be 1..5, unlike line() and shownText(), which return
// an empty text outside their range.
QString HallOfFame::name(int place) const
{
    return m_f.places[place - 1].name;
}

std::int32_t HallOfFame::score(int place) const
{
    return m_f.places[place - 1].score;
}

int HallOfFame::rankOf(const HallOfFameTable &table, std::int32_t score)
{
    int rank = 0;
    // With scores 300, 250, 200, 150, 100, a score of 200 passes places 5 and 4, stops at the
    // equal place 3, and returns 4.
    for (int place = kPlaces; place >= 1 && score > table[place - 1].score; --place)
        rank = place;
    return rank;
}

void HallOfFame::insertAt(HallOfFameTable &table, int place, const HallOfFameEntry &entry)
{
    // The ranges overlap and shift towards the end, so the move must run backwards. For place 4
    // only index 3 moves to index 4; for place 5 nothing moves and the last entry is overwritten.
    // Place 0 would point before the array, so callers test the rank first.
    std::move_backward(table.begin() + place - 1, table.end() - 1, table.end());
    table[place - 1] = entry;
}

QString HallOfFame::line(int n) const
{
    return n >= 1 && n <= m_lines.size() ? m_lines.at(n - 1) : QString();
}

QString HallOfFame::shownText(int n) const
{
    return n >= 1 && n <= kShownTexts ? m_shown[n - 1] : QString();
}

std::optional<std::int32_t> HallOfFame::bestShownScore() const
{
    std::optional<std::int32_t> best;
    for (int place = 1; place <= kPlaces; ++place) {
        bool ok = false;
        const std::int32_t score = shownText(2 * place).trimmed().toInt(&ok);
        // All places are searched because the first need not hold the highest score; a text that
        // is no number is skipped.
        if (ok && (!best || score > *best))
            best = score;
    }
    return best;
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
    // A file with fewer than ten lines leaves the remaining texts empty; lines after the tenth
    // stay in the buffer but are not shown.
    for (int n = 1; n <= kShownTexts; ++n)
        m_shown[n - 1] = line(n);
    emit shownTableChanged();
}

void HallOfFame::setPanelVisible(bool visible)
{
    if (m_panelVisible == visible)
        return;
    // Set before the signal, so a slot that asks panelVisible() gets the new state.
    m_panelVisible = visible;
    emit panelVisibleChanged(visible);
}

void HallOfFame::loadStep()
{
    QStringList lines;
    if (!HighScoreFile::read(filePath(), &lines)) {
        // A folder that cannot hold the table makes the reset pointless, and
        // the same three messages at every showing tell nothing new.
        const files::FileError folder =
            files::checkFolder(QFile::encodeName(m_f.exefolder).toStdString());
        if (folder.failed()) {
            if (!m_folderReported)
                m_dialogs->folderUnusable(m_f.exefolder, folder);
            m_folderReported = true;
            return;
        }
        m_dialogs->fileMissing();
        reset();
        return;
    }
    m_lines = lines;
    // Keeps the whole file, lines after the tenth included, because record() compares complete
    // line lists.
    m_shownFromFile = lines;
    setShownFromLines();
}

void HallOfFame::hidePanel()
{
    setPanelVisible(false);
}

bool HallOfFame::findhighscore(const QString &finalScoreText, const QString &nameFieldText)
{
    // Remembered now because a loadStep() between this search and record() may replace
    // m_shownFromFile, while the working copy still stems from the table shown here.
    m_expectedFile = m_shownFromFile;
    // Converted in this order; a text that is no integer stops everything
    // after it, the scores already converted stay.
    for (int place = 1; place <= kPlaces; ++place) {
        const QString &text = m_shown[2 * place - 1];
        if (!HighScoreFile::toScore(text, &m_f.places[place - 1].score)) {
            m_dialogs->notAnInteger(text);
            return false;
        }
    }
    for (int place = 1; place <= kPlaces; ++place)
        m_f.places[place - 1].name = m_shown[2 * place - 2];
    if (!HighScoreFile::toScore(finalScoreText, &m_f.playerscore)) {
        m_dialogs->notAnInteger(finalScoreText);
        return false;
    }

    // The table is never sorted: only the rank search's comparisons decide.
    m_f.rank = rankOf(m_f.places, m_f.playerscore);
    // The working copy is rebuilt from the shown texts on each search, so repeated searches do not
    // pile up insertions.
    if (m_f.rank > 0)
        insertAt(m_f.places, m_f.rank, {nameFieldText, m_f.playerscore});

    if (!m_f.scoresaved && m_f.rank > 0)
        setPanelVisible(true);
    return true;
}

bool HallOfFame::rankInto(const QStringList &lines, const std::optional<HallOfFameEntry> &entry)
{
    HallOfFameTable table;
    for (int place = 1; place <= kPlaces; ++place) {
        table[place - 1].name = lines.value(2 * place - 2);
        if (!HighScoreFile::toScore(lines.value(2 * place - 1), &table[place - 1].score))
            return false;
    }
    if (entry) {
        m_f.rank = rankOf(table, entry->score);
        // May give another rank than the search did: an entry that was second becomes third if a
        // higher score was saved meanwhile, or 0 if it no longer earns a place.
        if (m_f.rank > 0)
            insertAt(table, m_f.rank, *entry);
    }
    m_f.places = table;
    return true;
}

void HallOfFame::record(const QString &nameFieldText)
{
    // A name that held a line break would shift every line after it.
    const QString name = HighScoreFile::oneLine(nameFieldText);
    if (m_f.rank >= 1 && m_f.rank <= kPlaces)
        m_f.places[m_f.rank - 1].name = name;

    bool written = false;
    bool locked = false;
    files::FileError error;
    {
        const HighScoreFile::Lock lock(filePath());
        locked = lock.isLocked();
        // Another game may have saved to the file since this one's table was
        // read. A file that cannot be ranked (or read) is replaced, as always.
        QStringList onDisk;
        // An unset m_expectedFile differs from every list, so any readable table on disk is then
        // ranked into.
        if (HighScoreFile::read(filePath(), &onDisk) && onDisk != m_expectedFile) {
            std::optional<HallOfFameEntry> entry;
            if (m_f.rank > 0)
                entry = HallOfFameEntry{name, m_f.playerscore};
            // On false the working copy is unchanged and goes out as it stands.
            rankInto(onDisk, entry);
        }
        for (int place = 1; place <= kPlaces; ++place) {
            m_shown[2 * place - 2] = m_f.places[place - 1].name;
            m_shown[2 * place - 1] = QString::number(m_f.places[place - 1].score);
        }
        m_lines = QStringList(m_shown.begin(), m_shown.end());
        written = HighScoreFile::write(filePath(), m_lines, &error);
    }
    if (written)
        m_shownFromFile = m_expectedFile = m_lines;
    else
        m_shownFromFile.reset();

    emit shownTableChanged();
    // Set even after a failed write, so a later search in the same game does not reopen the panel.
    m_f.scoresaved = true;
    setPanelVisible(false);
    if (!written) {
        m_dialogs->saveFailed(error);
        m_dialogs->print();
    } else if (!locked) {
        m_dialogs->savedWithoutLock();
    }
}

void HallOfFame::reset()
{
    if (!m_dialogs->confirmReset())
        return;
    m_lines = defaultTable();
    bool written = false;
    bool locked = false;
    files::FileError error;
    {
        const HighScoreFile::Lock lock(filePath());
        locked = lock.isLocked();
        written = HighScoreFile::write(filePath(), m_lines, &error);
    }
    if (!written) {
        m_dialogs->cannotCreate(filePath(), error);
        return;
    }
    // The working copy is not rebuilt, so an entry still waiting for its name is saved over the
    // default table: the file matches m_expectedFile and is not ranked again.
    m_shownFromFile = m_expectedFile = m_lines;
    setShownFromLines();
    if (!locked)
        m_dialogs->savedWithoutLock();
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
