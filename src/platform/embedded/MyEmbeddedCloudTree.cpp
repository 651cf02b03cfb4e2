/*
 * Serves the embedded cloud's JSON tree: reads, whole-value writes, multi-location merges,
 * compare-and-set writes and live listeners. Each request parses its path, resolves the caller
 * with principal under mutex_, asks the shipped rules for permission, and then works through
 * MyEmbeddedTree on db_. Writes run in a transaction and then call announce, which builds events
 * for every listener at, above or below the written location and delivers them after mutex_ is
 * released. listeners_ is guarded by listenersMutex_, which announce and listen take before
 * letting go of mutex_, so listeners hear writes in the order they were made.
 */
#include "platform/embedded/MyEmbeddedCloud.h"

#include <algorithm>

#include "core/MySqlite.h"
#include "platform/embedded/MyEmbeddedCloudHelpers.h"
#include "platform/embedded/MyEmbeddedTree.h"

namespace curavia {

using namespace embedded;

MyCloudResult<MyJson> MyEmbeddedCloud::read(const std::optional<std::string>& idToken,
                                            const std::string& pathText) {
    return checkedRead(idToken, pathText, &MyEmbeddedTree::read);
}

MyCloudResult<MyJson> MyEmbeddedCloud::readShallow(const std::optional<std::string>& idToken,
                                                   const std::string& pathText) {
    return checkedRead(idToken, pathText, &MyEmbeddedTree::readShallow);
}

// Read and readShallow differ only in the member function called at the end; the parsing, caller
// lookup and rules check are shared.
MyCloudResult<MyJson> MyEmbeddedCloud::checkedRead(
    const std::optional<std::string>& idToken, const std::string& pathText,
    MyJson (MyEmbeddedTree::*treeRead)(const std::vector<std::string>&)) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    // A malformed path is refused before the lock is taken.
    if (!path) return refused<MyJson>({MyCloudFailure::Kind::InvalidData, problem});
    try {
        std::lock_guard lock(mutex_);
        // who.value holds no principal for an anonymous caller; the rules decide what such a
        // caller may read.
        auto who = principal(idToken);
        if (who.failure) return refused<MyJson>(*who.failure);
        if (!MyEmbeddedRules::shipped().canRead(*who.value, *path))
            return refused<MyJson>({MyCloudFailure::Kind::PermissionDenied, "Permission denied"});
        MyEmbeddedTree tree(*db_);
        return {(tree.*treeRead)(*path), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyJson>(storageFailure(error));
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::update(const std::optional<std::string>& idToken,
                                                      const std::string& pathText, const MyJson& children) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, problem};
    if (!children.is_object())
        return MyCloudFailure{
            MyCloudFailure::Kind::InvalidData,
            "Invalid data; couldn't parse JSON object. Are you sending a JSON object with valid key "
            "names?"};
    // The count is checked before any key is parsed, so an oversized merge costs no parsing.
    if (children.size() > kMaxMergeKeys)
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                              "Invalid data; a merge may name at most " + std::to_string(kMaxMergeKeys) +
                                  " children, this one names " + std::to_string(children.size())};
    // Each key names a location below the path; none may hold another.
    std::vector<std::pair<MyEmbeddedTree::Path, const MyJson*>> targets;
    // Each key parses to one or more segments appended below the base path: base users/u1 with a
    // key parsing to profile and name targets users/u1/profile/name.
    for (const auto& [key, value] : children.items()) {
        auto relative = MyEmbeddedTree::parsePath(key, &problem);
        // An empty relative path would name the base location itself and is refused.
        if (!relative || relative->empty())
            return MyCloudFailure{
                MyCloudFailure::Kind::InvalidData,
                "Invalid data; key \"" + key + "\" is empty or contains . $ # [ ] or control characters"};
        MyEmbeddedTree::Path target = *path;
        target.insert(target.end(), relative->begin(), relative->end());
        // Each value is validated at the depth it will land at, not at the depth of the base path.
        if (auto invalid = MyEmbeddedTree::validate(value, target.size()))
            return MyCloudFailure{MyCloudFailure::Kind::InvalidData, *invalid};
        targets.emplace_back(std::move(target), &value);
    }
    // In path order a location that holds another comes right before the first location it holds.
    std::vector<const MyEmbeddedTree::Path*> ordered;
    ordered.reserve(targets.size());
    for (const auto& target : targets) ordered.push_back(&target.first);
    // After sorting, any ancestor sits right before a location it holds: a, a/b/c, a/x sorts to
    // that order, and a flags a/b/c. Equal paths count too, since the size test accepts equal
    // lengths.
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return *a < *b; });
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        const auto& a = *ordered[i - 1];
        const auto& b = *ordered[i];
        if (a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin()))
            return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                                  "Invalid data; path " + MyEmbeddedTree::joinPath(a) +
                                      " is an ancestor of " + MyEmbeddedTree::joinPath(b) +
                                      " in the same update"};
    }
    try {
        // A unique_lock because announce unlocks it before calling listeners.
        std::unique_lock lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return who.failure;
        // Every target is checked before anything is written, so a denied merge changes nothing.
        for (const auto& [target, value] : targets)
            if (!MyEmbeddedRules::shipped().canWrite(*who.value, target))
                return MyCloudFailure{MyCloudFailure::Kind::PermissionDenied, "Permission denied"};
        MySqliteTransaction transaction(*db_);
        MyEmbeddedTree tree(*db_);
        // No target holds another, so the writes cannot overwrite each other whatever their order.
        for (const auto& [target, value] : targets) tree.write(target, *value);
        transaction.commit();
        // Listeners get one Patch at the base path carrying the whole children object, as sent.
        announce(lock, tree, *path, MyDatabaseEvent::Kind::Patch, children);
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::set(const std::optional<std::string>& idToken,
                                                   const std::string& pathText, const MyJson& value) {
    // The empty version makes this an unconditional write.
    return setIfVersion(idToken, pathText, value, {});
}

// A 16-byte generic hash of the dump text, encoded as 22 base64url characters; two values with the
// same dump share a version.
std::string MyEmbeddedCloud::versionOf(const MyJson& value) {
    const std::string text = value.dump();
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return base64Url(digest, sizeof digest);
}

MyCloudResult<MyVersionedValue> MyEmbeddedCloud::readVersioned(const std::optional<std::string>& idToken,
                                                               const std::string& pathText) {
    // The version describes the value as read; setIfVersion compares against a fresh read under
    // the lock.
    auto read = checkedRead(idToken, pathText, &MyEmbeddedTree::read);
    if (read.failure) return {std::nullopt, read.failure};
    std::string version = versionOf(*read.value);
    return {MyVersionedValue{std::move(*read.value), std::move(version)}, std::nullopt};
}

// An empty `version` writes unconditionally.
std::optional<MyCloudFailure> MyEmbeddedCloud::setIfVersion(const std::optional<std::string>& idToken,
                                                            const std::string& pathText, const MyJson& value,
                                                            const std::string& version,
                                                            MyVersionedValue* current) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, problem};
    if (auto invalid = MyEmbeddedTree::validate(value, path->size()))
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData, *invalid};
    try {
        std::unique_lock lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return who.failure;
        if (!MyEmbeddedRules::shipped().canWrite(*who.value, *path))
            return MyCloudFailure{MyCloudFailure::Kind::PermissionDenied, "Permission denied"};
        MySqliteTransaction transaction(*db_);
        MyEmbeddedTree tree(*db_);
        // The check runs under mutex_ and inside the write's transaction, so no other write can
        // land between the comparison and the write.
        if (!version.empty()) {
            MyJson now = tree.read(*path);
            std::string nowVersion = versionOf(now);
            if (nowVersion != version) {
                // current is filled only on a mismatch, handing the caller the value and version
                // to retry from.
                if (current) *current = {std::move(now), std::move(nowVersion)};
                return MyCloudFailure{MyCloudFailure::Kind::Stale,
                                      "The location changed since the version the write was based on."};
            }
        }
        tree.write(*path, value);
        transaction.commit();
        announce(lock, tree, *path, MyDatabaseEvent::Kind::Put, value);
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

namespace {

// Equal paths hold each other, and the empty path holds every path.
bool holds(const MyEmbeddedTree::Path& outer, const MyEmbeddedTree::Path& inner) {
    return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// The event path of `at` seen from `listened`, which holds it: "/" or "/a/b".
std::string relativePath(const MyEmbeddedTree::Path& listened, const MyEmbeddedTree::Path& at) {
    std::string text;
    // listened a with at a/b/c gives "/b/c"; equal paths give "/".
    for (std::size_t i = listened.size(); i < at.size(); ++i) text += "/" + at[i];
    return text.empty() ? "/" : text;
}

}  // namespace

MyCloudResult<MyListenerId> MyEmbeddedCloud::listen(const std::optional<std::string>& idToken,
                                                    const std::string& pathText, Listener listener) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return refused<MyListenerId>({MyCloudFailure::Kind::InvalidData, problem});
    // An empty function is refused before any lock is taken.
    if (!listener) return refused<MyListenerId>({MyCloudFailure::Kind::InvalidData, "No listener."});
    try {
        std::unique_lock lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return refused<MyListenerId>(*who.failure);
        if (!MyEmbeddedRules::shipped().canRead(*who.value, *path))
            return refused<MyListenerId>({MyCloudFailure::Kind::PermissionDenied, "Permission denied"});
        MyEmbeddedTree tree(*db_);
        // The first event is a Put at "/" carrying the whole current value of the location.
        MyDatabaseEvent first{MyDatabaseEvent::Kind::Put, "/", tree.read(*path)};
        // The first event goes out before any write after this read can tell its own.
        std::lock_guard listening(listenersMutex_);
        // listenersMutex_ is taken before mutex_ is let go, so a writer that follows blocks in
        // announce until this listener is registered and has its first event.
        lock.unlock();
        // Ids come from a counter that grows with each registration.
        const MyListenerId id = ++lastListener_;
        listeners_[id] = {*path, listener};
        listener(first);
        return {id, std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyListenerId>(storageFailure(error));
    }
}

// announce holds listenersMutex_ while it delivers, so this waits for a delivery in progress, and
// once it returns the listener is not called again.
void MyEmbeddedCloud::stopListening(MyListenerId listener) {
    std::lock_guard listening(listenersMutex_);
    listeners_.erase(listener);
}

// Called with mutex_ held after a commit. A listener at or above the written location gets the
// written data at a relative path; one below it gets a fresh Put of its own location.
void MyEmbeddedCloud::announce(std::unique_lock<std::mutex>& held, MyEmbeddedTree& tree,
                               const std::vector<std::string>& at, MyDatabaseEvent::Kind kind,
                               const MyJson& data) {
    std::lock_guard listening(listenersMutex_);
    std::vector<std::pair<const Listener*, MyDatabaseEvent>> events;
    for (const auto& [id, entry] : listeners_) {
        if (holds(entry.path, at)) {
            // Listener at a, Put at a/b: the event is Put "/b" with the written value.
            events.emplace_back(&entry.listener, MyDatabaseEvent{kind, relativePath(entry.path, at), data});
            continue;
        }
        if (!holds(at, entry.path)) continue;
        // Written above the location: a patch concerns it only through a child that holds it.
        if (kind == MyDatabaseEvent::Kind::Patch) {
            bool touches = false;
            // A key that does not parse leaves target equal to the written path, which holds the
            // listener and so counts as touching it.
            for (auto child = data.begin(); child != data.end() && !touches; ++child) {
                auto target = at;
                if (const auto relative = MyEmbeddedTree::parsePath(child.key()))
                    target.insert(target.end(), relative->begin(), relative->end());
                // A child touches the listener when either path holds the other.
                touches = holds(target, entry.path) || holds(entry.path, target);
            }
            if (!touches) continue;
        }
        // The listener's location is read again after the commit, so it receives its whole new
        // value, e.g. listener at a/b, Put at a: Put "/" with the value now at a/b.
        events.emplace_back(&entry.listener,
                            MyDatabaseEvent{MyDatabaseEvent::Kind::Put, "/", tree.read(entry.path)});
    }
    // mutex_ is released before any listener runs while listenersMutex_ stays held, so a later
    // write can proceed but waits to announce until this delivery ends.
    held.unlock();
    for (const auto& [listener, event] : events) (*listener)(event);
}

}  // namespace curavia
