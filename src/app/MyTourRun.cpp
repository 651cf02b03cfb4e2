/*
 * Drives the offscreen screenshot tour. runTour points the data folder at a temporary directory,
 * swaps in in-memory preferences and secrets and a recording notification scheduler, seeds a
 * patient account into the embedded cloud there, then launches the app delegate and hands its
 * window to a MyTour. runAppTour, the rooms' tour functions and the two local steps take pictures
 * through that MyTour in a fixed order. Its collected warnings, cut texts, accessibility findings
 * and foreign texts are printed and, with the steps' results, decide the exit code. The seeding
 * must come after the path and platform swaps and before the launch.
 */
#include "app/MyTourRun.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <tuple>

#include "account/MyLoginManager.h"
#include "app/MyAppDelegate.h"
#include "app/MyAppTabBarController.h"
#include "core/MyClock.h"
#include "core/MyDevice.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "platform/MyAppSettings.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "platform/desktop/MyDesktopNotificationScheduler.h"
#include "platform/embedded/MyEmbeddedCloud.h"
#include "records/MyUser.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MySnapshot.h"
#include "ui/MyTexts.h"
#include "ui/MyTour.h"
#include "ui/MyViewController.h"
#include "ui/MyWindow.h"

// Each room's tour steps.
#include "screens/account/MyAccountTour.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/catalogue/MyCatalogueTour.h"
#include "screens/episodes/MyEpisodeTour.h"
#include "screens/therapy/MyTherapyTour.h"

namespace curavia {

namespace {
// Profile fields of the seeded patient; the email and password come from the header.
constexpr const char* kTourName = "Giulia";
constexpr const char* kTourSurname = "Rossi";
constexpr const char* kTourPhone = "+39 333 123 4567";

// Steps of whole 24 hours from MyClock::now(), negative for the past, so a fixed clock gives the
// same seeded dates on every run.
MyDate daysFromNow(int days) {
    return MyClock::now() + std::chrono::hours(24 * days);
}

// A therapy record as a JSON dictionary, taken twice daily at 09:00 and 21:00 and running
// durationDays from startedDaysAgo days back. For (14, 4) it began 4 days ago and ends in 10, so
// it is live; for (10, 30) it ended 20 days ago.
MyJson therapy(const std::string& id, const std::string& product, int durationDays, int startedDaysAgo) {
    MyUserTherapy record;
    record.therapyID = id;
    record.productID = product;
    record.durationDays = MyNumber(durationDays);
    record.timesDaily = MyNumber(2);
    record.reminderDailyTimings = "09:00,21:00";
    record.reminderDailyEnabled = "ENABLED";
    record.startDate = daysFromNow(-startedDaysAgo);
    record.endDate = daysFromNow(durationDays - startedDaysAgo);
    record.status = "ENABLED";
    return record.getDictionary();
}

// A favourite record pointing at a product or a category through elementID, with elementType
// telling which.
MyJson favorite(const std::string& id, const std::string& element, const std::string& type) {
    MyUserFavorite record;
    record.favoriteID = id;
    record.elementID = element;
    record.elementType = type;
    record.status = "ENABLED";
    return record.getDictionary();
}

// An episode record dated daysAgo days back, always in the ARTROSI category; its details are a
// JSON text kept as given.
MyJson episode(const std::string& id, int daysAgo, const std::string& details) {
    MyUserEpisode record;
    record.episodeID = id;
    record.categoryID = "ARTROSI";
    record.details = details;
    record.episodeDate = daysFromNow(-daysAgo);
    record.status = "ENABLED";
    return record.getDictionary();
}

}  // namespace

// Signs the tour account up in the embedded cloud of the current data folder. It then writes the
// whole user document under prod/users/<uid> with the new session's token; each child map is keyed
// by the same identifier its record carries.
bool seedTourAccount() {
    auto cloud = MyEmbeddedCloud::open(MyPaths::appDataDirectory());
    if (!cloud) return false;
    const auto session = cloud->signUp(kTourEmail, kTourPassword);
    // An empty session value means the sign-up failed, and nothing is written.
    if (!session.value) return false;
    const std::string uid = session.value->user.uid;
    MyUserProfile profile;
    profile.userID = uid;
    profile.name = kTourName;
    profile.surname = kTourSurname;
    profile.email = kTourEmail;
    profile.phone = kTourPhone;
    const MyJson user = {
        {"profile", profile.getDictionary()},
        {"therapies",
         {{"th_1615190400000", therapy("th_1615190400000", "flessimara_gel", 14, 4)},
          {"th_1612771200000", therapy("th_1612771200000", "collagiunto_bustine", 10, 30)}}},
        {"favorites",
         {{"fav_1615190400001", favorite("fav_1615190400001", "cartilvena_complex", "ELEMENT_TYPE_PRODUCT")},
          {"fav_1615190400002", favorite("fav_1615190400002", "ARTROSI", "ELEMENT_TYPE_CATEGORY")}}},
        {"episodes",
         {{"ep_1615190400003",
           episode("ep_1615190400003", 6, R"({"intensitaDoloreMattino":6,"intensitaDoloreSera":4})")},
          {"ep_1615190400004",
           episode("ep_1615190400004", 3, R"({"intensitaDoloreMattino":4,"intensitaDoloreSera":3})")},
          {"ep_1615190400005",
           episode("ep_1615190400005", 1, R"({"intensitaDoloreMattino":3,"intensitaDoloreSera":2})")}}},
    };
    // update answers an error when it fails, so an empty optional means success.
    return !cloud->update(session.value->idToken, "prod/users/" + uid, user).has_value();
}

namespace {
// Every text value of a catalogue record, the data its screens show as it is.
void addTexts(MyLanguageCheck& language, const MyJson& value) {
    // Strings are added as they stand; objects and arrays are walked member by member at any
    // depth, and numbers, booleans and nulls add nothing.
    if (value.is_string())
        language.addData(QString::fromStdString(value.get<std::string>()));
    else if (value.is_structured())
        for (const auto& member : value) addTexts(language, member);
}

// What the screens show as data: the seeded patient, the catalogue, the association's address.
void addShownData(MyLanguageCheck& language) {
    // The seeded profile's fields appear on the account screens, so they are registered as shown
    // data as well.
    for (const char* text : {kTourEmail, kTourName, kTourSurname, kTourPhone})
        language.addData(QString::fromUtf8(text));
    // Every product and category the data manager holds, turned into dictionaries so that any text
    // nested in them is covered.
    const MyDataManager& data = MyDataManager::instance();
    for (const auto& product : data.getAllProducts()) addTexts(language, product.getDictionary());
    for (const auto& category : data.getAllCategories()) addTexts(language, category.getDictionary());
    language.addData(QString::fromStdString(MyAppSettings::associationWebAddress()));
    // The privacy policy text in the device's language, as the policy screen shows it.
    language.addData(MyPrivacyPolicyViewController::policyText(MyDevice::language()));
}
}  // namespace

bool runAppTour(MyTour& tour, const QString& folder) {
    // The launch screen, as it shows during the pause, drawn before the tour's numbered pictures.
    MyWindow launchWindow;
    // A separate window holding a plain view controller on the launch layout, pictured on the
    // tour's engine before the app's window is drawn.
    MyViewController launchScreen(QStringLiteral("MyLaunchScreen"));
    launchWindow.setRootViewController(&launchScreen);
    launchWindow.makeKeyAndVisible();
    QString error;
    // savePng can succeed and still leave a QML warning in error; the warning is printed and also
    // fails the step.
    bool ok =
        MySnapshot::savePng(tour.engine(), launchWindow, QDir(folder).filePath("00-launch.png"), &error);
    if (!error.isEmpty()) QTextStream(stderr) << "QML warning: " << error << '\n';
    ok = ok && error.isEmpty();
    // The app's window is the key window again, where the screens present their alerts.
    tour.window().makeKeyAndVisible();
    // The tab bar as it stands under the sign-in screen.
    tour.settle();
    // After launch the login screen is presented over the tabs; dismissing it without animation
    // leaves the bare tab bar for the picture.
    if (auto* presented = tour.window().rootViewController()->presentedViewController())
        presented->dismissViewController(false);
    // snap runs first, so the tab bar picture is taken even when the launch picture failed.
    return tour.snap(QStringLiteral("tabbar")) && ok;
}

namespace {
// A reminder that falls due while the app is open on a desktop without a notification service.
bool runReminderBannerStep(MyTour& tour) {
    // With no scheduler or nothing pending there is no banner to show, and the step passes without
    // a picture.
    const auto scheduler = MyPlatform::localNotifications();
    const auto pending = scheduler ? scheduler->pendingRequests() : std::vector<MyNotificationRequest>{};
    if (pending.empty()) return true;
    // A reminder, with its answers.
    const auto reminder = std::find_if(pending.begin(), pending.end(), [](const MyNotificationRequest& r) {
        return r.categoryIdentifier == kReminderCategory;
    });
    const auto& shown = reminder == pending.end() ? pending.front() : *reminder;
    const auto [title, body] = MyDesktopNotificationScheduler::texts(shown);
    QStringList answers;
    // The banner's buttons are the translated titles of the actions of the category matching the
    // shown request; when no category matches, the banner has no buttons.
    for (const auto& category : MyTherapyManager::reminderCategories())
        if (category.identifier == shown.categoryIdentifier)
            for (const auto& action : category.actions) answers << qtTrId(action.titleKey.c_str());
    // The answer callback ignores the pressed button, because the banner is only pictured.
    tour.window().showBanner(title, body, answers, [](int) {});
    const bool ok = tour.snap(QStringLiteral("reminder-banner"));
    // Hidden again so that later pictures do not carry the banner.
    tour.window().hideBanner();
    return ok;
}

// The status line over the tabs, as a session ended elsewhere and a lost connection show it.
bool runSyncStatusStep(MyTour& tour, MyAppTabBarController& tabs) {
    bool ok = true;
    // Each status state is pictured in turn, as a name, a text key and whether the line acts when
    // tapped: the sign-in-again line acts, the offline line does not.
    for (const auto& [name, key, acts] : {std::tuple{"sync-sign-in-again", "strlocSyncSignInAgain", true},
                                          std::tuple{"sync-offline", "strlocSyncOffline", false}}) {
        tabs.tabBar()->setStatusText(MyTexts::text(key));
        tabs.tabBar()->setStatusActs(acts);
        // snap is evaluated before && ok, so every state is pictured even after an earlier
        // failure.
        ok = tour.snap(QString::fromLatin1(name)) && ok;
    }
    // Restores the status that the app's real sync state gives, so later steps do not show the
    // forced text.
    tabs.updateSyncStatus();
    return ok;
}
}  // namespace

int runTour(const QString& folder) {
    QTextStream err(stderr);
    // The temporary folder is deleted when runTour returns, along with the seeded account and
    // every file the app wrote.
    QTemporaryDir data;
    if (!data.isValid()) {
        err << "tour: no temporary folder\n";
        return 1;
    }
    // From here on every path the app derives lies in the temporary folder; this must precede the
    // seeding and the launch, which both open the data folder.
    MyPaths::setRoot(data.path().toStdString());
    // In-memory preferences and secrets keep the device's stored settings and keys out of the run.
    // The recording scheduler keeps the reminders the therapies schedule, so the banner step can
    // read them back.
    MyPlatform::setPreferences(std::make_shared<MyMemoryPreferences>());
    MyPlatform::setSecrets(std::make_shared<MyMemorySecretStore>());
    MyPlatform::setLocalNotifications(std::make_shared<MyRecordingNotificationScheduler>());
    // Seeded before launch, so the app finds the account already mirrored in its data folder.
    if (!seedTourAccount()) {
        err << "tour: the account could not be seeded\n";
        return 1;
    }

    MyAppDelegate* delegate = MyAppDelegate::instance();
    MyLaunchOptions options;
    // A failed launch ends the tour at once with exit code 1.
    if (!delegate->didFinishLaunching(options)) return 1;

    QQmlEngine engine;
    MyTour tour(engine, *delegate->window(), folder);
    // Without the app's own texts, no shown text could be checked against the app's language.
    if (!tour.language().isReady()) {
        err << "tour: the app's texts could not be read\n";
        return 1;
    }
    addShownData(tour.language());
    // ok carries the results of runAppTour and of the two local steps below.
    bool ok = runAppTour(tour, folder);
    // The rooms' steps, in order; a new room adds its one line here.
    MyAppTabBarController* tabs = delegate->mainViewController();
    // The account room gets the tab bar controller, the profile tab and a way to bring the login
    // screen back.
    runAccountTour(tour, {tabs, MyAppTabBarController::TabProfile, [tabs] { tabs->showLoginScreen(true); }});
    runCatalogueTour(tour);
    runTherapyTour(tour);
    // The step is evaluated before && ok, so it still runs when an earlier step failed.
    ok = runReminderBannerStep(tour) && ok;
    ok = runSyncStatusStep(tour, *tabs) && ok;
    runEpisodeTour(tour);

    // Every collected finding is printed, one per line, before the one-line summary.
    for (const auto& warning : tour.warnings()) err << "QML warning: " << warning << '\n';
    for (const auto& text : tour.truncations()) err << "Text cut at the largest size: " << text << '\n';
    for (const auto& text : tour.narrowTruncations()) err << "Text cut at narrow width: " << text << '\n';
    for (const auto& finding : tour.accessibility()) err << "accessibility: " << finding << '\n';
    for (const auto& text : tour.foreignTexts()) err << "Text not in the app's language: " << text << '\n';
    QTextStream(stdout) << tour.files().size() << " pictures in " << folder << ", "
                        << tour.truncations().size() << " texts cut at the largest size, "
                        << tour.narrowTruncations().size() << " at narrow width, "
                        << tour.accessibility().size() << " accessibility findings, "
                        << tour.foreignTexts().size() << " texts not in the app's language\n";
    // Exit code 0 needs every counted step to pass and no warning, text cut at the largest size,
    // accessibility finding or foreign text. Cuts at narrow width are printed and counted but do
    // not change the exit code.
    return ok && tour.warnings().isEmpty() && tour.truncations().isEmpty() &&
                   tour.accessibility().isEmpty() && tour.foreignTexts().isEmpty()
               ? 0
               : 1;
}

}  // namespace curavia
