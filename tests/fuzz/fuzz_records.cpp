// Feeds arbitrary bytes, as JSON text, to the records that read outside input (a user's cloud node,
// a therapy diary, catalogue products and categories) and writes each back. Nothing may crash or
// throw, and what a record writes must read back into a record that writes the same text.
// The store is never touched: no saveOnDB here.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/MyDevice.h"
#include "core/MyJson.h"
#include "core/MyLog.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "records/MyUser.h"
#include "records/MyUserTherapy.h"

using namespace curavia;

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Reads the text, writes the record, and checks the written text is a JSON map that reads back
// to the same written text.
template <typename Record, typename GetJson>
void roundTrip(const std::string& text, GetJson getJson, const char* name) {
    Record record;
    record.setFromJson(text);
    const std::string written = getJson(record);
    check(MyJson::accept(written) && parseJsonOrDiscarded(written).is_object(), name);

    Record again;
    again.setFromJson(written);
    check(getJson(again) == written, name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MyLog::setSink([](std::string_view) {});
    MyDevice::setTimeZoneId("Europe/Rome");
    MyDevice::setLocaleId("it_IT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<MyUser>(
        text, [](const MyUser& r) { return r.getJson(); }, "MyUser");
    roundTrip<MyTherapyDiary>(
        text, [](const MyTherapyDiary& r) { return r.getJson(); }, "MyTherapyDiary");
    roundTrip<MyProduct>(
        text, [](const MyProduct& r) { return r.getJson(); }, "MyProduct");
    roundTrip<MyCategory>(
        text, [](const MyCategory& r) { return r.getJson(); }, "MyCategory");
    return 0;
}
