// libFuzzer target: highscore.txt as outside input. Any bytes must decode
// without a crash or a hang into lines that encode and decode back to
// themselves, and the store must load them and search a rank.
#include "halloffame.h"
#include "halloffamedialogs.h"
#include "highscorefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using kwintessa::HighScoreFile;

class SilentDialogs : public kwintessa::HallOfFameDialogs
{
public:
    void fileMissing() override {}
    bool confirmReset() override { return false; }
    void saveFailed() override {}
    void print() override {}
    void notAnInteger(const QString &) override {}
    void cannotCreate(const QString &) override {}
};

void check(bool condition)
{
    if (!condition)
        std::abort();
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
    static QTemporaryDir dir;
    check(dir.isValid());
    {
        // A fresh file each time: rewriting one in place makes the file
        // system flush it to disk on every close.
        QFile file(dir.filePath(kwintessa::HallOfFame::kFileName));
        file.remove();
        check(file.open(QIODevice::WriteOnly));
        check(file.write(bytes) == bytes.size());
    }
    SilentDialogs dialogs;
    kwintessa::HallOfFame store(&dialogs);
    store.create(dir.path());
    const QStringList lines = HighScoreFile::decode(bytes);
    for (int n = 1; n <= kwintessa::HallOfFame::kShownTexts; ++n)
        check(store.shownText(n) == (n <= lines.size() ? lines.at(n - 1) : QString()));
    // Recording is left out: it syncs the file to disk, which would cut the
    // fuzzer's pace a hundredfold; its bytes are the unit tests' business.
    if (store.findhighscore(QStringLiteral("254"), QStringLiteral("player's name")))
        check(store.fields().rank >= 0 && store.fields().rank <= kwintessa::HallOfFame::kPlaces);
    else
        check(!store.panelVisible());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkLines(bytes);
    runStore(bytes);
    return 0;
}
