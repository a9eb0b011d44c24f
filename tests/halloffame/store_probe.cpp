// One game's hall of fame, driven line by line from stdin, for the tests of
// two games on one table. Commands:
//   create          the window's creation: the table in <folder> is read
//   end <score>     the showing at the end of a game: the rank search with
//                   the final score, then the file read again
//   record <name>   OK with <name> in the name field
//   lock            takes the table's lock (HighScoreFile::Lock) and keeps it,
//                   as a game in the middle of its save; "locked" or
//                   "not locked"
//   unlock          lets the lock go
//   quit
// Each command is answered with one line: "ok", the store's messages and the
// ten texts of the shown table, all separated by '|'.
#include "halloffame.h"
#include "halloffamedialogs.h"
#include "highscorefile.h"

#include <QDir>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace {

class QuietDialogs : public kwintessa::HallOfFameDialogs
{
public:
    QStringList events;

    void fileMissing() override { events << QStringLiteral("fileMissing"); }
    bool confirmReset() override
    {
        events << QStringLiteral("confirmReset");
        return false;
    }
    void saveFailed(const kwintessa::files::FileError &) override
    {
        events << QStringLiteral("saveFailed");
    }
    void print() override { events << QStringLiteral("print"); }
    void notAnInteger(const QString &text) override { events << "notAnInteger:" + text; }
    void cannotCreate(const QString &path, const kwintessa::files::FileError &) override
    {
        events << "cannotCreate:" + path;
    }
    void savedWithoutLock() override { events << QStringLiteral("savedWithoutLock"); }
    void folderUnusable(const QString &folder, const kwintessa::files::FileError &) override
    {
        events << "folderUnusable:" + folder;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: store_probe <folder of highscore.txt>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QuietDialogs dialogs;
    kwintessa::HallOfFame store(&dialogs);
    std::unique_ptr<kwintessa::HighScoreFile::Lock> lock;

    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    while (in.readLineInto(&line) && line != QLatin1String("quit")) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        dialogs.events.clear();
        if (command == QLatin1String("create")) {
            store.create(folder);
        } else if (command == QLatin1String("end")) {
            if (store.findhighscore(argument, QStringLiteral("player's name")))
                store.loadStep();
        } else if (command == QLatin1String("record")) {
            store.record(argument);
        } else if (command == QLatin1String("lock")) {
            lock = std::make_unique<kwintessa::HighScoreFile::Lock>(
                QDir(folder).filePath(kwintessa::HallOfFame::kFileName), 0);
            dialogs.events << (lock->isLocked() ? QStringLiteral("locked")
                                                : QStringLiteral("not locked"));
        } else if (command == QLatin1String("unlock")) {
            lock.reset();
        } else {
            err << "unknown command: " << line << '\n';
            return 2;
        }
        QStringList answer{QStringLiteral("ok")};
        answer << dialogs.events;
        for (int n = 1; n <= kwintessa::HallOfFame::kShownTexts; ++n)
            answer << store.shownText(n);
        out << answer.join(u'|') << Qt::endl;
    }
    return 0;
}
