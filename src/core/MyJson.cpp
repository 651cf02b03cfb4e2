/*
 * Parses JSON text through the library's SAX interface into a LinearBuilder. The builder keeps a
 * stack of the maps and lists still open and appends each value to the innermost one. When a map
 * closes, the builder merges any repeated keys in it. It also stops the parse when the outermost
 * map gets a key past the cap. Both overloads of parseJsonOrDiscarded hand back the built root, or
 * a discarded value whenever the parse stopped.
 */
#include "core/MyJson.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace curavia {

namespace {

using Entries = MyJson::object_t::Container;

// Views the ordered map as the vector it is built on, so entries can be appended or swapped
// without the map's per-key search.
Entries& entriesOf(MyJson& object) {
    return static_cast<Entries&>(object.get_ref<MyJson::object_t&>());
}

// Merges repeated keys of a finished map: the first place, the last value.
void mergeRepeatedKeys(MyJson& object) {
    Entries& entries = entriesOf(object);
    {
        // A first pass over views of the keys only detects a repeat, so a map whose keys are all
        // distinct is left untouched and no key is copied.
        std::unordered_set<std::string_view> seen;
        seen.reserve(entries.size());
        bool repeated = false;
        for (const auto& entry : entries)
            if (!seen.insert(entry.first).second) {
                repeated = true;
                break;
            }
        if (!repeated) return;
    }
    // Rebuilds the entries in the order of first appearance; place maps each key to its index in
    // merged, and a later value overwrites the one stored there. Example: a:1, b:2, a:3 become
    // a:3, b:2.
    Entries merged;
    std::unordered_map<std::string, std::size_t> place;
    for (auto& [key, value] : entries) {
        const auto [found, isNew] = place.emplace(key, merged.size());
        if (isNew)
            merged.emplace_back(key, std::move(value));
        else
            merged[found->second].second = std::move(value);
    }
    entries.swap(merged);
}

// Builds the value as the library's DOM parser does, but appends map entries instead of looking each
// key up first (which the ordered map does linearly, making large maps quadratic).
class LinearBuilder {
  public:
    using number_integer_t = MyJson::number_integer_t;
    using number_unsigned_t = MyJson::number_unsigned_t;
    using number_float_t = MyJson::number_float_t;
    using string_t = MyJson::string_t;
    using binary_t = MyJson::binary_t;

    explicit LinearBuilder(std::size_t maxOuterKeys) : maxOuterKeys_(maxOuterKeys) {}

    MyJson root;
    bool tooManyKeys() const { return tooManyKeys_; }

    bool null() {
        add(nullptr);
        return true;
    }
    bool boolean(bool value) {
        add(value);
        return true;
    }
    bool number_integer(number_integer_t value) {
        add(value);
        return true;
    }
    bool number_unsigned(number_unsigned_t value) {
        add(value);
        return true;
    }
    bool number_float(number_float_t value, const string_t&) {
        add(value);
        return true;
    }
    bool string(string_t& value) {
        add(std::move(value));
        return true;
    }
    bool binary(binary_t& value) {
        add(MyJson::binary(std::move(value)));
        return true;
    }

    bool start_object(std::size_t) {
        open_.push_back(add(MyJson::object()));
        return true;
    }
    bool key(string_t& value) {
        // Only the outermost container's keys count, and only when it is a map, since a key never
        // arrives with just a list open; a repeated key counts each time. With maxOuterKeys 2, the
        // third key makes outerKeys_ 3, and returning false ends sax_parse.
        if (open_.size() == 1 && ++outerKeys_ > maxOuterKeys_) {
            tooManyKeys_ = true;
            return false;
        }
        // Held until the value's callback reaches add, which moves it into the new entry.
        key_ = std::move(value);
        return true;
    }
    bool end_object() {
        if (entriesOf(*open_.back()).size() > 1) mergeRepeatedKeys(*open_.back());
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(add(MyJson::array()));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    // Returning false makes sax_parse answer false, which the caller turns into a discarded value.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    // Places the value in the innermost open map or list; answers where it now is. The places of
    // the open containers stay valid: nothing is added to a container while one of its children is open.
    MyJson* add(MyJson value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        MyJson& parent = *open_.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<MyJson::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        Entries& entries = entriesOf(parent);
        entries.emplace_back(std::move(key_), std::move(value));
        return &entries.back().second;
    }

    std::vector<MyJson*> open_;
    string_t key_;
    std::size_t maxOuterKeys_;
    std::size_t outerKeys_ = 0;
    bool tooManyKeys_ = false;
};

}  // namespace

MyJson parseJsonOrDiscarded(std::string_view text, std::size_t maxOuterKeys, bool& tooManyKeys) {
    LinearBuilder builder(maxOuterKeys);
    const bool parsed = MyJson::sax_parse(text.begin(), text.end(), &builder);
    // Copied out whether or not the parse succeeded; a syntax error alone leaves it false.
    tooManyKeys = builder.tooManyKeys();
    if (!parsed) return MyJson(MyJson::value_t::discarded);
    return std::move(builder.root);
}

MyJson parseJsonOrDiscarded(std::string_view text) {
    bool tooManyKeys = false;
    // With the largest size_t as the cap, the key count never passes it, so no map is cut short.
    return parseJsonOrDiscarded(text, std::numeric_limits<std::size_t>::max(), tooManyKeys);
}

}  // namespace curavia
