#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CuraviaAppTest.h"
#include "MyStoreSeeds.h"
#include "core/MyClock.h"
#include "data/MyAccountDeletion.h"
#include "data/MyPatientData.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

// The device's part of an account deletion, once the cloud has done its part.
class MyAccountDeletionDeviceTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        signIn("uD");
        test::seedEpisode("ep_d", "uD", "ARTROSI", MyClock::now(), "{}");
        test::seedEpisode("ep_other", "uOther", "ARTROSI", MyClock::now(), "{}");
        std::filesystem::create_directories(MyDoctorReport::folder());
        std::ofstream(MyDoctorReport::folder() / "report-2021-03-01-2021-03-31.pdf") << "%PDF-1.4";
    }
    static bool stored(const std::string& id) {
        return MyCoreDataManager::instance().fetch<MyEpisodes>(id) != nullptr;
    }
};

TEST_F(MyAccountDeletionDeviceTest, RemovesTheUsersDataAndTheReportsOnly) {
    // A profile saved without its userID field: its row is still the user's, by its id.
    auto& store = MyCoreDataManager::instance();
    store.fetchOrCreate<MyUserDetails>("uD")->setUserID(std::nullopt);
    store.fetchOrCreate<MyUserDetails>("uOther")->setUserID(std::string("uOther"));
    store.save();
    EXPECT_EQ(MyAccountDeletion::removeDeviceData("uD"), std::nullopt);
    EXPECT_FALSE(store.fetch<MyUserDetails>("uD"));
    EXPECT_TRUE(store.fetch<MyUserDetails>("uOther"));
    EXPECT_FALSE(stored("ep_d"));
    EXPECT_TRUE(stored("ep_other"));
    EXPECT_FALSE(std::filesystem::exists(MyDoctorReport::folder()));
}

// A store that cannot take the deletion (here: changes it cannot write first) is told, not taken
// for a finished deletion; the reports, which name the patient, go all the same.
TEST_F(MyAccountDeletionDeviceTest, AStoreThatKeepsTheDataIsToldAsSuch) {
    MyOptionalError error;
    {
        MyCoreDataManager::BatchScope batch(MyCoreDataManager::instance());
        test::seedEpisode("ep_unsaved", "uOther", "CISTITE", MyClock::now(), "{}");
        error = MyAccountDeletion::removeDeviceData("uD");
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, kAccountDeletionDomain);
    EXPECT_EQ(error->code, kAccountDeletionDeviceDataKept);
    EXPECT_TRUE(stored("ep_d"));
    EXPECT_FALSE(std::filesystem::exists(MyDoctorReport::folder()));
}

}  // namespace
}  // namespace curavia
