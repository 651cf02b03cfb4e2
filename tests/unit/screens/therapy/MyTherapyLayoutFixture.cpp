/*
 * Builds a signed-in user uT with the catalogue loaded and one enabled therapy th_1 on the first
 * product, twice daily at 11:00 and 12:00 from 10 to 17 March 2021, whose diary is created once
 * every field is set. The therapies list then sits in a navigation controller as root of a visible
 * window; openCreator and openTherapy tap as a patient would and return the top screen, back pops
 * to the list.
 */
#include "MyTherapyLayoutFixture.h"

#include "CuraviaTestEnvironment.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

MyTherapyLayoutFixture::MyTherapyLayoutFixture(QObject* parent)
    : QObject(parent), services_(std::make_unique<test::MyTestServices>()) {
    services_->signIn("uT");
    MyDataManager::instance().initFromJson();
    auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("th_1");
    therapy->setTherapyID(std::string("th_1"));
    therapy->setUserID(std::string("uT"));
    therapy->setProductID(MyDataManager::instance().getAllProducts().front().details.productID);
    therapy->setStartDate(test::utcTime(2021, 3, 10));
    therapy->setEndDate(test::utcTime(2021, 3, 17));
    therapy->setDurationDays(MyNumber(7));
    therapy->setTimesDaily(MyNumber(2));
    therapy->setReminderDailyTimings(std::string("11:00,12:00"));
    therapy->setReminderDailyEnabled(std::string("ENABLED"));
    therapy->setStatus(std::string("ENABLED"));
    MyTherapyManager::instance().updateCreateDiary(*therapy);

    list_ = new MyTherapiesViewController();
    navigation_ = std::make_unique<MyNavigationController>(list_);
    window_ = std::make_unique<MyWindow>();
    window_->setRootViewController(navigation_.get());
    window_->makeKeyAndVisible();
}

MyTherapyLayoutFixture::~MyTherapyLayoutFixture() {
    // Window goes first because its root is navigation_; member order alone would destroy
    // navigation_ before window_.
    window_.reset();
    navigation_.reset();
    services_.reset();
}

QObject* MyTherapyLayoutFixture::openCreator() {
    list_->btnCreaTerapia->tap();
    return navigation_->topViewController();
}

QObject* MyTherapyLayoutFixture::openTherapy() {
    list_->tableView->selectRow({0, 0});
    return navigation_->topViewController();
}

void MyTherapyLayoutFixture::back() {
    navigation_->popToRootViewController(false);
}

}  // namespace curavia
