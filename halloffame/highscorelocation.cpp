#include "highscorelocation.h"

#include "halloffame.h"
#include "highscorefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <vector>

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

namespace {

// The player's home folder as the user database has it, or an empty text.
QString homeFromUserDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry = {};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return QString();
    return QFile::decodeName(found->pw_dir);
}

} // namespace

QString HighScoreLocation::userDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QDir::isAbsolutePath(qEnvironmentVariable("HOME")) ||
        QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME")))
        return folder;
    // Without a home folder in HOME, Qt would put the data folder under "/"
    // ("//.local/share/...") or under a relative path. The home folder of the
    // user database takes its place, under the same names; without one (or
    // with "/" for one) there is no data folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = homeFromUserDatabase();
    if (!folder.startsWith(data) || !QDir::isAbsolutePath(home) || QDir(home).isRoot())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share") + folder.mid(data.size()));
}

} // namespace kwintessa
