/*
 * Exposes to QML a singleton that shows one account screen at a time inside a window, surrounded
 * by fake services holding a signed-in returning user. show() builds the named screen and wraps it
 * in a fresh navigation stack. It makes that stack the window's root and emits screenChanged, so
 * QML reading screen follows the top controller. reload() refreshes only a profile screen.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlEngine>
#include <memory>

#include "MyTestServices.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "screens/account/MyDeleteAccountViewController.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyModifierStringOneLineViewController.h"
#include "screens/account/MyNewPasswordViewController.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

namespace curavia {

// One account screen at a time in a window, with the services of a returning user around it.
class AccountLayoutsFixture : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fixture)
    QML_SINGLETON
    Q_PROPERTY(curavia::MyWindow* window READ window CONSTANT)
    Q_PROPERTY(QObject* screen READ screen NOTIFY screenChanged)

  public:
    // The account is added to the fake auth and signed in before the login user is saved with
    // auto-login off and a name. Screens that read the current user therefore find an e-mail and a
    // name without running any sign-in flow.
    explicit AccountLayoutsFixture(QObject* parent = nullptr) : QObject(parent) {
        auto& user = MyApp::loginManager().loginUser();
        services_.auth->addAccount("anna@esempio.it", "segreta1", "uidAnna");
        services_.signIn("uidAnna");
        user.saveLoginUser("uidAnna", std::string("anna@esempio.it"));
        user.saveAutoLogin(std::string(MyLoginUser::kAutoLoginOff), "uidAnna");
        user.saveName(std::string("Anna"), "uidAnna", false);
        window_->makeKeyAndVisible();
    }
    static AccountLayoutsFixture* create(QQmlEngine*, QJSEngine*) { return new AccountLayoutsFixture(); }
    // The root is cleared before the stack is deleted, so the window never points at a destroyed
    // controller.
    ~AccountLayoutsFixture() override {
        window_->setRootViewController(nullptr);
        delete stack_;
    }

    MyWindow* window() const { return window_; }
    QObject* screen() const { return stack_ ? stack_->topViewController() : nullptr; }

    Q_INVOKABLE void show(const QString& name) {
        MyViewController* screen = nullptr;
        // Any name not listed, an empty one included, falls back to the one-line name editor.
        if (name == u"login")
            screen = new MyLoginViewController();
        else if (name == u"registration")
            screen = new MyRegistrationViewController();
        else if (name == u"privacy")
            screen = new MyPrivacyPolicyViewController();
        else if (name == u"profile")
            screen = new MyProfileViewController();
        else if (name == u"deleteAccount")
            screen = new MyDeleteAccountViewController();
        else if (name == u"newPassword")
            screen = new MyNewPasswordViewController(MyPasswordResetChannel::DeviceNotification);
        else
            screen = new MyModifierStringOneLineViewController(QStringLiteral("Anna"), QStringLiteral("Nome"),
                                                               QStringLiteral("Inserisci il tuo nome"));
        // The old stack is only scheduled for deletion after the new one is root, so anything
        // still bound to it stays valid until the event loop runs. Because stack_ is a QPointer,
        // screen() returns nullptr if the stack is destroyed elsewhere.
        auto* old = stack_.data();
        stack_ = new MyNavigationController(screen);
        window_->setRootViewController(stack_);
        if (old) old->deleteLater();
        emit screenChanged();
    }
    Q_INVOKABLE void reload() {
        // Does nothing unless the top screen is a profile.
        if (auto* profile = qobject_cast<MyProfileViewController*>(screen())) profile->reloadData();
    }

  signals:
    void screenChanged();

  private:
    test::MyTestServices services_;
    // The window is parented to the fixture and deleted with it, after the destructor body has
    // detached the root.
    MyWindow* window_ = new MyWindow(this);
    QPointer<MyNavigationController> stack_;
};

}  // namespace curavia
