#include "highscorelocation.h"

#include "halloffame.h"
#include "highscorefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kwintessa {

namespace {

QString fileIn(const QString &folder)
{
    return QDir(folder).filePath(HallOfFame::kFileName);
}

// Copies the shipped table into a new file, by the file's own reading and
// writing rules; false when there is nothing to copy or it could not be
// written in full.
bool copyTable(const QString &from, const QString &to)
{
    QStringList lines;
    return HighScoreFile::read(from, &lines) && QDir().mkpath(QFileInfo(to).absolutePath()) &&
           HighScoreFile::write(to, lines);
}

} // namespace

QString HighScoreLocation::choose(const QString &programFolder, const QString &userFolder)
{
    const QFileInfo folder(programFolder);
    const QFileInfo file(fileIn(programFolder));
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    // A link there is never written through (see HighScoreFile::write).
    if (file.isFile() && !file.isSymLink() && file.isWritable())
        return programFolder;
    return userFolder.isEmpty() ? programFolder : userFolder;
}

QString HighScoreLocation::prepare(const QString &programFolder, const QString &userFolder)
{
    const QString folder = choose(programFolder, userFolder);
    if (folder == programFolder)
        return folder;
    const QString table = fileIn(folder);
    // An existing table is the player's, even when it cannot be read: the
    // load step reports that and offers the reset.
    if (!QFileInfo::exists(table) && !QFileInfo(table).isSymLink())
        copyTable(fileIn(programFolder), table);
    return folder;
}

QString HighScoreLocation::userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace kwintessa
