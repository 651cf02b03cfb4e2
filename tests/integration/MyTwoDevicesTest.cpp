// One patient on two devices against curavia-cloud: the changes of both devices reach the cloud and
// each other, whatever the order in which they were made and sent.

#include "MyTwoDevicesFixture.h"

namespace curavia {
namespace {

using test::MyTwoDevicesTest;

TEST_F(MyTwoDevicesTest, MarksOfDifferentIntakesOnTwoDevicesBothStay) {
    createTherapy();
    signIn("B");
    mark(0, 0, true);  // B: Saturday 11:00
    settle();
    use("A");          // A still shows the therapy without B's mark
    mark(1, 1, true);  // A: Sunday 12:00
    settle();
    EXPECT_EQ(marks(), (std::vector<std::string>{"0_0", "1_1"}));
    signIn("B");
    EXPECT_EQ(marks(), (std::vector<std::string>{"0_0", "1_1"}));
}

TEST_F(MyTwoDevicesTest, AnOfflineChangeReplayedLaterKeepsTheOtherDevicesNewerChange) {
    createTherapy();
    mark(0, 0, true);
    settle();
    signIn("B");
    use("A");
    cutOff("A");
    mark(1, 0, true);  // A, offline, then quits with the change in its outbox
    EXPECT_FALSE(MyApp::networkManager().outbox().empty());
    use("B");
    mark(0, 0, false);  // B, online, unmarks Saturday 11:00
    settle();
    devices["A"].proxy->clear();
    signIn("A");
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
    signIn("B");
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
}

TEST_F(MyTwoDevicesTest, ATherapyDeletedOnOneDeviceStaysDeletedWhenTheOtherMarksItsStaleCopy) {
    createTherapy();
    signIn("B");
    engine().deleteTherapy(*therapy());
    settle();
    use("A");  // A still shows the therapy
    ASSERT_EQ(therapy()->status(), std::string(kStatusEnabled));
    mark(0, 1, true);
    settle();
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));  // A now shows it gone
    signIn("B");
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));
}

TEST_F(MyTwoDevicesTest, AnEditOfTheTimesOnOneDeviceAndMarksOnTheOtherAreBothKept) {
    createTherapy();
    signIn("B");
    mark(0, 0, true);  // B: Saturday 11:00 and Sunday 12:00
    mark(1, 1, true);
    settle();
    use("A");  // A, not having seen the marks, keeps only the 11:00 intake
    auto t = therapy();
    t->setTimesDaily(MyNumber(1));
    t->setReminderDailyTimings(std::string("11:00"));
    engine().updateCreateDiary(*t);
    settle();
    EXPECT_EQ(intakes(false), (std::vector<std::string>{"0_0", "1_0"}));
    EXPECT_EQ(marks(), std::vector<std::string>{"0_0"});  // the intake that still exists keeps B's mark
    signIn("B");
    EXPECT_EQ(therapy()->reminderDailyTimings(), std::string("11:00"));
    EXPECT_EQ(intakes(false), (std::vector<std::string>{"0_0", "1_0"}));
    EXPECT_EQ(marks(), std::vector<std::string>{"0_0"});
}

}  // namespace
}  // namespace curavia
