/*
 * Plugs the data manager, the login manager and the network layer into the record and therapy
 * layers through their hook tables, so those layers can reach favourites, the signed-in profile,
 * stored credentials, episodes and product names. It also listens for user-data changes from the
 * cloud and reschedules reminders when therapies change. install may run more than once: the
 * previous observer is removed before a new one is added.
 */
#include "data/MyServiceHooks.h"

#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyNotificationCenter.h"
#include "data/MyDataManager.h"
#include "records/MyRecordHooks.h"
#include "records/MyUser.h"
#include "therapy/MyTherapyHooks.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

void MyServiceHooks::install() {
    MyHooks<MyRecordHooks>::install({
        .isFavorite =
            [](const std::optional<std::string>& elementId, const std::string& elementType) {
                return MyDataManager::instance().isFavorite(elementId, elementType);
            },
        .setFavorite =
            [](const std::optional<std::string>& elementId, const std::string& elementType,
               const std::string& newStatus) {
                MyDataManager::instance().setFavorite(elementId, elementType, newStatus);
            },
        .fillLoggedUser =
            [](MyUserProfile& profile) {
                auto& login = MyApp::loginManager();
                profile.userID = login.getUserLoggedId();
                // An absent user ID becomes the empty ID for the credential lookups.
                const std::string id = profile.userID.value_or("");
                profile.name = login.loginUser().getName(id);
                profile.surname = login.loginUser().getSurname(id);
                profile.email = login.loginUser().getEmail(id);
                profile.phone = login.loginUser().getPhone(id);
            },
        // A profile read from the cloud for the signed-in user also refreshes the stored credentials.
        .saveLogin =
            [](const std::string& userId, const MyUserProfile& profile) {
                auto& credentials = MyApp::loginManager().loginUser();
                // Only name, surname and phone are written back; the stored email is left as it
                // is.
                credentials.saveName(profile.name, userId, false);
                credentials.saveSurname(profile.surname, userId, false);
                credentials.savePhone(profile.phone, userId, false);
            },
        .allEpisodes =
            [](const std::string& categoryID) {
                return MyDataManager::instance().getAllEpisodes(categoryID);
            },
        .sendEpisode =
            [](const MyEpisodes& episode) {
                // The episode is sent with no completion, so its result is not reported back.
                MyApp::networkManager().userManager().updateMyUserEpisode(episode, nullptr);
            },
    });
    // Therapies changed by the cloud (another device, a merge) ring at their new times.
    static MyNotificationCenter::Token remindersObserver = 0;
    // Removing the previous token keeps a repeated install from registering a second observer.
    MyNotificationCenter::instance().removeObserver(remindersObserver);
    remindersObserver =
        MyNotificationCenter::instance().addObserver(kEventUserDataChanged, [](const MyUserInfo& kinds) {
            // Only changes whose kinds include "therapies" reschedule reminders.
            if (kinds.count("therapies")) MyTherapyManager::instance().createAllReminders();
        });
    MyHooks<MyTherapyHooks>::install({
        .allTherapies = [] { return MyDataManager::instance().allTherapies(); },
        .productName = [](const std::optional<std::string>& productId) -> std::optional<std::string> {
            const MyProduct* product = MyDataManager::instance().getProductById(productId);
            if (!product) return std::nullopt;
            // A known product without a name gives an empty text, while an unknown product gives
            // nullopt.
            return product->details.productName.value_or("");
        },
    });
}

}  // namespace curavia
