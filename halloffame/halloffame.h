#pragma once

#include "language.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kwintessa {

class HallOfFameDialogs;

// The fields of the high-score window, under the names the window has always
// used for them, in their order.
struct HallOfFameFields
{
    QString name1, name2, name3, name4, name5; // the working copy's names, places 1..5
    QString swapname1, swapname2;              // scratch while entries move down
    QString exefolder; // folder of the table, ending with '/': the program's, or the player's own
    Language language = English; // language of the file messages
    bool scoresaved = false;     // this game's final score is recorded
    std::int32_t rank = 0;       // place 1..5 the final score earns, 0 = none
    std::int32_t score1 = 0, score2 = 0, score3 = 0, score4 = 0, score5 = 0;
    std::int32_t swapscore1 = 0;  // scratch while entries move down
    std::int32_t playerscore = 0; // the final score as compared with the table
    std::int32_t swapscore2 = 0;  // scratch while entries move down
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
    static constexpr int kGameOver = 13; // the turn counter of a finished game
    static const QString kFileName;      // "highscore.txt"
    static const QStringList &defaultTable();

    explicit HallOfFame(HallOfFameDialogs *dialogs, QObject *parent = nullptr);

    const HallOfFameFields &fields() const { return m_f; }
    void setLanguage(Language language) { m_f.language = language; }
    void setScoresaved(bool saved) { m_f.scoresaved = saved; }
    // The flag itself, for a window that offers it as a field of its own.
    bool &scoresavedField() { return m_f.scoresaved; }

    // The working copy of place 1..5.
    QString name(int place) const;
    std::int32_t score(int place) const;

    // Line n (1-based) of the line buffer; empty past its end.
    QString line(int n) const;
    const QStringList &lineBuffer() const { return m_lines; }
    // Text n of the shown table, 1..10: odd n a name, even n a score text.
    QString shownText(int n) const;
    bool panelVisible() const { return m_panelVisible; }

    // exefolder := `folder` with a trailing separator.
    void locate(const QString &folder);
    QString filePath() const { return m_f.exefolder + kFileName; }

    // Creation of the window: scoresaved cleared, the file located and loaded.
    void create(const QString &folder);
    // Reads the file into the line buffer and the shown table; when it is
    // missing or unreadable, says so and offers the reset.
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
    QString &nameField(int place);
    std::int32_t &scoreField(int place);
    void setShownFromLines();
    void setPanelVisible(bool visible);

    HallOfFameDialogs *m_dialogs;
    HallOfFameFields m_f;
    QStringList m_lines;
    std::array<QString, kShownTexts> m_shown;
    bool m_panelVisible = false;
};

} // namespace kwintessa
