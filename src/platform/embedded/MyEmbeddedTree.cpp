#include "platform/embedded/MyEmbeddedTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/MySqlite.h"

namespace curavia {

namespace {

constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxKeyBytes = 768;
constexpr std::size_t kMaxTextBytes = std::size_t{10} * 1024 * 1024;

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF. A key that is not would be stored but could never be answered as JSON text.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;  // the range of the byte after the lead
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// How a leaf's value is kept; SQLite's own types hold the value, a boolean needs its own kind.
enum LeafKind : std::int64_t { kText = 0, kInteger = 1, kReal = 2, kBoolean = 3 };

std::string childPath(const std::string& parent, std::string_view key) {
    std::string joined = parent;
    if (!joined.empty()) joined += '/';
    joined += key;
    return joined;
}

// The key as a 32-bit integer when it is written as one ("7", "-3"; not "07" or "+7").
std::optional<std::int32_t> integerKey(std::string_view key) {
    if (key.empty() || key.size() > 11) return std::nullopt;
    const bool negative = key[0] == '-';
    const std::string_view digits = negative ? key.substr(1) : key;
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || negative))) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// The hosted service's key order: integer keys first, numerically, then the others, byte-wise.
bool keyLess(const std::string& a, const std::string& b) {
    const auto ia = integerKey(a);
    const auto ib = integerKey(b);
    if (ia && ib) return *ia < *ib;
    if (ia || ib) return ia.has_value();
    return a < b;
}

struct Child;

struct Node {
    std::vector<Child> children;  // a vector of pairs would need Node complete here
    MyJson scalar;
    bool isLeaf = false;
    std::optional<std::int32_t> integer;  // the node's key as an integer, read once
};

struct Child {
    std::string key;
    Node node;
};

MyJson toJson(Node& node) {
    if (node.isLeaf) return std::move(node.scalar);
    auto& children = node.children;
    // keyLess with each key read once.
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        const auto& ia = a.node.integer;
        const auto& ib = b.node.integer;
        if (ia && ib) return *ia < *ib;
        if (ia || ib) return ia.has_value();
        return a.key < b.key;
    });

    std::int64_t maxIndex = -1;
    bool allIndexes = true;
    for (const auto& child : children) {
        const auto& index = child.node.integer;
        if (!index || *index < 0) {
            allIndexes = false;
            break;
        }
        maxIndex = std::max<std::int64_t>(maxIndex, *index);
    }
    // As the hosted service renders them: a map whose keys are indexes, most of them used, is an array.
    if (allIndexes && maxIndex < 2 * static_cast<std::int64_t>(children.size())) {
        MyJson array = MyJson::array();
        auto& elements = array.get_ref<MyJson::array_t&>();
        elements.resize(static_cast<std::size_t>(maxIndex + 1));
        for (auto& [key, child] : children)
            elements[static_cast<std::size_t>(*child.integer)] = toJson(child);
        return array;
    }

    MyJson object = MyJson::object();
    // The keys are unique by construction: append without the ordered map's linear key search.
    auto& entries = static_cast<MyJson::object_t::Container&>(object.get_ref<MyJson::object_t&>());
    entries.reserve(children.size());
    for (auto& [key, child] : children) entries.emplace_back(std::move(key), toJson(child));
    return object;
}

MyJson leafValue(const MySqliteStatement& row) {
    switch (row.integer(1)) {
        case kInteger:
            return row.integer(2);
        case kReal:
            return row.real(2);
        case kBoolean:
            return row.integer(2) != 0;
        default:
            return row.text(2);
    }
}

void collectLeaves(const MyJson& value, const std::string& path,
                   std::vector<std::pair<std::string, const MyJson*>>& leaves) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) collectLeaves(child, childPath(path, key), leaves);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectLeaves(value[i], childPath(path, std::to_string(i)), leaves);
    } else if (!value.is_null()) {
        leaves.emplace_back(path, &value);
    }
}

}  // namespace

void MyEmbeddedTree::createSchema(MySqliteDatabase& db) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS tree (path TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT "
        "ROWID");
}

bool MyEmbeddedTree::isValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes || !isUtf8(key)) return false;
    return std::none_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/';
    });
}

std::optional<MyEmbeddedTree::Path> MyEmbeddedTree::parsePath(std::string_view text, std::string* error) {
    Path path;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view key = text.substr(start, end - start);
        if (!key.empty()) {
            if (!isValidKey(key)) {
                if (error)
                    *error =
                        "Invalid path: keys must be UTF-8 text of at most 768 bytes without . $ # [ ] or "
                        "control characters";
                return std::nullopt;
            }
            path.emplace_back(key);
        }
        start = end + 1;
    }
    if (path.size() > kMaxDepth) {
        if (error) *error = "Invalid path: deeper than 32 levels";
        return std::nullopt;
    }
    return path;
}

std::string MyEmbeddedTree::joinPath(const Path& path) {
    std::string joined;
    for (const auto& key : path) joined = childPath(joined, key);
    return joined;
}

std::optional<std::string> MyEmbeddedTree::validate(const MyJson& value, std::size_t depth) {
    if (depth > kMaxDepth) return "Invalid data; deeper than 32 levels";
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!isValidKey(key))
                return "Invalid data; key \"" + key +
                       "\" is empty or contains . $ # [ ] / or control characters";
            if (auto problem = validate(child, depth + 1)) return problem;
        }
    } else if (value.is_array()) {
        for (const auto& child : value)
            if (auto problem = validate(child, depth + 1)) return problem;
    } else if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        return "Invalid data; numbers must be finite";
    } else if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxTextBytes) {
        return "Invalid data; texts may hold at most 10 MB";
    } else if (value.is_binary() || value.is_discarded()) {
        return "Invalid data; couldn't parse JSON object, array, or value.";
    }
    return std::nullopt;
}

MyJson MyEmbeddedTree::read(const Path& path) {
    const std::string joined = joinPath(path);
    if (!joined.empty()) {
        auto own = db_.prepare("SELECT path, kind, value FROM tree WHERE path = ?1");
        own.bind(1, joined);
        if (own.step()) return leafValue(own);
    }
    // One range of the primary key, walked in its order: no sorting by SQLite.
    auto rows =
        db_.prepare(joined.empty() ? "SELECT path, kind, value FROM tree ORDER BY path"
                                   : "SELECT path, kind, value FROM tree WHERE path >= ?1 AND path < ?2 "
                                     "ORDER BY path");
    if (!joined.empty()) rows.bind(1, joined + "/").bind(2, joined + "0");

    Node root;
    std::vector<Node*> open{&root};          // the nodes along the previous leaf's path
    std::vector<std::string> openKeys;       // their keys
    std::vector<std::string_view> segments;  // the current leaf's keys, reused from row to row
    bool any = false;
    const std::size_t prefix = joined.empty() ? 0 : joined.size() + 1;
    while (rows.step()) {
        any = true;
        const std::string_view full = rows.textView(0);
        segments.clear();
        for (std::size_t start = prefix; start <= full.size();) {
            std::size_t end = full.find('/', start);
            if (end == std::string_view::npos) end = full.size();
            segments.push_back(full.substr(start, end - start));
            start = end + 1;
        }
        // Leaves sharing a prefix are adjacent in path order, so a node's children arrive together:
        // only the last child of each open node can be continued.
        std::size_t shared = 0;
        while (shared < openKeys.size() && shared < segments.size() && openKeys[shared] == segments[shared])
            ++shared;
        open.resize(shared + 1);
        openKeys.resize(shared);
        for (std::size_t i = shared; i < segments.size(); ++i) {
            Node* parent = open.back();
            if (parent->isLeaf) {  // a stale value where a map now is: the map wins
                parent->isLeaf = false;
                parent->scalar = nullptr;
            }
            Node child;
            child.integer = integerKey(segments[i]);
            parent->children.push_back(Child{std::string(segments[i]), std::move(child)});
            open.push_back(&parent->children.back().node);
            openKeys.emplace_back(segments[i]);
        }
        open.back()->isLeaf = open.back()->children.empty();
        if (open.back()->isLeaf) open.back()->scalar = leafValue(rows);
    }
    if (!any) return nullptr;
    return toJson(root);
}

MyJson MyEmbeddedTree::readShallow(const Path& path) {
    const std::string joined = joinPath(path);
    if (!joined.empty()) {
        auto own = db_.prepare("SELECT path, kind, value FROM tree WHERE path = ?1");
        own.bind(1, joined);
        if (own.step()) return leafValue(own);
    }
    // One index seek per child: the first leaf after the cursor names the next child; the cursor then
    // passes the child's own value, or its whole subtree (keys never hold the byte 0xFF).
    const std::string prefix = joined.empty() ? std::string() : joined + "/";
    const std::string end = joined.empty() ? std::string("\xff") : joined + "0";
    auto next =
        db_.prepare("SELECT path, kind, value FROM tree WHERE path > ?1 AND path < ?2 ORDER BY path LIMIT 1");
    std::vector<std::pair<std::string, MyJson>> children;
    std::string cursor = prefix;
    while (next.bind(1, cursor).bind(2, end).step()) {
        const std::string_view full = next.textView(0);
        const std::string_view rest = full.substr(prefix.size());
        const auto slash = rest.find('/');
        std::string key(rest.substr(0, slash));
        MyJson value = slash == std::string_view::npos ? leafValue(next) : MyJson(true);
        cursor = slash == std::string_view::npos ? std::string(full) : prefix + key + "/\xff";
        // A stale value where a map now is: the map wins, as in read().
        if (!children.empty() && children.back().first == key) children.pop_back();
        children.emplace_back(std::move(key), std::move(value));
        next.reset();
    }
    if (children.empty()) return nullptr;
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
    MyJson object = MyJson::object();
    auto& entries = static_cast<MyJson::object_t::Container&>(object.get_ref<MyJson::object_t&>());
    entries.reserve(children.size());
    for (auto& [key, value] : children) entries.emplace_back(std::move(key), std::move(value));
    return object;
}

void MyEmbeddedTree::removeSubtree(const std::string& joined) {
    if (joined.empty()) {
        db_.execute("DELETE FROM tree");
        return;
    }
    db_.prepare("DELETE FROM tree WHERE path = ?1 OR (path >= ?2 AND path < ?3)")
        .bind(1, joined)
        .bind(2, joined + "/")
        .bind(3, joined + "0")
        .run();
}

void MyEmbeddedTree::write(const Path& path, const MyJson& value) {
    const std::string joined = joinPath(path);
    removeSubtree(joined);
    std::vector<std::pair<std::string, const MyJson*>> leaves;
    collectLeaves(value, joined, leaves);
    if (leaves.empty()) return;

    // A value stored at an ancestor gives way to the map that now holds this location.
    auto removeLeaf = db_.prepare("DELETE FROM tree WHERE path = ?1");
    std::string ancestor;
    removeLeaf.bind(1, ancestor).run();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        ancestor = childPath(ancestor, path[i]);
        removeLeaf.bind(1, ancestor).run();
    }

    auto insert = db_.prepare("INSERT INTO tree (path, kind, value) VALUES (?1, ?2, ?3)");
    for (const auto& [leafPath, leaf] : leaves) {
        insert.bind(1, leafPath);
        if (leaf->is_boolean()) {
            insert.bind(2, std::int64_t{kBoolean}).bind(3, std::int64_t{leaf->get<bool>() ? 1 : 0});
        } else if (leaf->is_number_integer() &&
                   (!leaf->is_number_unsigned() ||
                    leaf->get<std::uint64_t>() <=
                        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            insert.bind(2, std::int64_t{kInteger}).bind(3, leaf->get<std::int64_t>());
        } else if (leaf->is_number()) {
            insert.bind(2, std::int64_t{kReal}).bind(3, leaf->get<double>());
        } else {
            insert.bind(2, std::int64_t{kText}).bind(3, leaf->get_ref<const std::string&>());
        }
        insert.run();
    }
}

}  // namespace curavia
