#pragma once

#include <nlohmann/json.hpp>

namespace curavia {

// JSON value that keeps the document's key order, so maps read from the cloud or the catalogue are
// walked in the order they were written.
using MyJson = nlohmann::ordered_json;

// Parses text into a JSON value; answers a discarded value (is_discarded()) on malformed input
// instead of throwing.
inline MyJson parseJsonOrDiscarded(std::string_view text) {
    return MyJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace curavia
