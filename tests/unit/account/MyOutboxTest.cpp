/*
 * Tests the on-disk outbox, which keeps pending database writes in a journal file inside a folder.
 * The tests cover replay order across reopenings, removal by path prefix, owner-only file modes,
 * recovery from torn or damaged records, a full disk, refused and non-UTF-8 writes, moving in an
 * older outbox file, and the lock that allows one writer. Each test works in its own temporary
 * root, named by process id and test name, which is removed before and after the test. `reopened`
 * builds a fresh outbox on the folder and lists what it would replay, which is why earlier
 * outboxes are closed in inner scopes first.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "CuraviaTestEnvironment.h"
#include "MyOtherInstance.h"
#include "account/MyOutbox.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so comparisons see every byte, including a missing final
// newline.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps only the permission bits; a failed `stat` gives 0, which matches none of the expected
// modes.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The disk "fills up" at `bytes` of any file this process writes: past it a write fails (EFBIG),
// as it would with ENOSPC on a full file system.
class DiskFullAt {
  public:
    // SIGXFSZ is ignored so that going past the limit makes the write fail with EFBIG instead of
    // ending the process.
    explicit DiskFullAt(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; the hard limit stays as saved so the destructor can raise
        // the soft one again.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the previous signal handler, so later tests can write freely.
    ~DiskFullAt() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class MyOutboxTest : public test::CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        // The process id and the test name keep parallel runs and separate tests from sharing a
        // folder.
        root = fs::temp_directory_path() / ("curavia-outbox-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers from an earlier run that stopped before TearDown.
        fs::remove_all(root);
        fs::create_directories(root);
        // The data folder is not created here; the outbox creates it, which is how the mode test
        // sees the mode the outbox sets.
        folder = root / "data";
    }
    void TearDown() override {
        fs::remove_all(root);
        CuraviaTest::TearDown();
    }

    static std::vector<std::string> pathsOf(const MyOutbox& outbox) {
        std::vector<std::string> paths;
        for (const auto& entry : outbox.pending()) paths.push_back(entry.path);
        return paths;
    }
    // Opens a temporary outbox; any earlier outbox on the same folder must already be closed,
    // because a second one in the same process is not persistent.
    std::vector<std::string> reopened() const { return pathsOf(MyOutbox(folder)); }
    fs::path journal() const { return folder / MyOutbox::kJournalName; }

    fs::path root;
    fs::path folder;
};

TEST_F(MyOutboxTest, AppendsAreReplayedInOrderAfterAReopenAndSentOnesAreGone) {
    {
        MyOutbox outbox(folder);
        for (const char* path : {"p/a", "p/b", "q/c", "p/d"})
            EXPECT_FALSE(outbox.append(path, {{"n", 1}}).error);
        // `peek` with a prefix gives the oldest pending write under it; marking it sent removes it
        // from the pending list.
        const auto first = outbox.peek("p/");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->path, "p/a");
        outbox.markSent(first->id);
        EXPECT_EQ(outbox.pending("q/").size(), 1u);
    }
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/b", "q/c", "p/d"}));
    {
        MyOutbox outbox(folder);
        // Removes the two remaining "p/" writes and returns their count, leaving "q/c".
        EXPECT_EQ(outbox.removePending("p/"), 2u);  // a user's writes go with the user's account
        // `append` reports the new id and, separately, whether saving to disk failed.
        const auto id = outbox.append("p/e", {{"n", 2}}).id;
        ASSERT_TRUE(id);
        EXPECT_GT(*id, outbox.peek()->id);  // ids keep growing across reopenings
    }
    EXPECT_EQ(reopened(), (std::vector<std::string>{"q/c", "p/e"}));
    {
        MyOutbox outbox(folder);
        while (const auto entry = outbox.peek()) outbox.markSent(entry->id);
    }
    EXPECT_EQ(fs::file_size(journal()), 0u);  // nothing live: emptied
}

TEST_F(MyOutboxTest, FilesAreOwnerOnlyFromTheirFirstWrite) {
    // A permissive umask would leave 0755 and 0644, so the expected modes show that the outbox
    // sets them itself.
    const auto mask = ::umask(022);
    {
        MyOutbox outbox(folder);
        outbox.append("p/a", {{"n", 1}});
        // Setting a write aside creates the refused file, so its mode can be checked too.
        outbox.setAside(outbox.peek()->id, "Permission denied");
    }
    ::umask(mask);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(journal()), 0600u);
    EXPECT_EQ(modeOf(folder / MyOutbox::kRefusedName), 0600u);
}

// A deleted user's refused writes go from the file kept aside; another user's, and lines that
// cannot be read, stay.
TEST_F(MyOutboxTest, RemovingAUsersRefusedWritesKeepsTheOthers) {
    MyOutbox outbox(folder);
    // "u1/" with its slash must not match "u10", so only two of the three writes belong to the
    // removed user.
    for (const char* path :
         {"prod/users/u1/profile", "prod/users/u10/profile", "prod/users/u1/therapies/t"}) {
        outbox.append(path, {{"n", 1}});
        ASSERT_TRUE(outbox.setAside(outbox.peek()->id, "Permission denied"));
    }
    // An unreadable line cannot be matched to any user, so it stays.
    std::ofstream(outbox.refusedFile(), std::ios::app) << "not json\n";
    EXPECT_EQ(outbox.removeRefused("prod/users/u1/"), 2u);
    std::ifstream in(outbox.refusedFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("prod/users/u10/profile"), std::string::npos);
    EXPECT_EQ(lines[1], "not json");
    EXPECT_EQ(modeOf(outbox.refusedFile()), 0600u);
    // A second removal finds nothing, so it returns 0.
    EXPECT_EQ(outbox.removeRefused("prod/users/u1/"), 0u);
}

TEST_F(MyOutboxTest, ATornLastRecordIsIgnoredAndTheOthersReplayed) {
    {
        MyOutbox outbox(folder);
        outbox.append("p/a", {{"n", 1}});
        outbox.append("p/b", {{"n", 2}});
    }
    const auto whole = readFile(journal());
    {
        // A record cut off mid-line, as when the app stops during a write.
        std::ofstream(journal(), std::ios::app | std::ios::binary)
            << R"(0badc0de {"op":"add","id":3,"path":"p/)";
    }
    {
        MyOutbox outbox(folder);
        EXPECT_EQ(pathsOf(outbox), (std::vector<std::string>{"p/a", "p/b"}));
        EXPECT_TRUE(logged("unfinished last record"));
        EXPECT_EQ(readFile(journal()), whole);  // cut back, so the next record starts on its own line
        outbox.append("p/c", {{"n", 3}});
    }
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/a", "p/b", "p/c"}));
}

TEST_F(MyOutboxTest, ADamagedRecordInTheMiddleIsKeptAsideAndTheOthersReplayed) {
    {
        MyOutbox outbox(folder);
        for (const char* path : {"p/a", "p/b", "p/c"}) outbox.append(path, {{"name", "Anna"}});
    }
    auto text = readFile(journal());
    const auto second = text.find("p/b");
    ASSERT_NE(second, std::string::npos);
    // Changing one byte after the path makes the stored checksum disagree with the record.
    text[second + 4] = 'X';  // one byte changed: the checksum no longer matches
    { std::ofstream(journal(), std::ios::trunc | std::ios::binary) << text; }
    {
        MyOutbox outbox(folder);
        EXPECT_EQ(pathsOf(outbox), (std::vector<std::string>{"p/a", "p/c"}));
        EXPECT_TRUE(logged("damaged records"));
    }
    // The damaged record is copied to its own file rather than dropped.
    EXPECT_NE(readFile(folder / MyOutbox::kDamagedName).find("p/b"), std::string::npos);
    EXPECT_EQ(readFile(journal()).find("p/b"), std::string::npos);  // compacted away
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/a", "p/c"}));
}

TEST_F(MyOutboxTest, AFullDiskKeepsTheJournalAndSaysTheWriteIsOnlyInMemory) {
    {
        MyOutbox outbox(folder);
        outbox.append("p/a", {{"n", 1}});
        outbox.append("p/b", {{"n", 2}});
        const auto before = readFile(journal());
        {
            // The limit leaves 20 bytes of room, too few for a record with 200 characters of text.
            DiskFullAt full(before.size() + 20);
            const auto appended = outbox.append("p/c", {{"text", std::string(200, 'x')}});
            ASSERT_TRUE(appended.id);                // still queued for this session...
            ASSERT_TRUE(appended.error);             // ...but the caller learns that it is not saved
            EXPECT_EQ(readFile(journal()), before);  // nothing half-written, nothing lost
        }
        EXPECT_EQ(pathsOf(outbox), (std::vector<std::string>{"p/a", "p/b", "p/c"}));

        // Room again: the next append saves the unsaved write first, so the order holds.
        EXPECT_FALSE(outbox.append("p/d", {{"n", 4}}).error);
    }
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/a", "p/b", "p/c", "p/d"}));
}

// Marking the first record sent leaves a finished record, so the next opening tries to compact the
// journal.
TEST_F(MyOutboxTest, ACompactionOnAFullDiskLeavesTheOldJournal) {
    {
        MyOutbox outbox(folder);
        outbox.append("p/a", {{"n", 1}});
        outbox.append("p/b", {{"n", 2}});
        outbox.markSent(outbox.peek()->id);  // a finished record: the next opening compacts
    }
    const auto before = readFile(journal());
    {
        // An 8-byte limit is smaller than the compacted journal, so writing the replacement file
        // fails.
        DiskFullAt full(8);
        MyOutbox outbox(folder);
        EXPECT_EQ(pathsOf(outbox), (std::vector<std::string>{"p/b"}));
        EXPECT_TRUE(logged("could not be compacted"));
    }
    EXPECT_EQ(readFile(journal()), before);
    // The failed compaction leaves no temporary file behind, and the old journal still replays.
    EXPECT_FALSE(fs::exists(folder / "outbox.journal.tmp"));
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/b"}));
}

TEST_F(MyOutboxTest, TextThatIsNotUtf8IsKeptAsideAndDoesNotHoldBackTheOthers) {
    {
        MyOutbox outbox(folder);
        // A byte that cannot be UTF-8 makes the write refused outright: it gets no id and is set
        // aside with its reason.
        const auto refused = outbox.append("p/a", {{"name", "Ann\xff"}});
        EXPECT_FALSE(refused.id);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, kDatabaseErrorInvalidData);
        EXPECT_TRUE(logged("not UTF-8"));
        // The refusal does not stop the next valid write from being saved.
        EXPECT_FALSE(outbox.append("p/b", {{"name", "Bruno"}}).error);
    }
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/b"}));
    const auto aside = readFile(folder / MyOutbox::kRefusedName);
    EXPECT_NE(aside.find("p/a"), std::string::npos);
    EXPECT_NE(aside.find("not UTF-8"), std::string::npos);
}

TEST_F(MyOutboxTest, AnOlderOutboxFileMovesIntoTheJournalOnce) {
    fs::create_directories(folder);
    {
        // An older outbox written as one JSON array; the entry whose path is not text is skipped.
        std::ofstream(folder / MyOutbox::kLegacyName)
            << R"([{"path":"p/a","children":{"n":1}},{"path":12},{"path":"p/b","children":{"n":2}}])";
    }
    {
        MyOutbox outbox(folder);
        EXPECT_EQ(pathsOf(outbox), (std::vector<std::string>{"p/a", "p/b"}));
        outbox.append("p/c", {{"n", 3}});
    }
    // After the move the old file is deleted, so its writes are not replayed twice.
    EXPECT_FALSE(fs::exists(folder / MyOutbox::kLegacyName));
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/a", "p/b", "p/c"}));
}

TEST_F(MyOutboxTest, ASecondWriterOfTheJournalNeitherReadsNorWritesIt) {
    {
        MyOutbox outbox(folder);
        outbox.append("p/a", {{"n", 1}});
    }
    const auto before = readFile(journal());
    {
        // Another process holds the lock file for the folder.
        test::MyOtherInstance first(folder / MyOutbox::kLockName);
        ASSERT_TRUE(first.holds());
        MyOutbox second(folder);
        // Without the lock, the outbox works in memory only: it neither reads nor writes the
        // journal.
        EXPECT_FALSE(second.isPersistent());
        EXPECT_TRUE(logged("another instance of the app is using the folder"));
        const auto appended = second.append("p/b", {{"n", 2}});
        EXPECT_TRUE(appended.id);
        // The write gets an id for this session but reports that it was not saved.
        EXPECT_TRUE(appended.error);
        EXPECT_EQ(readFile(journal()), before);
    }
    // Once the other holder has gone, a reopened outbox sees only the write saved before.
    EXPECT_EQ(reopened(), (std::vector<std::string>{"p/a"}));

    // In one process too: a second outbox on the folder would compact the journal under the first.
    MyOutbox first(folder);
    EXPECT_TRUE(first.isPersistent());
    // Within one process the second outbox on the folder is also kept off disk.
    EXPECT_FALSE(MyOutbox(folder).isPersistent());
}

}  // namespace
}  // namespace curavia
