/*
 * Moves the documents folder, where the shared store opens, into a fresh temporary directory
 * before the first test, and deletes it after the last. A gtest global environment does this. The
 * RecordsTest helpers build per-test ids, count matching entities in the shared store or in a
 * second store opened on the same folder, and parse JSON for comparison that ignores key order.
 */
#include "RecordsTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/MyPaths.h"
#include "store/MyCoreDataManager.h"

namespace curavia::test {

namespace {

// The shared store opens in MyPaths::documentsDirectory(): point it at a fresh folder before the
// first test and remove the folder after the last.
class FreshDocumentsFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-records-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so pattern holds the created path
        // afterwards. If it fails, the assertion leaves SetUp before any root is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        MyPaths::setRoot(root_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

  private:
    std::filesystem::path root_;
};

// Registration happens during static initialization, so gtest runs this SetUp before any test of
// the binary.
[[maybe_unused]] const auto* const freshDocumentsFolder =
    ::testing::AddGlobalTestEnvironment(new FreshDocumentsFolder);

}  // namespace

std::string RecordsTest::uniqueId(std::string_view prefix) {
    static std::map<std::string, int> counters;
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Counters are kept per test name for the whole run: a test that calls uniqueId("p") twice
    // gets p_<test>_1, then p_<test>_2.
    return std::string(prefix) + "_" + name + "_" + std::to_string(++counters[name]);
}

std::size_t RecordsTest::countEntities(std::string_view type, std::string_view attribute,
                                       const std::string& value, bool fromFile) {
    const auto predicate =
        MyPredicate::withFormat(std::string(attribute) + " == %@", {MyAttributeValue(value)});
    if (!fromFile) {
        const auto found = MyCoreDataManager::instance().fetchEntitiesOfType(type, predicate);
        return found ? found->size() : 0;
    }
    // This second manager on the same folder sees only what has already been written to the file.
    MyCoreDataManager file(MyPaths::documentsDirectory());
    const auto found = file.fetchEntitiesOfType(type, predicate);
    return found ? found->size() : 0;
}

nlohmann::json RecordsTest::unordered(const std::string& text) {
    return nlohmann::json::parse(text);
}

}  // namespace curavia::test
