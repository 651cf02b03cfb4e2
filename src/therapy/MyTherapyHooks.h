#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MyHooks.h"
#include "store/MyEntities.h"

namespace curavia {

// What the therapy engine asks of the services above it, installed through
// MyHooks<MyTherapyHooks> by the app's wiring (or a test).
struct MyTherapyHooks {
    // The signed-in user's live therapies in the store; without the hook, none.
    std::function<std::vector<std::shared_ptr<MyTherapies>>()> allTherapies;
    // The name of a catalogue product; absent when the catalogue has no such product, or without
    // the hook.
    std::function<std::optional<std::string>(const std::optional<std::string>& productId)> productName;
};

}  // namespace curavia
