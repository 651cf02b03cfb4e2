#pragma once

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MyStoreSeeds.h"
#include "MyTestServices.h"
#include "core/MyResources.h"
#include "data/MyDataManager.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "store/MyCoreDataManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia::test {

// What the episode screen tests share: user "uE" signed in with the package's catalogue, stored
// episodes, a diary shown in a window, its row menu, and what reached the store and the cloud.
// A test calls setUp() from init() and tearDown() from cleanup().
class MyEpisodeScreenFixture {
  protected:
    std::unique_ptr<MyTestServices> services;
    std::unique_ptr<MyWindow> window;
    std::unique_ptr<MyNavigationController> navigation;
    MyEpisodeDiaryViewController* diary = nullptr;

    void setUp() {
        services = std::make_unique<MyTestServices>();
        services->signIn("uE");
        MyDataManager::instance().initFromJson();
    }

    void tearDown() {
        window.reset();
        navigation.reset();
        diary = nullptr;
        MyResources::setRoot(std::nullopt);
        services.reset();
    }

    // A stored episode with the details text as given.
    static std::shared_ptr<MyEpisodes> makeEpisode(const std::string& id, MyDate date,
                                                   const std::string& details, const std::string& category,
                                                   const std::string& user = "uE",
                                                   const std::string& status = "ENABLED") {
        return test::seedEpisode(id, user, category, date, details, status);
    }

    void showDiary(MyEpisodeDiaryViewController* shown) {
        diary = shown;
        navigation = std::make_unique<MyNavigationController>(diary);
        window = std::make_unique<MyWindow>();
        window->setRootViewController(navigation.get());
        window->makeKeyAndVisible();
    }

    // The row's menu, answered by the action's title.
    void chooseFromMenu(int rowIndex, const char* actionKey) {
        diary->tableView->selectRow({0, rowIndex});
        auto* menu = qobject_cast<MyAlertController*>(diary->presentedViewController());
        QVERIFY(menu);
        QVERIFY(menu->tapAction(MyTexts::text(actionKey)));
    }

    // The alert shown over the screens, closed: its message, or nothing without one.
    QString closeAlert() {
        auto* alert = qobject_cast<MyAlertController*>(window->topViewController());
        if (!alert) return {};
        const QString message = alert->message();
        alert->tapAction(0);
        return message;
    }

    // The row menu's "Delete", then the confirmation that follows it, answered with the destructive
    // action or Cancel.
    void deleteFromMenu(int rowIndex, bool confirmed = true) {
        chooseFromMenu(rowIndex, "strlocEpisodes_Menu_Delete");
        auto* confirm = qobject_cast<MyAlertController*>(diary->presentedViewController());
        QVERIFY(confirm);
        QCOMPARE(confirm->message(), MyTexts::text("strlocEpisodes_Menu_Delete_Confirm"));
        const int style = confirmed ? MyAlertAction::StyleDestructive : MyAlertAction::StyleCancel;
        const auto actions = confirm->actions();
        const auto action = std::find_if(actions.begin(), actions.end(),
                                         [style](MyAlertAction* a) { return a->style() == style; });
        QVERIFY(action != actions.end());
        confirm->tapAction(int(action - actions.begin()));
    }

    static std::vector<std::shared_ptr<MyEpisodes>> stored() {
        std::vector<std::shared_ptr<MyEpisodes>> result;
        const auto entities = MyCoreDataManager::instance().fetchAllEntitiesOfType("MyEpisodes");
        for (const auto& entity : entities.value_or(MyEntityList{}))
            result.push_back(entityAs<MyEpisodes>(entity));
        return result;
    }

    long cloudUpdatesOf(const std::string& id) const {
        const std::string operation = "update prod/users/uE/episodes/" + id;
        return long(std::count(services->database->operations.begin(), services->database->operations.end(),
                               operation));
    }
};

}  // namespace curavia::test
