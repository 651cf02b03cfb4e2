#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace curavia {

// JSON value that keeps the document's key order, so maps read from the cloud or the catalogue are
// walked in the order they were written.
using MyJson = nlohmann::ordered_json;

// Parses text into a JSON value; answers a discarded value (is_discarded()) on malformed input
// instead of throwing. Linear in the text: map keys are appended as they come, without the ordered
// map's key-by-key search (a repeated key keeps its first place and its last value, as the library's
// own parser does).
MyJson parseJsonOrDiscarded(std::string_view text);
// As above, but stops at the key past `maxOuterKeys` of the outermost map and answers a discarded
// value with `tooManyKeys` set: a request naming too many children costs no more than that many.
MyJson parseJsonOrDiscarded(std::string_view text, std::size_t maxOuterKeys, bool& tooManyKeys);

}  // namespace curavia
