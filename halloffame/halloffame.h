#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kwintessa {

class HallOfFameDialogs;

// One place of the hall of fame: a name and its score.
struct HallOfFameEntry
{
    QString name;
    std::int32_t score = 0;
};

// Places 1 (best) to 5, at indexes 0 to 4.
using HallOfFameTable = std::array<HallOfFameEntry, 5>;

// The fields of the high-score window that the store keeps, in their order;
// the window keeps its language itself.
struct HallOfFameFields
{
    HallOfFameTable places; // the working copy
    QString exefolder; // folder of the table, ending with '/': the program's, or the player's own
    bool scoresaved = false;      // this game's final score is recorded
    std::int32_t rank = 0;        // place 1..5 the final score earns, 0 = none
    std::int32_t playerscore = 0; // the final score as compared with the table
};

// The hall of fame: the five best scores and the names that made them.
//
// The table exists four times over: the file highscore.txt (beside the
// program, or in the player's data folder: see HighScoreLocation); the line
// buffer, the lines last read from or written to it; the shown table, ten
// texts (a name and a score text for each place, in file order) that the
// window puts on its labels; and the working copy in the fields, which the
// rank search builds from the shown table and recording writes out. Each
// operation says which copy it reads and which it writes.
//
// A showing at the end of a game runs findhighscore() on the table as it is
// shown, then re-reads the file with loadStep(); when the final score earns
// a place and is not yet recorded, the name-entry panel opens, and record()
// (the OK button) puts the new table on show and into the file.
//
// No widget code: the window mirrors shownText() and panelVisible() on the
// change signals and supplies the messages through HallOfFameDialogs.
class HallOfFame : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPlaces = 5;
    static constexpr int kShownTexts = 2 * kPlaces;
    static_assert(std::tuple_size_v<HallOfFameTable> == kPlaces);
    static const QString kFileName; // "highscore.txt"
    static const QStringList &defaultTable();

    // The place that `score` earns in `table`, 0 for none. Starting below
    // place 5 and moving up, the score passes every place whose score is
    // strictly lower and stops under the first that is equal or higher: a tie
    // ranks below the entry already there. The table need not be sorted.
    static int rankOf(const HallOfFameTable &table, std::int32_t score);
    // Puts `entry` at `place` (1..5); the places below move down one, and
    // the last one drops out.
    static void insertAt(HallOfFameTable &table, int place, const HallOfFameEntry &entry);

    explicit HallOfFame(HallOfFameDialogs *dialogs, QObject *parent = nullptr);

    const HallOfFameFields &fields() const { return m_f; }
    void setScoresaved(bool saved) { m_f.scoresaved = saved; }

    // The working copy of place 1..5.
    QString name(int place) const;
    std::int32_t score(int place) const;

    // Line n (1-based) of the line buffer; empty past its end.
    QString line(int n) const;
    const QStringList &lineBuffer() const { return m_lines; }
    // Text n of the shown table, 1..10: odd n a name, even n a score text.
    QString shownText(int n) const;
    // The highest score of the shown table, if it shows any.
    std::optional<std::int32_t> bestShownScore() const;
    bool panelVisible() const { return m_panelVisible; }

    // exefolder := `folder` with a trailing separator.
    void locate(const QString &folder);
    QString filePath() const { return m_f.exefolder + kFileName; }

    // Creation of the window: scoresaved cleared, the file located and loaded.
    void create(const QString &folder);
    // Reads the file into the line buffer and the shown table; when it is
    // missing or unreadable, says so and offers the reset. When its folder
    // cannot hold it at all, says that instead, once per run.
    void loadStep();
    void hidePanel();
    // The rank search on the shown table and the insertion into the working
    // copy; `finalScoreText` is the final score's text and `nameFieldText` the
    // name that the new place receives for now. Opens the panel when the
    // score earns a place not yet recorded. False when a score text is not an
    // integer: the error is reported and the search stops there.
    bool findhighscore(const QString &finalScoreText, const QString &nameFieldText);
    // OK: the name goes to the place found, the working copy is shown and
    // written to the file; a failed write is reported and then printed.
    // When another game saved to the same file since the working copy was
    // built, the entry is ranked into the table on disk instead, by the same
    // rule, and that table is shown and written: two games open at once
    // never drop each other's entries. OK and the reset hold the file's lock
    // (HighScoreFile::Lock) while they save, and say so when they saved
    // without it.
    void record(const QString &nameFieldText);
    // After the question, writes the default table and shows it; the working
    // copy, rank and scoresaved stay as they are.
    void reset();

    // What the print shows: the title, a line of one space, "name score" for
    // each place from the line buffer, a line of one space.
    QStringList printLines(const QString &title) const;

signals:
    void shownTableChanged();
    void panelVisibleChanged(bool visible);

private:
    void setShownFromLines();
    void setPanelVisible(bool visible);
    // Makes the working copy `lines` (a table as read from the file) with
    // `entry`, if any, ranked into it. False, with nothing changed, when a
    // score of `lines` is no integer.
    bool rankInto(const QStringList &lines, const std::optional<HallOfFameEntry> &entry);

    HallOfFameDialogs *m_dialogs;
    HallOfFameFields m_f;
    QStringList m_lines;
    std::array<QString, kShownTexts> m_shown;
    bool m_panelVisible = false;
    bool m_folderReported = false; // the folder's failure was told this run
    // The file as the shown table was last read from it or written to it by
    // this store; none when the shown table is not known to be on disk.
    std::optional<QStringList> m_shownFromFile;
    // The file as this store expects it: the table the working copy was
    // built from, or what the store wrote since. Another game that saved to
    // the same file meanwhile makes the file differ from it.
    std::optional<QStringList> m_expectedFile;
};

} // namespace kwintessa
