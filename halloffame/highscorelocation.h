#pragma once

#include <QString>

namespace kwintessa {

// Where the hall of fame is kept.
//
// The table lives in highscore.txt beside the program wherever the program's
// folder can take it: a game unpacked into a folder of its own, the build
// tree, or a shared game whose highscore.txt its players may rewrite. An
// installed game sits in a folder of the system instead; there the file beside
// the program is only the default table shipped with it, and each player keeps
// a table of their own in their data folder, which the first start fills with
// a copy of that default. The file's format and rules are the same in both
// places.
class HighScoreLocation
{
public:
    // The folder whose highscore.txt is read and written: `programFolder`
    // when the folder, or the file in it (a regular file, not a link), can
    // be written, otherwise `userFolder` (the program's folder again when
    // there is none).
    static QString choose(const QString &programFolder, const QString &userFolder);

    // choose(), and when that is the user's folder and it holds no table yet,
    // a copy of the table beside the program there, if the program has one.
    // Nothing is ever changed beside the program, and an existing table is
    // never replaced.
    static QString prepare(const QString &programFolder, const QString &userFolder);

    // The per-user data folder of this program (for example
    // ~/.local/share/Kwintessa). Without a home folder in HOME, the one the
    // user database gives; an empty text when there is none there either.
    static QString userDataFolder();
};

} // namespace kwintessa
