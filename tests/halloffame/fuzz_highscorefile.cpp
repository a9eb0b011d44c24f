// libFuzzer target: highscore.txt as outside input. Any bytes must decode
// without a crash or a hang into lines that encode and decode back to
// themselves, and the store must load them and search a rank. Then the same
// bytes, split into a name, a final score and two tables, drive a whole end
// of a game: the first table is on disk when the game starts, another game
// may save the second one meanwhile, and OK records the name; the file then
// holds exactly the table shown, ranked by the rule, and nothing else is
// left in the folder.
#include "halloffame.h"
#include "halloffamedialogs.h"
#include "highscorefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using kwintessa::HallOfFame;
using kwintessa::HighScoreFile;

class SilentDialogs : public kwintessa::HallOfFameDialogs
{
public:
    int messages = 0;

    void fileMissing() override { ++messages; }
    bool confirmReset() override { return false; }
    void saveFailed(const kwintessa::files::FileError &) override { ++messages; }
    void print() override { ++messages; }
    void notAnInteger(const QString &) override { ++messages; }
    void cannotCreate(const QString &, const kwintessa::files::FileError &) override { ++messages; }
    void savedWithoutLock() override { ++messages; }
    void folderUnusable(const QString &, const kwintessa::files::FileError &) override
    {
        ++messages;
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder for the whole run; on a memory file system where there is one,
// so that the saves' flushes to disk cost nothing.
const QTemporaryDir &folder()
{
    static const auto dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                   ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/kwintessa-fuzz-XXXXXX"))
                   : std::make_unique<QTemporaryDir>();
    }();
    check(dir->isValid());
    return *dir;
}

QString tablePath()
{
    return folder().filePath(HallOfFame::kFileName);
}

void putFile(const QByteArray &bytes)
{
    // A fresh file each time, as a save makes one.
    QFile file(tablePath());
    file.remove();
    check(file.open(QIODevice::WriteOnly));
    check(file.write(bytes) == bytes.size());
}

QByteArray fileBytes()
{
    QFile file(tablePath());
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QStringList shownTexts(const HallOfFame &store)
{
    QStringList texts;
    for (int n = 1; n <= HallOfFame::kShownTexts; ++n)
        texts << store.shownText(n);
    return texts;
}

// The five places of `lines`, when every score is an integer.
bool tableOf(const QStringList &lines, kwintessa::HallOfFameTable *table)
{
    for (int place = 1; place <= HallOfFame::kPlaces; ++place) {
        (*table)[place - 1].name = lines.value(2 * place - 2);
        if (!HighScoreFile::toScore(lines.value(2 * place - 1), &(*table)[place - 1].score))
            return false;
    }
    return true;
}

void checkLines(const QByteArray &bytes)
{
    const QStringList lines = HighScoreFile::decode(bytes);
    check(lines.size() <= HighScoreFile::kMaxLines);
    for (const QString &line : lines)
        check(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(0)));
    check(HighScoreFile::decode(HighScoreFile::encode(lines)) == lines);

    for (const QString &line : lines) {
        std::int32_t value = 0;
        if (HighScoreFile::toScore(line, &value)) {
            std::int32_t again = 1;
            check(HighScoreFile::toScore(QString::number(value), &again) && again == value);
        }
    }
}

void runStore(const QByteArray &bytes)
{
    putFile(bytes);
    SilentDialogs dialogs;
    HallOfFame store(&dialogs);
    store.create(folder().path());
    const QStringList lines = HighScoreFile::decode(bytes);
    for (int n = 1; n <= HallOfFame::kShownTexts; ++n)
        check(store.shownText(n) == (n <= lines.size() ? lines.at(n - 1) : QString()));
    if (store.findhighscore(QStringLiteral("254"), QStringLiteral("player's name")))
        check(store.fields().rank >= 0 && store.fields().rank <= HallOfFame::kPlaces);
    else
        check(!store.panelVisible());
}

void runRecord(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool otherGame = input.ConsumeBool();
    const std::int32_t finalScore = input.ConsumeIntegral<std::int32_t>();
    const std::string nameBytes = input.ConsumeRandomLengthString(64);
    const std::string firstBytes = input.ConsumeRandomLengthString(4096);
    const std::string secondBytes = input.ConsumeRemainingBytesAsString();
    const QString name = HighScoreFile::decodeText(QByteArray::fromStdString(nameBytes));
    const QByteArray first = QByteArray::fromStdString(firstBytes);
    const QByteArray second = QByteArray::fromStdString(secondBytes);

    putFile(first);
    SilentDialogs dialogs;
    HallOfFame store(&dialogs);
    store.create(folder().path());
    if (!store.findhighscore(QString::number(finalScore), QStringLiteral("player's name")))
        return;
    store.loadStep();
    if (otherGame)
        putFile(second);
    // The table OK ranks into: the one on disk when another game changed it
    // to a table that can be ranked, else the one this game read.
    kwintessa::HallOfFameTable base;
    const QStringList firstLines = HighScoreFile::decode(first);
    const QStringList secondLines = HighScoreFile::decode(second);
    if (!otherGame || secondLines == firstLines || !tableOf(secondLines, &base))
        check(tableOf(firstLines, &base));
    const int rankBefore = store.fields().rank;

    store.record(name);

    // What is shown is what was written, and nothing else stays beside it.
    check(dialogs.messages == 0);
    check(store.fields().scoresaved && !store.panelVisible());
    const QStringList shown = shownTexts(store);
    check(store.lineBuffer() == shown);
    check(fileBytes() == HighScoreFile::encode(shown));
    check(HighScoreFile::decode(fileBytes()) == shown);
    check(QDir(folder().path())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ==
          QStringList{HallOfFame::kFileName});

    // The rule: the entry passes the places below it that score strictly
    // less and stays under one that scores as much or more; every other
    // entry stays in its order, the last one dropping out.
    const int rank = store.fields().rank;
    check(rank >= 0 && rank <= HallOfFame::kPlaces);
    check(rankBefore > 0 || rank == 0);
    kwintessa::HallOfFameTable written;
    check(tableOf(shown, &written));
    if (rank == 0) {
        for (int i = 0; i < HallOfFame::kPlaces; ++i)
            check(written[i].name == base[i].name && written[i].score == base[i].score);
        if (rankBefore > 0)
            check(finalScore <= base[HallOfFame::kPlaces - 1].score);
        return;
    }
    check(written[rank - 1].name == HighScoreFile::oneLine(name) &&
          written[rank - 1].score == finalScore);
    for (int i = 0, j = 0; i < HallOfFame::kPlaces; ++i) {
        if (i == rank - 1)
            continue;
        check(written[i].name == base[j].name && written[i].score == base[j].score);
        ++j;
    }
    for (int i = rank - 1; i < HallOfFame::kPlaces; ++i)
        check(finalScore > base[i].score);
    if (rank > 1)
        check(finalScore <= base[rank - 2].score);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkLines(bytes);
    runStore(bytes);
    runRecord(data, size);
    return 0;
}
