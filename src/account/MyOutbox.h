#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

class MyInstanceLock;

// Cloud writes on their way to the cloud, kept in an append-only journal of the app data folder so
// that they survive a quit, a crash or a full disk, and are sent in order. Every entry is a merge of
// children at a path, so sending one twice does no harm.
//
// outbox.journal is text, one record a line:
//   <CRC-32 of the JSON text, 8 lower-case hex digits> <space> <JSON text> <newline>
//   {"op":"add","id":7,"path":"prod/users/u1/profile","children":{...}}   a write was queued
//   {"op":"add","id":8,"path":"...","children":{...},"base":{...}}        a record's merge write
//   {"op":"done","id":7}                                                 it left the outbox
// An append writes its records in one go and syncs them (fsync) before it answers; when it fails
// (a full disk) the file is cut back to where it was. At opening, a torn last line (a crash during an
// append, which therefore never answered) is cut off, a damaged line elsewhere is copied into
// outbox.journal.damaged and skipped, and the other records are replayed. Finished records are
// compacted away: the live records go to a new file, synced, renamed over the journal, and the
// folder is synced; when nothing is live the journal is simply emptied.
// A write the cloud refused for good goes to outbox-refused.jsonl (one JSON object a line, with the
// reason) rather than away. Every file is owner-only.
// The journal has one writer: the outbox holds the lock of outbox.lock; without it (another instance
// of the app runs on the folder) nothing is read or written and writes are kept in memory only.
class MyOutbox {
  public:
    struct Entry {
        std::uint64_t id = 0;
        std::string path;
        MyJson children;
        // Present for a record's merge write: `children` is then the device's whole record and
        // `base` the version it was changed from (null when the device knew none).
        std::optional<MyJson> base;
    };

    // The answer of an append. No id: the write was not queued (its text is not UTF-8; it was set
    // aside). An id with an error: the write is queued in memory only, because the journal could not
    // be written; it is lost if the app ends before it is sent, and goes into the journal with the
    // next append that can be written.
    struct Appended {
        std::optional<std::uint64_t> id;
        MyOptionalError error;
    };

    static constexpr const char* kJournalName = "outbox.journal";
    static constexpr const char* kLockName = "outbox.lock";
    static constexpr const char* kDamagedName = "outbox.journal.damaged";
    static constexpr const char* kRefusedName = "outbox-refused.jsonl";
    static constexpr const char* kLegacyName = "outbox.json";  // the whole-file outbox of earlier versions

    // Opens the journal in `folder` (creating it), and moves the entries of an outbox.json into it.
    explicit MyOutbox(std::filesystem::path folder);
    ~MyOutbox();
    MyOutbox(const MyOutbox&) = delete;
    MyOutbox& operator=(const MyOutbox&) = delete;

    Appended append(const std::string& path, const MyJson& children,
                    std::optional<MyJson> base = std::nullopt);

    // The oldest pending entry whose path lies under the prefix.
    std::optional<Entry> peek(const std::string& pathPrefix = "") const;
    // The pending entries whose path lies under the prefix, oldest first.
    std::vector<Entry> pending(const std::string& pathPrefix = "") const;
    bool empty() const;

    // The cloud took the write.
    void markSent(std::uint64_t id);
    // The cloud refused the write for good: it is copied with the reason into outbox-refused.jsonl
    // and leaves the outbox. False (the write stays) when that copy cannot be written.
    bool setAside(std::uint64_t id, const std::string& reason);
    // Drops the pending writes under the prefix (a user's node, when the account goes); answers how many.
    std::size_t removePending(const std::string& pathPrefix);
    // Drops the refused writes under the prefix from outbox-refused.jsonl (they hold the user's data
    // too); answers how many. Lines that cannot be read stay.
    std::size_t removeRefused(const std::string& pathPrefix);

    // Whether the writes are kept in the journal (false: another instance holds the folder, or the
    // journal cannot be opened).
    bool isPersistent() const;
    std::filesystem::path journalFile() const { return folder_ / kJournalName; }
    std::filesystem::path refusedFile() const { return folder_ / kRefusedName; }

  private:
    struct Pending {
        Entry entry;
        bool saved = false;  // in the journal
    };

    void open();
    void replay(const std::string& content);
    void migrateLegacy();
    bool writeRecords(const std::string& records, std::string& why);
    bool saveUnsaved(std::string& why);
    void finish(std::uint64_t id);
    void compactIfWorthIt();
    bool compact();

    const std::filesystem::path folder_;
    std::unique_ptr<MyInstanceLock> lock_;
    int fd_ = -1;
    mutable std::mutex mutex_;
    std::vector<Pending> entries_;
    std::size_t fileRecords_ = 0;  // records in the journal, live or finished
    std::uint64_t nextId_ = 1;
    bool legacyUnsaved_ = false;  // outbox.json is removed once its entries are in the journal
};

}  // namespace curavia
