// A soak of the merge writes: two devices make random marks, unmarks, edits of the times, new
// therapies and deletions, in sessions that are online (with connections dropped at random) or
// offline (the app quits with the changes in its outbox). At the end, once both devices have sent
// what they kept and read the cloud again, both devices and the cloud hold the same therapies, and
// every change is there unless a change of the same field reached the cloud after it (or a deletion
// of its therapy did: nothing brings a deleted therapy back).
//
// CURAVIA_SOAK_CHANGES (changes per device; by default 500, or 100 under the sanitizers) and
// CURAVIA_SOAK_SEED (default 17) set the run; a failure names both.

#include <cstdlib>
#include <random>

#include "MyTwoDevicesFixture.h"
#include "records/MyTherapyDiary.h"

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
constexpr const char* kFirstTimes = kTimes[0];

// What the soak changes of a therapy, field by field: its status, its times, and each intake's mark
// and time.
using Fields = std::map<std::string, std::string>;

Fields fieldsOf(const std::string& status, const std::string& times, const std::string& diaryText) {
    Fields fields{{"status", status}, {"times", times}};
    for (const auto& intake : MyTherapyDiary::fromJsonText(diaryText).elements) {
        const std::string id = intake.elementID.value_or("?");
        fields["mark " + id] = intake.status.value_or("");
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
    void SetUp() override {
        MyTwoDevicesTest::SetUp();
        // A dropped request is sent again soon: the soak is about the merges, not the backoff.
        MyNetworkManager::retryDelays() = {10ms, 80ms, 2s};
    }

    // One change a device made; `landed` orders the changes as they reached the cloud.
    struct Change {
        std::string therapy;
        std::string field;
        std::string value;
        std::optional<long> landed;
    };

    // The changes a device keeps in its outbox reach the cloud before anything it does next online.
    void land(const std::string& device) {
        for (const auto index : kept[device]) changes[index].landed = landings++;
        kept[device].clear();
    }
    void record(const std::string& device, bool online, const std::string& therapyId,
                const std::string& field, const std::string& value) {
        changes.push_back({therapyId, field, value, std::nullopt});
        if (online)
            changes.back().landed = landings++;
        else
            kept[device].push_back(changes.size() - 1);
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    template <typename T>
    const T& any(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // One random change on the device in use, of a therapy it shows.
    void change(const std::string& device, bool online) {
        std::vector<std::string> shown;
        for (const auto& id : therapyIds)
            if (const auto t = MyCoreDataManager::instance().fetch<MyTherapies>(id);
                t && t->status() == std::string(kStatusEnabled))
                shown.push_back(id);
        const int roll = uniform(0, 99);
        if (shown.empty() || roll < 6) {
            const std::string id = "th_soak_" + device + "_" + std::to_string(++created[device]);
            auto t = therapy(id);
            t->setTherapyID(id);
            t->setUserID(uid);
            t->setProductID(std::string("p1"));
            t->setStartDate(test::utcTime(2021, 3, 6, 0, 0, 0));
            t->setDurationDays(MyNumber(2));
            t->setTimesDaily(MyNumber(2));
            t->setReminderDailyTimings(std::string(kFirstTimes));
            t->setStatus(std::string(kStatusEnabled));
            const auto diary = engine().updateCreateDiary(*t);
            therapyIds.push_back(id);
            record(device, online, id, "status", std::string(kStatusEnabled));
            record(device, online, id, "times", kFirstTimes);
            for (const auto& intake : diary.elements)
                record(device, online, id, "mark " + intake.elementID.value_or("?"),
                       intake.status.value_or(""));
            return;
        }
        const std::string id = any(shown);
        auto t = therapy(id);
        if (roll < 10) {
            engine().deleteTherapy(*t);
            record(device, online, id, "status", std::string(kStatusDisabled));
        } else if (roll < 25) {
            std::string times = t->reminderDailyTimings().value_or("");
            while (times == t->reminderDailyTimings().value_or("")) times = kTimes[uniform(0, 2)];
            t->setReminderDailyTimings(times);
            engine().updateCreateDiary(*t);
            record(device, online, id, "times", times);
        } else {
            auto diary = engine().getTherapyDiary(*t);
            ASSERT_FALSE(diary.elements.empty());
            auto& intake =
                diary.elements[static_cast<std::size_t>(uniform(0, int(diary.elements.size()) - 1))];
            // A tap turns the mark the device shows into the other one.
            intake.status =
                std::string(intake.status == std::string(kStatusEnabled) ? kStatusDisabled : kStatusEnabled);
            engine().saveTherapy(*t, diary);
            record(device, online, id, "mark " + *intake.elementID, *intake.status);
        }
    }

    // What each therapy must hold: the last change of each field that reached the cloud, none after a
    // deletion of the therapy; an intake's time follows the therapy's times.
    Fields expected(const std::string& id, const Fields& cloud) {
        std::optional<long> deletion;
        for (const auto& c : changes)
            if (c.therapy == id && c.landed && c.field == "status" && c.value == kStatusDisabled &&
                (!deletion || *c.landed < *deletion))
                deletion = c.landed;
        Fields fields;
        std::map<std::string, long> when;
        for (const auto& c : changes) {
            if (c.therapy != id || !c.landed || (deletion && *c.landed > *deletion)) continue;
            if (when.count(c.field) && when[c.field] > *c.landed) continue;
            when[c.field] = *c.landed;
            fields[c.field] = c.value;
        }
        // An intake's time is the schedule's for its index.
        std::vector<std::string> times(2);
        const std::string& timesText = fields["times"];
        times[0] = timesText.substr(0, timesText.find(','));
        times[1] = timesText.substr(timesText.find(',') + 1);
        for (const auto& [field, value] : cloud) {
            if (field.rfind("time ", 0) == 0) fields[field] = times[field.back() == '1' ? 1 : 0];
        }
        return fields;
    }

    // The therapies of the device in use.
    std::map<std::string, Fields> stored() {
        std::map<std::string, Fields> found;
        for (const auto& id : therapyIds)
            if (const auto t = MyCoreDataManager::instance().fetch<MyTherapies>(id))
                found[id] = fieldsOf(t->status().value_or(""), t->reminderDailyTimings().value_or(""),
                                     t->diary().value_or(""));
        return found;
    }

    std::vector<Change> changes;
    std::map<std::string, std::vector<std::size_t>> kept;
    long landings = 0;
    std::map<std::string, int> created;
    std::vector<std::string> therapyIds;
    std::mt19937 random;
};

TEST_F(MyTwoDevicesSoakTest, RandomChangesOnTwoDevicesWithDroppedConnectionsEndTheSameEverywhere) {
    const int perDevice = environmentNumber("CURAVIA_SOAK_CHANGES", CURAVIA_SOAK_DEFAULT_CHANGES);
    const int seed = environmentNumber("CURAVIA_SOAK_SEED", 17);
    SCOPED_TRACE("CURAVIA_SOAK_SEED=" + std::to_string(seed) +
                 " CURAVIA_SOAK_CHANGES=" + std::to_string(perDevice));
    random.seed(static_cast<std::mt19937::result_type>(seed));

    // Both devices start from the same three therapies.
    for (int i = 0; i < 3; ++i) change("A", true);
    settle();
    signIn("B");
    ASSERT_FALSE(HasFatalFailure());

    std::map<std::string, int> made{{"A", 0}, {"B", 0}};
    while (made["A"] < perDevice || made["B"] < perDevice) {
        const std::string device = made["A"] >= perDevice   ? "B"
                                   : made["B"] >= perDevice ? "A"
                                   : uniform(0, 1)          ? "B"
                                                            : "A";
        const bool online = uniform(0, 99) >= 20;
        const int count = std::min(perDevice - made[device], uniform(1, 25));
        auto& proxy = *devices[device].proxy;
        if (online) {
            proxy.clear();
            land(device);
            // Now and then the app starts with a sign-in, which reads what the other device did.
            if (uniform(0, 99) < 25)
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
            change(device, online);
            ASSERT_FALSE(HasFatalFailure());
        }
        made[device] += count;
        if (online) settle();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Each device sends what it kept and reads the cloud; the first reads again after the second.
    for (auto& [name, device] : devices) device.proxy->clear();
    for (const char* name : {"A", "B", "A"}) {
        land(name);
        signIn(name);
        ASSERT_FALSE(HasFatalFailure());
    }
    const auto onA = stored();
    use("B");
    const auto onB = stored();

    bool called = false;
    MyJson cloudTherapies;
    MyPlatform::database()->readValue("prod/users/" + uid + "/therapies",
                                      [&](MyJson value, MyOptionalError error) {
                                          EXPECT_FALSE(error) << error->description;
                                          cloudTherapies = std::move(value);
                                          called = true;
                                      });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(cloudTherapies.is_object());
    EXPECT_EQ(cloudTherapies.size(), therapyIds.size());

    for (const auto& id : therapyIds) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(cloudTherapies.contains(id));
        const MyJson& node = cloudTherapies[id];
        const Fields cloud =
            fieldsOf(text(node, "status"), text(node, "reminderDailyTimings"), text(node, "diary"));
        EXPECT_EQ(cloud.size(), 2u + 2u * 6u);  // status, times, and three days of two intakes
        EXPECT_EQ(onA.at(id), cloud);
        EXPECT_EQ(onB.at(id), cloud);
        EXPECT_EQ(expected(id, cloud), cloud);
    }
}

}  // namespace
}  // namespace curavia
