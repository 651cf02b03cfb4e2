/*
 * Checks that favourite marks and the signed-in profile go through whatever MyRecordHooks are
 * installed in MyHooks. With empty hooks, a product reads as not marked, changing its mark has no
 * effect, and setFromLoggedUser leaves a profile unchanged. With hooks installed, each check and
 * change reaches them with the element's id and a type string, and the fill hook writes the
 * profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordsTest.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "records/MyRecordHooks.h"
#include "records/MyUser.h"

namespace curavia {
namespace {

// The records reach the services above them only through the installed hooks.
class MyRecordHooksTest : public test::RecordsTest {
  protected:
    // Resetting to empty hooks after each test keeps lambdas that capture a test's locals by
    // reference from being called once that test has ended.
    void TearDown() override {
        MyHooks<MyRecordHooks>::install({});
        RecordsTest::TearDown();
    }
};

TEST_F(MyRecordHooksTest, WithoutHooksNothingIsMarkedAndAProfileStaysAsItIs) {
    MyHooks<MyRecordHooks>::install({});
    MyProduct product;
    product.details.productID = "P1";
    EXPECT_FALSE(product.isFavorite());
    product.changeFavorite();
    EXPECT_FALSE(product.isFavorite());

    MyUserProfile profile;
    profile.userID = "u0";
    profile.name = "Anna";
    profile.setFromLoggedUser();
    EXPECT_EQ(profile.userID, "u0");
    EXPECT_EQ(profile.name, "Anna");
}

TEST_F(MyRecordHooksTest, MarksAndTheSignedInUserComeFromTheHooks) {
    std::vector<std::string> asked;
    MyRecordHooks hooks;
    hooks.isFavorite = [&](const std::optional<std::string>& id, const std::string& type) {
        asked.push_back("is " + id.value_or("-") + " " + type);
        return true;
    };
    hooks.setFavorite = [&](const std::optional<std::string>& id, const std::string& type,
                            const std::string& status) {
        asked.push_back("set " + id.value_or("-") + " " + type + " " + status);
    };
    hooks.fillLoggedUser = [](MyUserProfile& profile) {
        profile.userID = "u1";
        profile.name = "Bruno";
    };
    MyHooks<MyRecordHooks>::install(hooks);

    MyProduct product;
    product.details.productID = "P1";
    product.changeFavorite();  // marked, so the mark goes
    MyCategory category;
    category.details.categoryID = "C1";
    // setFavoriteON does not ask first: it sets the mark straight to ENABLED, as the third
    // recorded call shows, whereas changeFavorite asked and then set the opposite state.
    category.setFavoriteON();
    EXPECT_EQ(asked,
              (std::vector<std::string>{"is P1 ELEMENT_TYPE_PRODUCT", "set P1 ELEMENT_TYPE_PRODUCT DISABLED",
                                        "set C1 ELEMENT_TYPE_CATEGORY ENABLED"}));

    MyUserProfile profile;
    profile.setFromLoggedUser();
    EXPECT_EQ(profile.userID, "u1");
    EXPECT_EQ(profile.name, "Bruno");
}

}  // namespace
}  // namespace curavia
