/*
 * Registers a maker with MyLayoutMakers for each therapy layout class. Classes built without
 * arguments get plain makers. The modifier and info screens get makers that first fetch the first
 * product of the catalogue, and for the info screen a therapy as well.
 */
#include "screens/therapy/MyTherapyLayouts.h"

#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyDailyTimesTableViewCell.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "screens/therapy/MyTherapyModifier_Reminder_TableViewCell.h"
#include "screens/therapy/MyTherapyProductTableViewCell.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

namespace {
const MyProduct& aProduct() {
    // Both custom makers rely on this returning the first element of the list that getAllProducts
    // gives.
    return MyDataManager::instance().getAllProducts().front();
}
}  // namespace

void addTherapyLayoutMakers() {
    MyLayoutMakers::addPlain<MyTherapiesViewController>("MyTherapiesViewController");
    MyLayoutMakers::addPlain<MyTherapyTableViewCell>("MyTherapyTableViewCell");
    MyLayoutMakers::addPlain<MyTherapyDailyTimesTableViewCell>("MyTherapyDailyTimesTableViewCell");
    MyLayoutMakers::addPlain<MyTherapyProductTableViewCell>("MyTherapyProductTableViewCell");
    MyLayoutMakers::addPlain<MyTherapyModifier_Reminder_TableViewCell>(
        "MyTherapyModifier_Reminder_TableViewCell");
    MyLayoutMakers::add("MyTherapyModifierViewController", [] {
        // The modifier opens as a creator with that product already chosen.
        return MyTherapyModifierViewController::initWithProduct(*aProduct().details.productID);
    });
    MyLayoutMakers::add("MyTherapyInfoViewController", [] {
        // The info screen gets a therapy entity under the fixed id th_selftest, fetched if it
        // exists and made otherwise. It is then given that id, the product and the status ENABLED.
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("th_selftest");
        therapy->setTherapyID(std::string("th_selftest"));
        therapy->setProductID(aProduct().details.productID);
        therapy->setStatus(std::string("ENABLED"));
        return new MyTherapyInfoViewController(therapy);
    });
}

}  // namespace curavia
