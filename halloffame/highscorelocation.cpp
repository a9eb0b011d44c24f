#include "highscorelocation.h"

#include "halloffame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace kwintessa {

namespace {

QString fileIn(const QString &folder)
{
    return QDir(folder).filePath(HallOfFame::kFileName);
}

// Copies the shipped table byte for byte into a new file; false when there is
// nothing to copy or it could not be written in full.
bool copyTable(const QString &from, const QString &to)
{
    // The default table is ten short lines; anything far bigger is not one.
    constexpr qint64 kMaxDefaultBytes = 64 * 1024;
    if (!QFileInfo(from).isFile())
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.read(std::min(kMaxDefaultBytes, source.size()));
    if (source.error() != QFileDevice::NoError)
        return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(bytes) != bytes.size() || !target.flush())
        return false;
    return target.commit();
}

} // namespace

QString HighScoreLocation::choose(const QString &programFolder, const QString &userFolder)
{
    const QFileInfo folder(programFolder);
    const QFileInfo file(fileIn(programFolder));
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    if (file.isFile() && file.isWritable())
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
