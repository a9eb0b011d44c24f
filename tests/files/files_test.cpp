// The program's one writer, its reader of files from outside and the lock of
// a file being saved, on real disks: a small one of the test's own that is
// full or read-only, and failures put in at each step of a save.
#include "asplayer.h"
#include "filelock.h"
#include "filereader.h"
#include "filewriter.h"
#include "inchild.h"
#include "smallmount.h"
#include "syscallhooks.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kwintessa::files {

void PrintTo(const FileError &error, std::ostream *os)
{
    *os << "step " << int(error.step) << ", errno " << error.number;
}

bool operator==(const FileError &a, const FileError &b)
{
    return a.step == b.step && a.number == b.number;
}

namespace {

using Step = FileError::Step;

std::string readRaw(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool writeRaw(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out.flush());
}

// Everything in `folder`, hidden files included.
std::set<std::string> entries(const std::string &folder)
{
    std::set<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

mode_t modeOf(const std::string &path)
{
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const std::string kOld = "the old file, whole\n";
const std::string kNew = std::string(3000, 'n') + "\n";

// ---------------------------------------------------------------------------
// Writing.

TEST(WriteFile, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("review.txt");
    ASSERT_FALSE(writeFile(path, kOld).failed());
    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(modeOf(path), 0666 & ~umask);

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_FALSE(writeFile(path, kNew).failed());
    EXPECT_EQ(readRaw(path), kNew);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"review.txt"});
}

enum class Obstacle
{
    FullDisk,
    ReadOnlyDisk,
    WriteFails,  // an input/output error half way
    FlushFails,  // a disk that says it is full only at the flush
    CloseFails,  // ... or only at the close, as a disk over the network may
    RenameFails, // the new file cannot take the name
};

struct WriteCase
{
    const char *label;
    Obstacle obstacle;
    FileError error;
};

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.label;
}

class FailedWriteTest : public ::testing::TestWithParam<WriteCase>
{
};

// Whatever stops a write, the old file stays whole, no temporary file is
// left beside it, and the error names the step and the system's reason.
TEST_P(FailedWriteTest, LeavesTheOldFileWholeAndSaysWhy)
{
    const WriteCase &c = GetParam();
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    SmallMount disk;
    const bool onDisk = c.obstacle == Obstacle::FullDisk || c.obstacle == Obstacle::ReadOnlyDisk;
    if (onDisk && !disk.isMounted())
        GTEST_SKIP() << disk.reason();
    const std::string folder = onDisk ? disk.path() : dir.path();
    const std::string path = folder + "/review.png";
    ASSERT_TRUE(writeRaw(path, kOld));
    std::set<std::string> before = {"review.png"};

    FileError error;
    switch (c.obstacle) {
    case Obstacle::FullDisk:
        ASSERT_TRUE(disk.fill());
        before.insert("filler");
        error = writeFile(path, kNew);
        break;
    case Obstacle::ReadOnlyDisk:
        ASSERT_TRUE(disk.makeReadOnly());
        error = writeFile(path, kNew);
        break;
    case Obstacle::WriteFails:
        syscallhooks::failAt(syscallhooks::Call::Write, 1, EIO);
        error = writeFile(path, kNew);
        break;
    case Obstacle::FlushFails:
        syscallhooks::failAt(syscallhooks::Call::Fsync, 1, ENOSPC);
        error = writeFile(path, kNew);
        break;
    case Obstacle::CloseFails:
        syscallhooks::failAt(syscallhooks::Call::Close, 1, EDQUOT);
        error = writeFile(path, kNew);
        break;
    case Obstacle::RenameFails:
        syscallhooks::failAt(syscallhooks::Call::Rename, 1, EXDEV);
        error = writeFile(path, kNew);
        break;
    }
    syscallhooks::disarm();

    EXPECT_EQ(error, c.error);
    EXPECT_EQ(readRaw(path), kOld);
    EXPECT_EQ(entries(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailedWriteTest,
    ::testing::Values(
        WriteCase{"full_disk", Obstacle::FullDisk, {Step::Write, ENOSPC}},
        WriteCase{"read_only_disk", Obstacle::ReadOnlyDisk, {Step::Check, EROFS}},
        WriteCase{"write_fails", Obstacle::WriteFails, {Step::Write, EIO}},
        WriteCase{"disk_full_at_the_flush", Obstacle::FlushFails, {Step::Sync, ENOSPC}},
        WriteCase{"disk_full_at_the_close", Obstacle::CloseFails, {Step::Close, EDQUOT}},
        WriteCase{"rename_fails", Obstacle::RenameFails, {Step::Replace, EXDEV}}),
    [](const ::testing::TestParamInfo<WriteCase> &param) { return param.param.label; });

// A new file on a full or read-only disk: nothing is made.
TEST(WriteFile, MakesNothingOnAFullOrReadOnlyDisk)
{
    for (const bool full : {true, false}) {
        SmallMount disk;
        if (!disk.isMounted())
            GTEST_SKIP() << disk.reason();
        ASSERT_TRUE(full ? disk.fill() : disk.makeReadOnly());
        const FileError error = writeFile(disk.file("review.txt"), kNew);
        EXPECT_EQ(error, (FileError{full ? Step::Write : Step::Create, full ? ENOSPC : EROFS}))
            << (full ? "full" : "read-only");
        EXPECT_EQ(entries(disk.path()),
                  full ? std::set<std::string>{"filler"} : std::set<std::string>{});
    }
}

// Where the folder takes no new file, a writer that may rewrite the file in
// place does; any other refuses, and the file stays as it was.
TEST(WriteFile, RewritesInPlaceOnlyWhenAskedTo)
{
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("highscore.txt");
    ASSERT_TRUE(writeRaw(path, kOld + kOld));
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    const auto refusedAtCreate = [&] {
        return writeFile(path, kNew) == FileError{Step::Create, EACCES};
    };
    EXPECT_EQ(asPlayer(refusedAtCreate), 1);
    EXPECT_EQ(readRaw(path), kOld + kOld);
    WriteOptions inPlace;
    inPlace.rewriteInPlace = true;
    EXPECT_EQ(asPlayer([&] { return writeFile(path, "short\n", inPlace).failed() ? 0 : 1; }), 1);
    EXPECT_EQ(readRaw(path), "short\n");
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"highscore.txt"});
}

// ---------------------------------------------------------------------------
// Reading.

enum class InItsPlace
{
    RegularFile,
    LinkToARegularFile,
    Folder,
    Pipe, // with no writer: an ordinary opening would wait for one for ever
    Nothing,
};

struct ReadCase
{
    const char *label;
    InItsPlace what;
    FileError error;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.label;
}

class ReadFileTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadFileTest, ReadsOnlyARegularFileThatIsNoLink)
{
    const ReadCase &c = GetParam();
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("highscore.txt");
    const std::string target = dir.file("target.txt");
    ASSERT_TRUE(writeRaw(target, kOld));
    switch (c.what) {
    case InItsPlace::RegularFile:
        ASSERT_TRUE(writeRaw(path, kOld));
        break;
    case InItsPlace::LinkToARegularFile:
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        break;
    case InItsPlace::Folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
    case InItsPlace::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case InItsPlace::Nothing:
        break;
    }

    bool matched = false;
    ASSERT_TRUE(endsWithin(
        30,
        [&] {
            std::string bytes = "untouched";
            const FileError error = readFile(path, 1 << 20, &bytes);
            return error == c.error && bytes == (c.error.failed() ? "untouched" : kOld);
        },
        &matched))
        << "the reader was still waiting after 30 s";
    EXPECT_TRUE(matched);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReadFileTest,
    ::testing::Values(ReadCase{"regular_file", InItsPlace::RegularFile, {}},
                      ReadCase{"link", InItsPlace::LinkToARegularFile, {Step::Check, ELOOP}},
                      ReadCase{"folder", InItsPlace::Folder, {Step::Check, EISDIR}},
                      ReadCase{"pipe", InItsPlace::Pipe, {Step::Check, ENODEV}},
                      ReadCase{"nothing", InItsPlace::Nothing, {Step::Open, ENOENT}}),
    [](const ::testing::TestParamInfo<ReadCase> &param) { return param.param.label; });

TEST(ReadFile, ReadsNoMoreThanItIsAllowed)
{
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("huge.txt");
    ASSERT_TRUE(writeRaw(path, std::string(200000, 'W')));
    std::string bytes;
    ASSERT_FALSE(readFile(path, 100001, &bytes).failed());
    EXPECT_EQ(bytes, std::string(100001, 'W'));
}

// ---------------------------------------------------------------------------
// The lock.

enum class LockPlace
{
    Free,
    Pipe,
    Folder,
    DanglingLink,
};

struct LockCase
{
    const char *label;
    LockPlace lockFile; // what lies where the lock file goes
    bool fileThere;
    bool holdsLockFile;
    bool holdsFile;
};

void PrintTo(const LockCase &c, std::ostream *os)
{
    *os << c.label;
}

class FileLockTest : public ::testing::TestWithParam<LockCase>
{
};

// The lock file where it can be had, and the file itself where it is there;
// a pipe, a folder or a link in the lock file's place neither blocks the lock
// nor stops it, and is left as it is.
TEST_P(FileLockTest, TakesTheLockFileAndTheFileWhereEachCanBeHad)
{
    const LockCase &c = GetParam();
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("highscore.txt");
    const std::string lockFile = FileLock::lockPath(path);
    if (c.fileThere) {
        ASSERT_TRUE(writeRaw(path, kOld));
    }
    switch (c.lockFile) {
    case LockPlace::Free:
        break;
    case LockPlace::Pipe:
        ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0);
        break;
    case LockPlace::Folder:
        ASSERT_EQ(::mkdir(lockFile.c_str(), 0755), 0);
        break;
    case LockPlace::DanglingLink:
        ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), lockFile.c_str()), 0);
        break;
    }
    const mode_t placeBefore = c.lockFile == LockPlace::Free ? 0 : modeOf(lockFile);

    bool asExpected = false;
    ASSERT_TRUE(endsWithin(
        30,
        [&] {
            const FileLock lock(path, 0);
            return lock.holdsLockFile() == c.holdsLockFile && lock.holdsFile() == c.holdsFile &&
                   lock.isLocked() == (c.holdsLockFile || c.holdsFile);
        },
        &asExpected))
        << "taking the lock was still waiting after 30 s";
    EXPECT_TRUE(asExpected);
    // The lock file a lock made is gone with it; anything else is as it was.
    if (c.lockFile == LockPlace::Free) {
        EXPECT_EQ(entries(dir.path()).count("highscore.txt.lock"), 0u);
    } else {
        EXPECT_EQ(modeOf(lockFile), placeBefore);
    }
    EXPECT_EQ(entries(dir.path()).count("nowhere"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FileLockTest,
    ::testing::Values(LockCase{"free", LockPlace::Free, true, true, true},
                      LockCase{"free_no_file_yet", LockPlace::Free, false, true, false},
                      LockCase{"pipe", LockPlace::Pipe, true, false, true},
                      LockCase{"folder", LockPlace::Folder, true, false, true},
                      LockCase{"dangling_link", LockPlace::DanglingLink, true, false, true},
                      LockCase{"pipe_no_file_yet", LockPlace::Pipe, false, false, false}),
    [](const ::testing::TestParamInfo<LockCase> &param) { return param.param.label; });

// A holder of either lock, the file itself included (a saver that could
// not have the lock file), keeps the next one waiting; past the wait, the
// next one is not locked.
TEST(FileLock, WaitsForAHolderOfEitherLock)
{
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.file("highscore.txt");
    ASSERT_TRUE(writeRaw(path, kOld));
    for (const bool holdTheFileOnly : {false, true}) {
        const int fd = ::open(holdTheFileOnly ? path.c_str() : FileLock::lockPath(path).c_str(),
                              O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        {
            const auto start = std::chrono::steady_clock::now();
            const FileLock lock(path, 300);
            EXPECT_FALSE(lock.isLocked()) << (holdTheFileOnly ? "file" : "lock file");
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
        }
        // Let go while the next one waits: it has the lock.
        std::thread release([fd] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::close(fd);
        });
        {
            const FileLock lock(path, 30000);
            EXPECT_TRUE(lock.isLocked()) << (holdTheFileOnly ? "file" : "lock file");
        }
        release.join();
        ::unlink(FileLock::lockPath(path).c_str());
    }
}

// ---------------------------------------------------------------------------
// The folder of a file.

TEST(CheckFolder, SaysWhyAFolderCannotHoldAFile)
{
    TempFolder dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeRaw(dir.file("plain"), kOld));
    EXPECT_FALSE(checkFolder(dir.path()).failed());
    EXPECT_FALSE(checkFolder(dir.path() + "/").failed());
    EXPECT_EQ(checkFolder(dir.file("missing")), (FileError{Step::Check, ENOENT}));
    EXPECT_EQ(checkFolder(dir.file("plain")), (FileError{Step::Check, ENOTDIR}));
    SmallMount disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason();
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_EQ(checkFolder(disk.path()), (FileError{Step::Check, EROFS}));
}

} // namespace
} // namespace kwintessa::files
