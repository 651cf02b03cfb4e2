/*
 * Keeps the queue of cloud writes in an append-only journal file in its folder, guarded by an
 * instance lock, so queued writes survive a restart. Each journal line is eight lowercase hex
 * digits of a CRC-32, a space and a JSON record: "add" with id, path, children and an optional
 * base, or "done" with an id. Opening replays the journal into entries_, cuts off a torn last
 * line, copies damaged lines to a side file and moves in the entries of an older JSON-array file.
 * append queues and writes an entry; markSent, setAside and removePending go through finish, which
 * writes a done record, and compaction rewrites the file with only the live entries once dead
 * records pile up. Without the lock or the file, entries live in memory only.
 */
#include "account/MyOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "core/MyClock.h"
#include "core/MyInstanceLock.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia {

namespace {

// Compaction waits for at least 64 records and more than twice as many records as live entries: 64
// records with 31 live entries compacts (64 > 62), with 32 it does not (64 is not above 64).
constexpr std::size_t kCompactAfterRecords = 64;

std::uint32_t checksum(std::string_view text) {
    // zlib CRC-32 seeded with 0, over the JSON text only, not the prefix.
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// One journal line. Throws when the record holds text that is not UTF-8.
std::string line(const MyJson& record) {
    // dump() without indent escapes newlines inside strings, so a record always fits on one line.
    const std::string text = record.dump();
    // Eight hex digits, a space and the terminating NUL fill the ten bytes, e.g. "0000abcd "
    // followed by the text and "\n".
    char prefix[10];
    std::snprintf(prefix, sizeof prefix, "%08x ", checksum(text));
    return prefix + text + "\n";
}

std::string addRecord(const MyOutbox::Entry& entry) {
    MyJson record = {{"op", "add"}, {"id", entry.id}, {"path", entry.path}, {"children", entry.children}};
    // Written only when present; replay turns a missing "base" back into std::nullopt.
    if (entry.base) record["base"] = *entry.base;
    return line(record);
}

std::string doneRecord(std::uint64_t id) {
    return line({{"op", "done"}, {"id", id}});
}

// The record of a journal line; discarded when its checksum or its form is wrong.
MyJson parseLine(std::string_view text) {
    // The shortest accepted line is eight digits, a space and one byte of JSON.
    if (text.size() < 10 || text[8] != ' ') return MyJson(MyJson::value_t::discarded);
    std::uint32_t stored = 0;
    for (char c : text.substr(0, 8)) {
        // Only lowercase digits, as %08x writes them, are accepted; an uppercase digit discards
        // the line.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return MyJson(MyJson::value_t::discarded);
        // Four bits per digit, e.g. "0000001f" gives 31.
        stored = stored << 4 | static_cast<std::uint32_t>(digit);
    }
    const std::string_view json = text.substr(9);
    if (checksum(json) != stored) return MyJson(MyJson::value_t::discarded);
    // Parsing without exceptions yields a discarded value on bad JSON, which then fails the checks
    // below.
    MyJson record = MyJson::parse(json, nullptr, false);
    const bool add = record.is_object() && record.value("op", "") == "add" && record.contains("path") &&
                     record["path"].is_string() && record.contains("children");
    const bool done = record.is_object() && record.value("op", "") == "done";
    // The id must be an unsigned integer; a negative or fractional id discards the line.
    if ((!add && !done) || !record.contains("id") || !record["id"].is_number_unsigned())
        return MyJson(MyJson::value_t::discarded);
    return record;
}

std::string systemError(int error) {
    return std::strerror(error);
}

// Writes the whole text; false with errno set when some of it could not be written.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // An interrupted write is retried; a partial write continues with the rest of the text.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A zero-byte write is reported as ENOSPC, so the caller's strerror text has a cause.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    // Syncing the folder makes a created, renamed or removed name durable; if it cannot be opened
    // the sync is skipped silently.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Appends text to an owner-only file and syncs it.
bool appendToFile(const std::filesystem::path& file, std::string_view text, std::string& why) {
    // O_NOFOLLOW refuses a symbolic link as the file; 0600 applies only when the file is created.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = systemError(errno);
        return false;
    }
    const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // errno is read before close(), so `why` describes the failed write or fsync.
    if (!ok) why = systemError(errno);
    ::close(fd);
    return ok;
}

std::string readAll(int fd) {
    std::string content;
    char buffer[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

bool under(const std::string& path, const std::string& prefix) {
    // A plain character prefix; an empty prefix matches every path.
    return path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

MyOutbox::MyOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Opening happens at construction; on failure the object keeps working with entries in memory
    // only.
    open();
}

MyOutbox::~MyOutbox() {
    if (fd_ >= 0) ::close(fd_);
}

void MyOutbox::open() {
    std::string why;
    // The lock comes before the journal, so the journal is opened only while this lock is held.
    lock_ = MyInstanceLock::acquire(folder_ / kLockName, why);
    if (!lock_) {
        MyUtils::log("Error: the outbox is not saved: " + why +
                     "; this session keeps its cloud writes in memory");
        return;
    }
    const auto journal = journalFile();
    // Checked before open() creates the file, so the folder is synced only when a new name
    // appeared.
    const bool existed = std::filesystem::exists(journal);
    fd_ = ::open(journal.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        MyUtils::log("Error: the outbox journal " + journal.string() + " cannot be opened (" +
                     systemError(errno) + "); this session keeps its cloud writes in memory");
        return;
    }
    ::fchmod(fd_, 0600);  // an older install made it readable by others
    if (!existed) syncFolder(folder_);
    // Replay runs before the legacy move, so legacy entries take ids after every id the journal
    // holds.
    replay(readAll(fd_));
    migrateLegacy();
}

void MyOutbox::replay(const std::string& content) {
    // Keyed by id, so live entries come out in append order; try_emplace keeps the first add of an
    // id and a done record erases it. Example: add 1, add 2, done 1 leaves only 2.
    std::map<std::uint64_t, Entry> live;
    std::string damaged;
    std::size_t complete = 0;  // end of the last whole line
    // Only lines ending in '\n' are read; `complete` stops at the start of an unfinished tail.
    while (complete < content.size()) {
        const auto end = content.find('\n', complete);
        if (end == std::string::npos) break;
        const std::string_view text(content.data() + complete, end - complete);
        complete = end + 1;
        const MyJson record = parseLine(text);
        if (record.is_discarded()) {
            damaged.append(text).append("\n");
            continue;
        }
        // Counts every valid record in the file, add and done alike; damaged lines are not
        // counted.
        ++fileRecords_;
        const auto id = record["id"].get<std::uint64_t>();
        // nextId_ ends above every id seen, done records included, so a new entry never reuses
        // one.
        nextId_ = std::max(nextId_, id + 1);
        if (record["op"] == "add")
            live.try_emplace(
                id, Entry{id, record["path"].get<std::string>(), record["children"],
                          record.contains("base") ? std::optional<MyJson>(record["base"]) : std::nullopt});
        else
            live.erase(id);
    }
    // Entries read from the file are already in it, so they are marked saved.
    for (auto& [id, entry] : live) entries_.push_back({std::move(entry), true});

    if (complete < content.size()) {
        // A crash during an append: that append never answered, so its write was never queued.
        MyUtils::log("Outbox: an unfinished last record of the journal was ignored");
        // Cutting back to the last whole line makes the next append start on a line boundary.
        if (::ftruncate(fd_, static_cast<off_t>(complete)) != 0 || ::fsync(fd_) != 0)
            MyUtils::log("Error: the outbox journal could not be cut back: " + systemError(errno));
    }
    if (!damaged.empty()) {
        std::string why;
        const auto aside = folder_ / kDamagedName;
        if (appendToFile(aside, damaged, why))
            MyUtils::log("Error: damaged records of the outbox journal were skipped and kept in " +
                         aside.string());
        else
            MyUtils::log("Error: damaged records of the outbox journal were skipped (" + why + ")");
    }
    // Example: add 1, add 2, done 1 gives three records for one entry, so the file is rewritten
    // with one add line. The rewrite also drops damaged lines, which were copied aside above.
    if (fileRecords_ != entries_.size() || !damaged.empty()) compact();
}

void MyOutbox::migrateLegacy() {
    const auto legacy = folder_ / kLegacyName;
    std::ifstream in(legacy, std::ios::binary);
    // No legacy file means nothing to move.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const MyJson saved = parseJsonOrDiscarded(text.str());
    if (!saved.is_array()) {
        // Kept aside rather than lost, so whatever it held can still be looked at.
        MyUtils::log("Outbox file is not readable, kept aside: " + legacy.string());
        std::error_code error;
        auto aside = legacy;
        aside += ".unreadable";
        std::filesystem::rename(legacy, aside, error);
        return;
    }
    std::size_t moved = 0;
    for (const MyJson& item : saved) {
        // Items without a string path or without children are skipped without a log line.
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string() ||
            !item.contains("children"))
            continue;
        entries_.push_back(
            {Entry{nextId_++, item["path"].get<std::string>(), item["children"], std::nullopt}, false});
        ++moved;
    }
    // The legacy file is removed only inside saveUnsaved, after its entries are synced in the
    // journal; on failure the flag stays set and a later successful save removes it. When no item
    // qualifies, saveUnsaved returns before that step and the file stays.
    legacyUnsaved_ = true;
    std::string why;
    if (!saveUnsaved(why))
        MyUtils::log("Error: the entries of " + legacy.string() + " could not be moved into the journal (" +
                     why + "); the file is kept");
    else
        MyUtils::log("Outbox: " + std::to_string(moved) + " writes of " + std::string(kLegacyName) +
                     " moved into the journal");
}

bool MyOutbox::writeRecords(const std::string& records, std::string& why) {
    if (fd_ < 0) {
        why = "the journal is not open";
        return false;
    }
    // The end offset is taken first, so a failed write or fsync can be cut back to it; errno goes
    // into `why` before ftruncate can change it.
    const off_t before = ::lseek(fd_, 0, SEEK_END);
    if (writeAll(fd_, records) && ::fsync(fd_) == 0) return true;
    why = systemError(errno);
    // Nothing half-written stays behind: the journal is cut back to its last whole record.
    if (before >= 0 && ::ftruncate(fd_, before) == 0) ::fsync(fd_);
    return false;
}

// Writes the entries that are not in the journal yet, oldest first, so the file keeps the order of
// the writes.
bool MyOutbox::saveUnsaved(std::string& why) {
    std::string records;
    std::size_t count = 0;
    // All unsaved entries go out in one write and one fsync.
    for (const auto& pending : entries_)
        if (!pending.saved) {
            records += addRecord(pending.entry);
            ++count;
        }
    if (count == 0) return true;
    if (!writeRecords(records, why)) return false;
    // Entries are marked saved only after the whole buffer is synced; on failure they stay unsaved
    // and are tried again by the next append.
    for (auto& pending : entries_) pending.saved = true;
    fileRecords_ += count;
    if (legacyUnsaved_) {
        legacyUnsaved_ = false;
        std::error_code error;
        std::filesystem::remove(folder_ / kLegacyName, error);
        syncFolder(folder_);
    }
    return true;
}

MyOutbox::Appended MyOutbox::append(const std::string& path, const MyJson& children,
                                    std::optional<MyJson> base) {
    // A dry run with id 0 catches the UTF-8 exception before anything is queued or the mutex is
    // taken.
    try {
        (void)addRecord({0, path, children, base});
    } catch (const MyJson::exception&) {
        // Such a write could never be sent; queued, it would hold back every write after it.
        MyUtils::log("Error: a cloud write holds text that is not UTF-8; it is not queued, kept in " +
                     std::string(kRefusedName));
        const MyJson kept = {{"path", path},
                             {"children", children},
                             {"reason", "text that is not UTF-8"},
                             {"at", millisecondsOf(MyClock::now())}};
        std::string why;
        // The replace handler lets the bad text be dumped into the refused file instead of
        // throwing again.
        appendToFile(refusedFile(), kept.dump(-1, ' ', false, MyJson::error_handler_t::replace) + "\n", why);
        return {std::nullopt, MyError{kDatabaseErrorDomain, kDatabaseErrorInvalidData,
                                      "The values to write are not valid UTF-8 text."}};
    }
    std::lock_guard lock(mutex_);
    // The id is taken and the entry queued even when the save below fails, so the caller gets both
    // an id and an error. While the journal is not open, every append ends that way.
    const std::uint64_t id = nextId_++;
    entries_.push_back({Entry{id, path, children, std::move(base)}, false});
    std::string why;
    if (saveUnsaved(why)) return {id, std::nullopt};
    return {id, MyError{kDatabaseErrorDomain, kDatabaseErrorOperationFailed,
                        "The cloud write could not be saved in the outbox (" + why +
                            "); it is kept in memory until it is sent or the app ends."}};
}

std::optional<MyOutbox::Entry> MyOutbox::peek(const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    for (const auto& pending : entries_)
        if (under(pending.entry.path, pathPrefix)) return pending.entry;
    return std::nullopt;
}

std::vector<MyOutbox::Entry> MyOutbox::pending(const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> result;
    for (const auto& pending : entries_)
        if (under(pending.entry.path, pathPrefix)) result.push_back(pending.entry);
    return result;
}

bool MyOutbox::empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

bool MyOutbox::isPersistent() const {
    std::lock_guard lock(mutex_);
    // False when the journal never opened or could not be reopened after a compaction.
    return fd_ >= 0;
}

void MyOutbox::markSent(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    finish(id);
}

bool MyOutbox::setAside(std::uint64_t id, const std::string& reason) {
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const Pending& p) { return p.entry.id == id; });
    // An id no longer queued counts as set aside.
    if (found == entries_.end()) return true;
    const MyJson kept = {{"path", found->entry.path},
                         {"children", found->entry.children},
                         {"reason", reason},
                         {"at", millisecondsOf(MyClock::now())}};
    std::string why;
    // The entry leaves the queue only after its copy is in the refused file, so a failed copy
    // keeps it queued.
    if (!appendToFile(refusedFile(), kept.dump(-1, ' ', false, MyJson::error_handler_t::replace) + "\n",
                      why)) {
        MyUtils::log("Error: a refused cloud write could not be kept aside (" + why +
                     "); it stays in the outbox");
        return false;
    }
    finish(id);
    return true;
}

std::size_t MyOutbox::removePending(const std::string& pathPrefix) {
    std::lock_guard lock(mutex_);
    std::vector<std::uint64_t> ids;
    for (const auto& pending : entries_)
        if (under(pending.entry.path, pathPrefix)) ids.push_back(pending.entry.id);
    // Each finish may already compact or empty the journal; when that brings fileRecords_ to zero,
    // no rewrite follows.
    for (const auto id : ids) finish(id);
    // The journal would still hold the removed writes (a deleted user's data) until its next
    // compaction.
    if (!ids.empty() && fileRecords_ > 0) compact();
    return ids.size();
}

std::size_t MyOutbox::removeRefused(const std::string& pathPrefix) {
    std::lock_guard lock(mutex_);
    // One JSON object per line; lines that do not parse or lack a string path are always kept as
    // they are.
    std::ifstream in(refusedFile(), std::ios::binary);
    if (!in) return 0;
    std::string kept;
    std::size_t removed = 0;
    for (std::string line; std::getline(in, line);) {
        const MyJson record = MyJson::parse(line, nullptr, false);
        const auto path = record.is_object() ? record.find("path") : record.end();
        if (record.is_object() && path != record.end() && path->is_string() &&
            under(path->get_ref<const std::string&>(), pathPrefix)) {
            ++removed;
            continue;
        }
        kept += line;
        kept += '\n';
    }
    in.close();
    if (removed == 0) return 0;
    // On a failed rewrite the file is left unchanged and 0 is returned even though lines matched.
    if (const auto failure = MyPaths::writeFileAtomically(refusedFile(), kept)) {
        MyUtils::log("Error: the refused writes could not be rewritten (" + *failure + ")");
        return 0;
    }
    return removed;
}

// Records that the entry left the outbox. When that record cannot be written the entry is still
// dropped from this session; the next start sends it once more, which a merge allows.
void MyOutbox::finish(std::uint64_t id) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const Pending& p) { return p.entry.id == id; });
    // Finishing an id twice, or one that was never queued, does nothing.
    if (found == entries_.end()) return;
    const bool saved = found->saved;
    entries_.erase(found);
    // An unsaved entry never reached the journal, so it needs no done record.
    if (!saved) return;
    std::string why;
    if (writeRecords(doneRecord(id), why))
        ++fileRecords_;
    else
        MyUtils::log("Error: the outbox journal could not record a finished write (" + why + ")");
    compactIfWorthIt();
}

void MyOutbox::compactIfWorthIt() {
    if (fd_ < 0) return;
    const bool anySaved =
        std::any_of(entries_.begin(), entries_.end(), [](const Pending& p) { return p.saved; });
    if (!anySaved && fileRecords_ > 0) {
        // Nothing in the journal is live: emptying it is as good as a rewrite, and cheaper.
        if (::ftruncate(fd_, 0) == 0 && ::fsync(fd_) == 0) fileRecords_ = 0;
        return;
    }
    if (fileRecords_ >= kCompactAfterRecords && fileRecords_ > 2 * entries_.size()) compact();
}

// Writes the live entries to a new file and puts it in place of the journal. On failure the old
// journal stays as it was.
bool MyOutbox::compact() {
    if (fd_ < 0) return false;
    const auto journal = journalFile();
    auto temporary = journal;
    temporary += ".tmp";
    std::string records;
    // Unsaved entries are written too, so after success every entry is marked saved.
    for (const auto& pending : entries_) records += addRecord(pending.entry);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0 && writeAll(fd, records) && ::fsync(fd) == 0;
    // errno is kept before close() can change it.
    int failure = errno;
    if (fd >= 0) ::close(fd);
    // rename() puts the new file in place of the journal in one step, so the journal is either the
    // old or the new file.
    if (ok && std::rename(temporary.c_str(), journal.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        MyUtils::log("Error: the outbox journal could not be compacted (" + systemError(failure) +
                     "); the old one is kept");
        ::unlink(temporary.c_str());
        return false;
    }
    // Syncing the folder makes the rename durable before the old descriptor is dropped.
    syncFolder(folder_);
    ::close(fd_);
    // The old descriptor still points at the replaced file, so appends need the new one; it is
    // reopened without O_CREAT.
    fd_ = ::open(journal.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        MyUtils::log("Error: the outbox journal cannot be opened again (" + systemError(errno) +
                     "); this session keeps its next cloud writes in memory");
    for (auto& pending : entries_) pending.saved = true;
    // The new file holds exactly one add record per live entry.
    fileRecords_ = entries_.size();
    return true;
}

}  // namespace curavia
