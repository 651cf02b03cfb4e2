// A model-based test of sync: three devices of one patient, each with its clock a few minutes off,
// make a seeded random sequence of the patient's actions (marks and unmarks, edits of a therapy's
// days and times, new therapies and deletions, favourites, edits of the profile's name) in sessions
// that are online (with connections dropped at random) or offline (the app quits with the changes in
// its outbox); every session is a restart. At the end, once every device has sent what it kept and
// read the cloud again, every device and the cloud hold, field by field and mark by mark, the value of
// the patient's latest action, and nothing was set aside.
//
// The oracle knows nothing of the merge: it orders the actions as the rule says, by the stamp a
// hybrid logical clock gives each (the device's time, a counter for actions within one millisecond
// of it, the device's id). Sessions of different devices are further apart than twice the largest
// skew, so no device ever sees a stamp ahead of its own clock: the oracle's clocks only tick.
//
// CURAVIA_SYNC_SEED sets the seed (default 17); CURAVIA_SYNC_SOAK=N makes N actions per device (by
// default 150, or 40 under the sanitizers). A failure names both.

#include <cstdlib>
#include <random>
#include <tuple>

#include "MyTwoDevicesFixture.h"
#include "account/MyLoginManager.h"
#include "account/MyLoginUser.h"
#include "account/MyOutbox.h"
#include "core/MyHybridClock.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "records/MyRecordHooks.h"
#include "records/MyTherapyDiary.h"
#include "store/MyEntities.h"
#include "therapy/MyTherapyHooks.h"

namespace curavia {
namespace {

using test::MyTwoDevicesTest;
using Fault = test::MyFaultProxy::Fault;
using namespace std::chrono_literals;

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::max(0, std::atoi(text));
}

constexpr const char* kTimes[] = {"11:00,12:00", "08:00,20:00", "09:30,21:30"};
constexpr const char* kNames[] = {"Anna", "Marta", "Giulia", "Paola"};
constexpr const char* kProducts[] = {"p1", "p2", "p3"};
// A therapy lasts 3 to 5 days; marks fall on its first three, which every schedule keeps.
constexpr int kMarkedDays = 3;
constexpr auto kLargestSkew = 3min;

// A record's fields as the oracle and the checks name them: "status", "schedule" (times and days,
// one unit), "mark <intake id>", "time <intake id>", "name", "favorite".
using Fields = std::map<std::string, std::string>;

std::string taken(const std::optional<std::string>& status) {
    return status == std::string(kStatusEnabled) ? "taken" : "not taken";
}

std::string scheduleOf(const std::string& times, long durationDays) {
    return times + " for " + std::to_string(durationDays + 1) + " days";
}

Fields therapyFields(const std::string& status, const std::string& schedule, const std::string& diaryText) {
    Fields fields{{"status", status}, {"schedule", schedule}};
    for (const auto& intake : MyTherapyDiary::fromJsonText(diaryText).elements) {
        const std::string id = intake.elementID.value_or("?");
        fields["mark " + id] = taken(intake.status);
        fields["time " + id] = intake.timing.value_or("");
    }
    return fields;
}

std::string text(const MyJson& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_string() ? found->get<std::string>() : std::string();
}

class MyTwoDevicesSoakTest : public MyTwoDevicesTest {
  protected:
    std::vector<std::string> deviceNames() const override { return {"A", "B", "C"}; }

    void SetUp() override {
        MyTwoDevicesTest::SetUp();
        if (HasFatalFailure()) return;
        MyServiceHooks::install();
        // A dropped request is sent again soon: the soak is about the merges, not the backoff.
        MyNetworkManager::retryDelays() = {10ms, 80ms, 2s};
        devices["B"].skew = -kLargestSkew;
        devices["C"].skew = 2min;
    }
    void TearDown() override {
        MyHooks<MyRecordHooks>::install({});
        MyHooks<MyTherapyHooks>::install({});
        MyTwoDevicesTest::TearDown();
    }

    // One action of the patient: the record (a therapy's id, "profile", a favourite's id), the field,
    // the value it set, and its stamp as the rule gives it.
    struct Action {
        std::string record;
        std::string field;
        std::string value;
        std::tuple<std::int64_t, std::int64_t, std::string> stamp;
    };

    // The device in use acts now: its clock's time, a counter while that time does not move on.
    std::tuple<std::int64_t, std::int64_t, std::string> stampNow() {
        auto& [last, counter] = clocks[current];
        const std::int64_t time = millisecondsOf(MyClock::now());
        counter = time > last ? 0 : counter + 1;
        last = std::max(last, time);
        return {last, counter, MyApp::networkManager().clock().deviceId()};
    }
    void act(const std::string& record, const std::string& field, const std::string& value) {
        actions.push_back({record, field, value, stampNow()});
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    template <typename T, std::size_t N>
    const T& any(const T (&items)[N]) {
        return items[static_cast<std::size_t>(uniform(0, int(N) - 1))];
    }

    void actOnSchedule(const std::string& id, MyTherapies& t) {
        engine().updateCreateDiary(t);
        act(id, "schedule",
            scheduleOf(t.reminderDailyTimings().value_or(""),
                       t.durationDays().value_or(MyNumber(0)).intValue()));
    }

    // One random action on the device in use, of what it shows.
    void change() {
        later(std::chrono::milliseconds(uniform(1, 20'000)));
        std::vector<std::string> shown;
        for (const auto& id : therapyIds)
            if (const auto t = MyCoreDataManager::instance().fetch<MyTherapies>(id);
                t && t->status() == std::string(kStatusEnabled))
                shown.push_back(id);
        const int roll = uniform(0, 99);
        if (roll < 8) {
            const std::string name = any(kNames);
            MyApp::loginManager().loginUser().saveName(name, uid, true);
            act("profile", "name", name);
            return;
        }
        if (roll < 16) {
            const std::string product = any(kProducts);
            auto& data = MyDataManager::instance();
            const bool on = data.isFavorite(product, "product");
            data.setFavorite(product, "product", std::string(on ? kStatusDisabled : kStatusEnabled));
            const auto favorite = data.getFavorite(product, "product");
            ASSERT_TRUE(favorite);
            const std::string id = favorite->entityID().value_or("");
            if (std::find(favoriteIds.begin(), favoriteIds.end(), id) == favoriteIds.end())
                favoriteIds.push_back(id);
            act(id, "favorite", favorite->status().value_or(""));
            return;
        }
        if (shown.empty() || roll < 22) {
            const std::string id = "th_soak_" + current + "_" + std::to_string(++created[current]);
            auto t = therapy(id);
            t->setTherapyID(id);
            t->setUserID(uid);
            t->setProductID(std::string("p1"));
            t->setStartDate(test::utcTime(2021, 3, 6, 0, 0, 0));
            t->setDurationDays(MyNumber(kMarkedDays - 1));
            t->setTimesDaily(MyNumber(2));
            t->setReminderDailyTimings(std::string(kTimes[0]));
            t->setStatus(std::string(kStatusEnabled));
            const auto diary = engine().updateCreateDiary(*t);
            therapyIds.push_back(id);
            const auto stamp = stampNow();
            actions.push_back({id, "status", std::string(kStatusEnabled), stamp});
            actions.push_back({id, "schedule", scheduleOf(kTimes[0], kMarkedDays - 1), stamp});
            for (const auto& intake : diary.elements)
                actions.push_back(
                    {id, "mark " + intake.elementID.value_or("?"), taken(intake.status), stamp});
            return;
        }
        const std::string id = shown[static_cast<std::size_t>(uniform(0, int(shown.size()) - 1))];
        auto t = therapy(id);
        if (roll < 28) {
            engine().deleteTherapy(*t);
            act(id, "status", std::string(kStatusDisabled));
        } else if (roll < 38) {
            std::string times = t->reminderDailyTimings().value_or("");
            while (times == t->reminderDailyTimings().value_or("")) times = any(kTimes);
            t->setReminderDailyTimings(times);
            actOnSchedule(id, *t);
        } else if (roll < 46) {
            const long days = t->durationDays().value_or(MyNumber(0)).intValue();
            long next = days;
            while (next == days) next = uniform(kMarkedDays - 1, kMarkedDays + 1);
            t->setDurationDays(MyNumber(next));
            actOnSchedule(id, *t);
        } else {
            auto diary = engine().getTherapyDiary(*t);
            ASSERT_GE(diary.elements.size(), std::size_t(kMarkedDays * 2));
            auto& intake = diary.elements[static_cast<std::size_t>(uniform(0, kMarkedDays * 2 - 1))];
            // A tap turns the mark the device shows into the other one.
            intake.status =
                std::string(intake.status == std::string(kStatusEnabled) ? kStatusDisabled : kStatusEnabled);
            engine().saveTherapy(*t, diary);
            act(id, "mark " + *intake.elementID, taken(intake.status));
        }
    }

    // The oracle: each field of the record takes its latest action's value.
    Fields expected(const std::string& record) const {
        Fields fields;
        std::map<std::string, std::tuple<std::int64_t, std::int64_t, std::string>> when;
        for (const auto& a : actions) {
            if (a.record != record) continue;
            if (when.count(a.field) && when[a.field] > a.stamp) continue;
            when[a.field] = a.stamp;
            fields[a.field] = a.value;
        }
        return fields;
    }
    // A therapy's: the intakes are those of the schedule that stands, each at the time of its index;
    // an intake no action marked is not taken.
    Fields expectedTherapy(const std::string& id) const {
        Fields fields = expected(id);
        const std::string schedule = fields["schedule"];
        const std::string times = schedule.substr(0, schedule.find(' '));
        const int days = std::stoi(schedule.substr(schedule.find(" for ") + 5));
        const std::string perIndex[] = {times.substr(0, times.find(',')), times.substr(times.find(',') + 1)};
        Fields therapy{{"status", fields["status"]}, {"schedule", schedule}};
        for (int day = 0; day < days; ++day) {
            // From Saturday 6 March 2021: the days stay within the month.
            char intakeDay[32];
            std::snprintf(intakeDay, sizeof intakeDay, "2021_03_%02d", 6 + day);
            for (int index = 0; index < 2; ++index) {
                const std::string intake = id + "_" + intakeDay + "_" + std::to_string(index);
                const auto mark = fields.find("mark " + intake);
                therapy["mark " + intake] = mark == fields.end() ? "not taken" : mark->second;
                therapy["time " + intake] = perIndex[index];
            }
        }
        return therapy;
    }

    // What the device in use holds.
    std::map<std::string, Fields> stored() {
        std::map<std::string, Fields> found;
        for (const auto& id : therapyIds)
            if (const auto t = MyCoreDataManager::instance().fetch<MyTherapies>(id))
                found[id] = therapyFields(t->status().value_or(""),
                                          scheduleOf(t->reminderDailyTimings().value_or(""),
                                                     t->durationDays().value_or(MyNumber(0)).intValue()),
                                          t->diary().value_or(""));
        for (const auto& id : favoriteIds)
            if (const auto f = MyCoreDataManager::instance().fetch<MyFavorite>(id))
                found[id] = {{"favorite", f->status().value_or("")}};
        found["profile"] = {{"name", MyApp::loginManager().loginUser().getName(uid)}};
        return found;
    }
    // What the cloud holds, in the same form.
    std::map<std::string, Fields> inTheCloud() {
        bool called = false;
        MyJson node;
        MyPlatform::database()->readValue(MyNetworkUserManager::getUserPath(uid),
                                          [&](MyJson value, MyOptionalError error) {
                                              EXPECT_FALSE(error) << error->description;
                                              node = std::move(value);
                                              called = true;
                                          });
        EXPECT_TRUE(waitFor([&] { return called; }));
        std::map<std::string, Fields> found;
        if (!node.is_object()) return found;
        const MyJson therapies = node.value("therapies", MyJson::object());
        const MyJson favorites = node.value("favorites", MyJson::object());
        for (const auto& [id, t] : therapies.items()) {
            const auto days = MyUtils::getJsonNumber(t, "durationDays").value_or(MyNumber(0)).intValue();
            found[id] = therapyFields(text(t, "status"), scheduleOf(text(t, "reminderDailyTimings"), days),
                                      text(t, "diary"));
        }
        for (const auto& [id, f] : favorites.items()) found[id] = {{"favorite", text(f, "status")}};
        found["profile"] = {{"name", text(node.value("profile", MyJson::object()), "name")}};
        return found;
    }

    std::map<std::string, Fields> allExpected() const {
        std::map<std::string, Fields> all;
        for (const auto& id : therapyIds) all[id] = expectedTherapy(id);
        for (const auto& id : favoriteIds) all[id] = expected(id);
        all["profile"] = expected("profile");
        if (all["profile"].empty()) all["profile"] = {{"name", ""}};
        return all;
    }

    std::vector<Action> actions;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> clocks;
    std::map<std::string, int> created;
    std::vector<std::string> therapyIds;
    std::vector<std::string> favoriteIds;
    std::mt19937 random;
};

TEST_F(MyTwoDevicesSoakTest, RandomActionsOnThreeDevicesEndEverywhereAsTheLatestAction) {
    const int perDevice = environmentNumber("CURAVIA_SYNC_SOAK", CURAVIA_SYNC_DEFAULT_ACTIONS);
    const int seed = environmentNumber("CURAVIA_SYNC_SEED", 17);
    SCOPED_TRACE("CURAVIA_SYNC_SEED=" + std::to_string(seed) +
                 " CURAVIA_SYNC_SOAK=" + std::to_string(perDevice));
    std::cout << "sync model: CURAVIA_SYNC_SEED=" << seed << " CURAVIA_SYNC_SOAK=" << perDevice << std::endl;
    random.seed(static_cast<std::mt19937::result_type>(seed));

    // Every device starts from the same therapies.
    use("A");
    for (int i = 0; i < 3; ++i) change();
    ASSERT_FALSE(HasFatalFailure());
    settle();
    for (const char* name : {"B", "C"}) {
        later(2 * kLargestSkew + 1min);
        signIn(name);
        ASSERT_FALSE(HasFatalFailure());
    }

    std::map<std::string, int> made;
    const auto names = deviceNames();
    for (;;) {
        std::vector<std::string> left;
        for (const auto& name : names)
            if (made[name] < perDevice) left.push_back(name);
        if (left.empty()) break;
        const std::string device = left[static_cast<std::size_t>(uniform(0, int(left.size()) - 1))];
        const bool online = uniform(0, 99) >= 25;
        const int count = std::min(perDevice - made[device], uniform(1, 12));
        // Sessions of different devices are apart by more than twice the largest skew.
        later(2 * kLargestSkew + std::chrono::minutes(uniform(1, 30)));
        auto& proxy = *devices[device].proxy;
        if (online) {
            proxy.clear();
            // Now and then the app starts with a sign-in, which reads what the other devices did.
            if (uniform(0, 99) < 30)
                signIn(device);
            else
                use(device);
            ASSERT_FALSE(HasFatalFailure());
            for (int drop = uniform(0, 3); drop > 0; --drop)
                proxy.inject(Fault::DropConnection, uniform(0, 1) ? "GET" : "PUT", "/prod/", 1);
        } else {
            cutOff(device);  // before the start, so nothing kept goes out
            use(device);
        }
        for (int i = 0; i < count; ++i) {
            change();
            ASSERT_FALSE(HasFatalFailure());
        }
        made[device] += count;
        if (online) settle();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Every device sends what it kept and reads the cloud; the first ones read again after the last.
    for (auto& [name, device] : devices) device.proxy->clear();
    for (const char* name : {"A", "B", "C", "A", "B"}) {
        later(1min);
        signIn(name);
        ASSERT_FALSE(HasFatalFailure());
    }
    const auto oracle = allExpected();
    EXPECT_EQ(inTheCloud(), oracle);
    for (const auto& name : names) {
        SCOPED_TRACE("device " + name);
        use(name);
        EXPECT_EQ(stored(), oracle);
        EXPECT_TRUE(MyApp::networkManager().outbox().empty());
        EXPECT_FALSE(std::filesystem::exists(MyPaths::appDataDirectory() / MyOutbox::kRefusedName));
    }
}

}  // namespace
}  // namespace curavia
