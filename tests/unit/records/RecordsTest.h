#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CuraviaTestEnvironment.h"
#include "core/MyJson.h"

namespace curavia::test {

// Records tests share the store of this test binary, kept in a fresh temporary documents folder;
// ids made by uniqueId() keep the tests apart.
class RecordsTest : public CuraviaTest {
  protected:
    // prefix + "_" + the running test's name + a counter.
    static std::string uniqueId(std::string_view prefix);

    // Entities of the type whose attribute equals the value, in the shared store (unsaved changes
    // included) or, with fromFile, in the store file as another process would read it.
    static std::size_t countEntities(std::string_view type, std::string_view attribute,
                                     const std::string& value, bool fromFile = false);

    // JSON text compared as a value, regardless of key order.
    static nlohmann::json unordered(const std::string& text);
};

}  // namespace curavia::test
