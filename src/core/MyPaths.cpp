/*
 * Resolves the app's folders from XDG variables or, after setRoot, below one override root, both
 * read under a shared mutex. Folders and files are created owner-only with POSIX calls. A single
 * file is written by syncing a .tmp copy beside it, renaming the copy over the file and syncing
 * its folder. The batch version writes every copy first, syncs them together, then renames each
 * and syncs each distinct folder once.
 */
#include "core/MyPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace curavia {

namespace {
std::mutex pathsMutex;
std::optional<std::filesystem::path> rootOverride;

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    // A set, non-empty variable wins; otherwise the fallback sits below HOME, or below the working
    // folder when HOME is unset or empty. Example: no XDG_DATA_HOME and HOME /home/u give
    // /home/u/.local/share.
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackBelowHome;
}
}  // namespace

std::filesystem::path MyPaths::appDataDirectory() {
    std::lock_guard lock(pathsMutex);
    if (rootOverride) return *rootOverride / "data";
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Curavia";
}

std::filesystem::path MyPaths::documentsDirectory() {
    std::lock_guard lock(pathsMutex);
    if (rootOverride) return *rootOverride / "Documents";
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Curavia" / "Documents";
}

std::filesystem::path MyPaths::userDocumentsDirectory() {
    std::lock_guard lock(pathsMutex);
    if (rootOverride) return *rootOverride / "UserDocuments";
    return xdgFolder("XDG_DOCUMENTS_DIR", "Documents");
}

void MyPaths::setRoot(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(pathsMutex);
    rootOverride = std::move(root);
}

void MyPaths::createPrivateDirectories(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    std::vector<std::filesystem::path> missing;
    // Walks up from the folder, collecting each missing ancestor until one exists, the path
    // empties, or the root is reached. Example: for /a/b/c with only /a present, missing holds
    // /a/b/c, then /a/b.
    for (auto at = folder; !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    error.clear();
    // Created outermost first with mode 0700; EEXIST is accepted, so a folder made meanwhile by
    // another process is not a failure.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        if (::mkdir(at->c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return;
        }
    }
    // A path that exists but is not a folder ends as not_a_directory.
    if (!std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
}

bool MyPaths::createPrivateFile(const std::filesystem::path& file) {
    // Without O_TRUNC, an existing file keeps its content; O_NOFOLLOW makes open fail on a
    // symbolic link at the path, answering false.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // fchmod narrows a file that already existed with wider permissions, since the mode given to
    // open applies only on creation.
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return narrowed;
}

void MyPaths::narrowToOwner(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const auto narrow = [](const fs::path& path, fs::perms allowed) {
        std::error_code error;
        const auto status = fs::symlink_status(path, error);
        if (error || fs::is_symlink(status)) return;
        // Only bits outside allowed are removed, so nothing is ever granted. Example: a file at
        // 0755 loses 0155 and ends at 0600; a folder at 0755 ends at 0700.
        const fs::perms wider = status.permissions() & ~allowed;
        if (wider != fs::perms::none) fs::permissions(path, wider, fs::perm_options::remove, error);
    };
    std::error_code error;
    // The top folder must be a real folder, not a symbolic link to one.
    if (!fs::is_directory(fs::symlink_status(folder, error))) return;
    narrow(folder, fs::perms::owner_all);
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        const bool isFolder = it->is_directory(error) && !it->is_symlink(error);
        narrow(it->path(), isFolder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
}

namespace {

// Reads errno at the moment of the call, so callers build the text before close or unlink can
// change it.
std::string failureReason(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes the bytes (synced when asked) and closes the file; on failure the file is removed and the
// reason answered.
std::optional<std::string> writeAllOrUnlink(int fd, std::string_view bytes, const std::filesystem::path& file,
                                            bool sync) {
    const auto fail = [&](std::string_view what) {
        auto text = failureReason(what, file);
        ::close(fd);
        ::unlink(file.c_str());
        return text;
    };
    // Loops over partial writes and retries a write interrupted by a signal.
    for (std::size_t written = 0; written < bytes.size();) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("Cannot write");
        written += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) return fail("Cannot sync");
    if (::close(fd) != 0) {
        auto text = failureReason("Cannot close", file);
        ::unlink(file.c_str());
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> renameOver(const std::filesystem::path& temporary,
                                      const std::filesystem::path& path) {
    // rename replaces the target in one step, so readers see either the old file or the whole new
    // one; on failure the copy is removed.
    if (::rename(temporary.c_str(), path.c_str()) == 0) return std::nullopt;
    auto text = failureReason("Cannot rename over", path);
    ::unlink(temporary.c_str());
    return text;
}

// A rename is durable only once the folder is synced.
void syncFolderOf(const std::filesystem::path& path) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Linux syncs a whole file system in one call; elsewhere each file is synced as it is written.
#ifdef __linux__
constexpr bool kSyncsFileSystem = true;
bool syncFileSystemOf(int fd) {
    // syncfs flushes everything pending on the file system that holds fd.
    return ::syncfs(fd) == 0;
}
#else
constexpr bool kSyncsFileSystem = false;
bool syncFileSystemOf(int) {
    return true;
}
#endif

}  // namespace

std::optional<std::string> MyPaths::writeFileAtomically(const std::filesystem::path& path,
                                                        std::string_view bytes) {
    std::error_code folderError;
    if (path.has_parent_path()) createPrivateDirectories(path.parent_path(), folderError);
    if (folderError) return "Cannot create " + path.parent_path().string() + ": " + folderError.message();
    auto temporary = path;
    // Example: notes.json is written through notes.json.tmp; O_TRUNC discards any copy left over
    // from an earlier write.
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return failureReason("Cannot create", temporary);
    // The copy is synced before the rename, so the renamed file never refers to unwritten data.
    if (auto failure = writeAllOrUnlink(fd, bytes, temporary, true)) return failure;
    if (auto failure = renameOver(temporary, path)) return failure;
    syncFolderOf(path);
    return std::nullopt;
}

std::optional<std::string> MyPaths::writeFilesAtomically(
    const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
    std::optional<std::string> firstFailure;
    // Every failure is recorded but only the first is answered; the loop goes on with the
    // remaining files.
    const auto failed = [&](std::string reason) {
        if (!firstFailure) firstFailure = std::move(reason);
    };
    // The copies first, unsynced; the files they replace stay whole meanwhile.
    std::vector<std::pair<std::filesystem::path, const std::filesystem::path*>> written;
    written.reserve(files.size());
    int anyFd = -1;
    for (const auto& [path, bytes] : files) {
        std::error_code folderError;
        if (path.has_parent_path()) createPrivateDirectories(path.parent_path(), folderError);
        if (folderError) {
            failed("Cannot create " + path.parent_path().string() + ": " + folderError.message());
            continue;
        }
        auto temporary = path;
        temporary += ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            failed(failureReason("Cannot create", temporary));
            continue;
        }
        // Without one sync for the whole file system, each copy is synced on its own.
        if (auto failure = writeAllOrUnlink(fd, bytes, temporary, !kSyncsFileSystem)) {
            failed(std::move(*failure));
            continue;
        }
        // Each entry pairs the copy's path with a pointer into files, valid for this call.
        written.emplace_back(std::move(temporary), &path);
        // One read-only descriptor on the first written copy names the file system that syncfs
        // flushes.
        if (anyFd < 0) anyFd = ::open(written.back().first.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // Every copy's data is on the disk before any rename makes it the file.
    if (anyFd >= 0) {
        const bool synced = syncFileSystemOf(anyFd);
        ::close(anyFd);
        // A failed sync removes every copy and renames nothing, so each file keeps its old
        // content.
        if (!synced) {
            failed(failureReason("Cannot sync", written.front().first));
            for (const auto& [temporary, path] : written) ::unlink(temporary.c_str());
            return firstFailure;
        }
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& [temporary, path] : written) {
        if (auto failure = renameOver(temporary, *path)) {
            failed(std::move(*failure));
            continue;
        }
        const auto folder = path->parent_path();
        // Distinct folders are gathered so each is synced once: a/x, a/y and b/z give two folder
        // syncs.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    // The name "file" is only there so that syncFolderOf's parent_path yields the folder itself.
    for (const auto& folder : folders) syncFolderOf(folder / "file");
    return firstFailure;
}

}  // namespace curavia
