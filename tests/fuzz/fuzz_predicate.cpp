// Feeds arbitrary text to the predicate parser and, when it parses, fetches with it from a small
// store. Input: the format text, then optionally a NUL byte and bytes that make the arguments.
// Without that tail every "%@" gets a plausible text argument, so most parsed inputs reach SQL.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/MyLog.h"
#include "store/MyCoreDataManager.h"

using namespace curavia;

namespace {

// An abort makes the fuzzer record the input as a crash, with the broken rule printed first.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

// A store in a temporary folder with a few saved entities, an unsaved change and an unsaved insert.
struct Fixture {
    // The folder is removed in the destructor after the store is released.
    std::filesystem::path folder;
    std::unique_ptr<MyCoreDataManager> store;

    // Therapies alternate users u1 and u2, three enabled and one disabled, and times daily
    // alternating boolean and real, so comparisons meet mixed types. Episode 0 has no date. After
    // the save, th_1 is disabled and ep_new inserted without saving, so fetches cover both saved
    // rows and pending changes.
    Fixture() {
        MyLog::setSink([](std::string_view) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern in place, and the folder is then taken from it.
        check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
        folder = pattern;
        store = std::make_unique<MyCoreDataManager>(folder);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            auto therapy = store->fetchOrCreate<MyTherapies>("th_" + n);
            therapy->setUserID(i % 2 ? "u1" : "u2");
            therapy->setStatus(i < 3 ? "ENABLED" : "DISABLED");
            therapy->setDurationDays(MyNumber(i));
            therapy->setTimesDaily(i % 2 ? MyNumber(true) : MyNumber(2.5));
            therapy->setStartDate(dateFromMilliseconds(1615536000000 + i));
            auto episode = store->fetchOrCreate<MyEpisodes>("ep_" + n);
            episode->setUserID("u1");
            episode->setCategoryID(i % 2 ? "ARTROSI" : "CISTITE");
            episode->setStatus("ENABLED");
            if (i) episode->setEpisodeDate(dateFromMilliseconds(1615536000000 - i));
            auto favorite = store->fetchOrCreate<MyFavorite>("fav_" + n);
            favorite->setUserID("u1");
            favorite->setElementID("p" + n);
            favorite->setElementType("ELEMENT_TYPE_PRODUCT");
            favorite->setStatus("ENABLED");
            store->fetchOrCreate<MyUserDetails>("u" + n)->setName("");
        }
        store->save();
        store->fetch<MyTherapies>("th_1")->setStatus("DISABLED");
        store->fetchOrCreate<MyEpisodes>("ep_new")->setUserID("u1");
    }
    ~Fixture() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

MyAttributeValue argument(FuzzedDataProvider& data) {
    // The first consumed value picks the kind: null, text up to 32 bytes, integer, real, boolean,
    // a date from any millisecond count, or a known text. The known texts include values the
    // fixture holds, so equality can match.
    switch (data.ConsumeIntegralInRange(0, 6)) {
        case 0:
            return {};
        case 1:
            return data.ConsumeRandomLengthString(32);
        case 2:
            return MyNumber(data.ConsumeIntegral<std::int64_t>());
        case 3:
            return MyNumber(data.ConsumeFloatingPoint<double>());
        case 4:
            return MyNumber(data.ConsumeBool());
        case 5:
            return dateFromMilliseconds(data.ConsumeIntegral<std::int64_t>());
        default: {
            static const char* const known[] = {"u1", "ENABLED", "ARTROSI", "th_2", "p1", ""};
            return std::string(known[data.ConsumeIntegralInRange<std::size_t>(0, std::size(known) - 1)]);
        }
    }
}

std::vector<MyAttributeValue> arguments(std::string_view format, const std::uint8_t* tail, std::size_t size,
                                        bool hasTail) {
    std::vector<MyAttributeValue> values;
    // Without a tail, each "%@" gets a plausible text, cycling through four. For example, "userID
    // == %@ && status == %@" gets "u1" and "ENABLED". Searching from at + 2 counts "%@%@" as two.
    if (!hasTail) {
        static const char* const plausible[] = {"u1", "ENABLED", "ARTROSI", "ELEMENT_TYPE_PRODUCT"};
        for (std::size_t at = format.find("%@"); at != std::string_view::npos; at = format.find("%@", at + 2))
            values.emplace_back(std::string(plausible[values.size() % std::size(plausible)]));
        return values;
    }
    FuzzedDataProvider data(tail, size);
    // With a tail, 0 to 8 values are drawn whatever the format holds, so the count can differ from
    // the placeholders and the parse must then fail.
    const auto count = data.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) values.push_back(argument(data));
    return values;
}

// Letters, digits, underscore, whitespace, '=', '&', '%' and '@'.
bool allowedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_ \t\r\n=&%@").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Built once and shared by every input of the process.
    static Fixture fixture;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const auto nul = input.find('\0');
    // Without a NUL, substr to npos takes the whole input as the format.
    const std::string_view format = input.substr(0, nul);
    const bool hasTail = nul != std::string_view::npos;
    // The tail starts after the NUL and can be empty when the NUL is the last byte; it still
    // counts as a tail, and an empty provider yields zero arguments.
    auto values = hasTail ? arguments(format, bytes + nul + 1, size - nul - 1, true)
                          : arguments(format, nullptr, 0, false);
    const auto argumentCount = values.size();

    const auto predicate = MyPredicate::withFormat(format, std::move(values));
    if (!predicate) return 0;

    // What parses is made of names, "==", "%@" and "&&" only, one comparison per argument.
    check(std::all_of(format.begin(), format.end(), allowedCharacter), "only names and operators parse");
    check(predicate->comparisons().size() == argumentCount, "one comparison per argument");
    std::string canonical;
    for (const auto& comparison : predicate->comparisons())
        canonical += (canonical.empty() ? "" : " && ") + comparison.attribute + " == %@";
    // The comparisons are rebuilt as "attr == %@ && ..." and reparsed with default-valued
    // arguments of the same count.
    const auto reparsed = MyPredicate::withFormat(canonical, std::vector<MyAttributeValue>(argumentCount));
    check(reparsed && reparsed->comparisons().size() == argumentCount, "the canonical form parses again");

    auto& store = *fixture.store;
    // For each entity, the filtered fetch is checked against the predicate evaluated in memory
    // over an unconditional fetch.
    for (const auto& entity : MyCoreDataManager::managedObjectModel()) {
        const auto found = store.fetchEntitiesOfType(entity.name, predicate);
        const auto all = store.fetchAllEntitiesOfType(entity.name);
        check(all.has_value(), "an unconditional fetch succeeds");
        const bool namesKnown = std::all_of(predicate->comparisons().begin(), predicate->comparisons().end(),
                                            [&](const auto& c) { return entity.indexOf(c.attribute) >= 0; });
        check(found.has_value() == namesKnown, "a fetch fails exactly when it names an unknown attribute");
        if (!found) continue;
        std::size_t expected = 0;
        for (const auto& object : *all) expected += predicate->matches(*object) ? 1 : 0;
        check(found->size() == expected, "the fetch answers exactly the matching entities");
        for (const auto& object : *found) check(predicate->matches(*object), "every answer matches");

        const auto& sortKey = predicate->comparisons().front().attribute;
        // The sort key is the first comparison's attribute, and the flag comes from the parity of
        // the input length, so both values are exercised.
        const auto sorted = store.fetchEntitiesOfType(entity.name, predicate, sortKey, size % 2 == 0);
        check(sorted && sorted->size() == found->size(), "sorting keeps the answers");
    }
    return 0;
}
