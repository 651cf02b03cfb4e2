/*
 * Exercises the helpers that keep the app's data owner-only: private folder and file creation, a
 * batch atomic write, narrowing an existing tree without following symbolic links, the log file's
 * modes and the single-instance lock. Each test runs in its own temporary folder, named by process
 * id and test name. The umask is set to 022, so any owner-only mode seen comes from the helpers
 * and not from the process defaults.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "CuraviaTestEnvironment.h"
#include "MyOtherInstance.h"
#include "core/MyInstanceLock.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"

namespace curavia {
namespace {

namespace fs = std::filesystem;

// Reads the permission bits of the path itself with lstat, so a link reports its own mode rather
// than its target's; an absent path gives 0, which no expected mode equals.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The app's files as a careless umask (022) makes them.
class MyPathsTest : public test::CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        // The previous mask is saved so TearDown can put it back for later tests.
        mask = ::umask(022);
        // The pid and the test name keep concurrent runs and tests apart; remove_all clears
        // anything an earlier interrupted run left behind.
        root = fs::temp_directory_path() / ("curavia-paths-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        ::umask(mask);
        fs::remove_all(root);
        CuraviaTest::TearDown();
    }

    static void make(const fs::path& file, unsigned mode) {
        // Writes 11 bytes, which the size check after narrowing relies on.
        std::ofstream(file) << "health data";
        ::chmod(file.c_str(), mode);
    }

    mode_t mask = 0;
    fs::path root;
};

TEST_F(MyPathsTest, FoldersAndFilesAreMadeOwnerOnly) {
    std::error_code error;
    MyPaths::createPrivateDirectories(root / "Curavia" / "Documents", error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(modeOf(root), 0755u);  // a folder that was there stays as it was
    EXPECT_EQ(modeOf(root / "Curavia"), 0700u);
    EXPECT_EQ(modeOf(root / "Curavia" / "Documents"), 0700u);

    const auto fresh = root / "Curavia" / "MSDatabase.sqlite";
    ASSERT_TRUE(MyPaths::createPrivateFile(fresh));
    EXPECT_EQ(modeOf(fresh), 0600u);
    const auto old = root / "Curavia" / "old.json";
    make(old, 0644);
    ASSERT_TRUE(MyPaths::createPrivateFile(old));
    EXPECT_EQ(modeOf(old), 0600u);
    EXPECT_EQ(fs::file_size(old), 11u);  // narrowed, not emptied
}

// Many files written at once: new ones and one over an older file, in two folders (one made for
// them), each owner-only with its bytes, no copy left beside; a file whose folder cannot be made fails
// alone and says so.
TEST_F(MyPathsTest, ManyFilesAreWrittenAtomicallyInOneBatch) {
    // old.json starts at 0644, so the batch must replace it with an owner-only file.
    make(root / "old.json", 0644);
    // A regular file named like a folder makes any path below it impossible to create, which gives
    // the one expected failure.
    std::ofstream(root / "not-a-folder") << "x";
    const std::vector<std::pair<fs::path, std::string>> files = {
        {root / "a.json", "{\"a\":1}"},
        {root / "old.json", "new"},
        {root / "bases" / "b.json", std::string(100000, 'b')},
        {root / "not-a-folder" / "c.json", "lost"},
        {root / "bases" / "empty.json", ""},
    };
    // The result is an optional error text: it is set here because of the one bad path, and it is
    // empty when every file was written, as the last call shows.
    const auto failure = MyPaths::writeFilesAtomically(files);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("not-a-folder"), std::string::npos) << *failure;
    for (const auto& [file, bytes] : files) {
        // The failing entry is skipped; every other file, the empty one and the 100000-byte one
        // included, must hold its bytes with no .tmp copy left.
        if (file.parent_path().filename() == "not-a-folder") continue;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << file;
        EXPECT_EQ(modeOf(file), 0600u) << file;
        EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp"))) << file;
    }
    EXPECT_EQ(modeOf(root / "bases"), 0700u);
    EXPECT_FALSE(MyPaths::writeFilesAtomically({{root / "a.json", "again"}}));
}

TEST_F(MyPathsTest, AnOlderInstallIsNarrowedWithoutFollowingLinks) {
    const auto data = root / "Curavia";
    fs::create_directories(data / "Documents" / "mail-1");
    ::chmod(data.c_str(), 0755);
    ::chmod((data / "Documents").c_str(), 0775);
    ::chmod((data / "Documents" / "mail-1").c_str(), 0755);
    make(data / "curavia.log", 0644);
    make(data / "Documents" / "MSDatabase.sqlite-wal", 0664);
    make(data / "Documents" / "mail-1" / "export.csv", 0604);
    make(root / "elsewhere.txt", 0644);
    // The link sits inside the tree being narrowed but points outside it, so its target must keep
    // 0644.
    fs::create_symlink(root / "elsewhere.txt", data / "link");

    MyPaths::narrowToOwner(data);

    const struct {
        fs::path path;
        unsigned mode;
    } expected[] = {
        {data, 0700},
        {data / "Documents", 0700},
        {data / "Documents" / "mail-1", 0700},
        {data / "curavia.log", 0600},
        {data / "Documents" / "MSDatabase.sqlite-wal", 0600},
        {data / "Documents" / "mail-1" / "export.csv", 0600},
        {root / "elsewhere.txt", 0644},  // what a link points to is not the app's
    };
    for (const auto& [path, mode] : expected) EXPECT_EQ(modeOf(path), mode) << path;
}

TEST_F(MyPathsTest, TheLogFileIsOwnerOnly) {
    // Detaching the sink and stderr leaves the file as the only destination; an empty path to
    // setFile closes it afterwards, and stderr is turned back on for later tests.
    MyLog::setSink(nullptr);
    MyLog::setStderrEnabled(false);
    MyLog::setFile(root / "data");
    MyLog::write("signed in: anna@example.org");
    MyLog::setFile({});
    MyLog::setStderrEnabled(true);
    // setFile takes a folder: the folder is made owner-only and the log file inside it gets 0600.
    EXPECT_EQ(modeOf(root / "data"), 0700u);
    EXPECT_EQ(modeOf(root / "data" / "curavia.log"), 0600u);
}

TEST_F(MyPathsTest, OneInstanceHoldsTheDataFolder) {
    const auto lockFile = root / "data" / MyInstanceLock::kFileName;
    std::string why;
    {
        // The lock lasts as long as held, that is, to the end of this block.
        auto held = MyInstanceLock::acquire(lockFile, why);
        ASSERT_TRUE(held) << why;
        EXPECT_EQ(modeOf(lockFile), 0600u);
        // A second acquire in the same process fails while the first is held, and it fills in the
        // reason text.
        EXPECT_FALSE(MyInstanceLock::acquire(lockFile, why));
        EXPECT_NE(why.find("another instance of the app is using the folder"), std::string::npos) << why;
    }
    {
        // A lock held from outside this process blocks acquiring as well.
        test::MyOtherInstance other(lockFile);
        ASSERT_TRUE(other.holds());
        EXPECT_FALSE(MyInstanceLock::acquire(lockFile, why));
    }
    EXPECT_TRUE(MyInstanceLock::acquire(lockFile, why)) << why;  // free again once the other has gone
}

}  // namespace
}  // namespace curavia
