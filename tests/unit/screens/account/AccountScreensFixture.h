#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MyTestServices.h"
#include "MyTsTranslator.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "app/MyAppTabBarController.h"
#include "core/MyLog.h"
#include "screens/account/MyLoginViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

namespace curavia::test {

// The app around the account screens: test services and the main tab bar as the window's root.
struct AccountScreensFixture {
    static constexpr const char* kEmail = "anna@esempio.it";
    static constexpr const char* kPassword = "segreta1";
    static constexpr const char* kUid = "uidAnna";

    AccountScreensFixture() {
        services.auth->addAccount(kEmail, kPassword, kUid);
        tabs = new MyAppTabBarController();
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
    }
    ~AccountScreensFixture() {
        window.setRootViewController(nullptr);
        delete tabs;
    }

    // The flows of the app up to now: answers of the fake cloud, main-queue work, deferred deletes.
    void settle() {
        services.drainQueues();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        services.drainQueues();
    }
    // A user who signed in on this device before and is signed in now, with auto-login on.
    void signInOnce() {
        MyApp::loginManager().login(kEmail, kPassword, {});
        settle();
    }
    MyLoginUser& credentials() { return MyApp::loginManager().loginUser(); }

    MyNavigationController* loginStack() const {
        for (auto* screen : window.presentedViewControllers())
            if (auto* stack = qobject_cast<MyNavigationController*>(screen))
                if (qobject_cast<MyLoginViewController*>(stack->rootViewController())) return stack;
        return nullptr;
    }
    MyLoginViewController* loginScreen() const {
        auto* stack = loginStack();
        return stack ? qobject_cast<MyLoginViewController*>(stack->rootViewController()) : nullptr;
    }
    MyAlertController* alert() const { return qobject_cast<MyAlertController*>(window.topViewController()); }
    // The message of the alert on top, closing it.
    QString takeAlertMessage() {
        auto* shown = alert();
        if (!shown) return QStringLiteral("<no alert>");
        const QString message = shown->message();
        shown->tapAction(0);
        settle();
        return message;
    }

    MyTestServices services;
    MyWindow window;
    MyAppTabBarController* tabs = nullptr;
};

// Base of the account screens' Qt tests: the Italian texts of the package and the log kept for
// reading over the whole run, and a fresh app around the screens for every test, which `prepare`
// (the test's own) brings where its tests start.
class AccountScreensTest : public QObject {
    Q_OBJECT

  protected:
    virtual void prepare() {}
    virtual void tearDown() {}

    std::unique_ptr<AccountScreensFixture> app;
    MyTsTranslator texts;
    std::vector<std::string> logLines;

  private slots:
    void initTestCase() {
        QVERIFY(!texts.isEmpty());
        QCoreApplication::installTranslator(&texts);
        MyLog::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void cleanupTestCase() {
        QCoreApplication::removeTranslator(&texts);
        MyLog::setSink({});
    }
    void init() {
        app = std::make_unique<AccountScreensFixture>();
        prepare();
    }
    void cleanup() {
        app.reset();
        tearDown();
    }
};

}  // namespace curavia::test
