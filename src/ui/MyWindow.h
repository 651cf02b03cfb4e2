#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>

#include "core/MyDate.h"

#include "ui/MyObjectListModel.h"
#include "ui/MyProperty.h"

namespace curavia {

class MyViewController;

// The app's window: its root screen and, above it, the screens presented modally, in the order
// they cover each other. The root appears once the window is made key and visible. The key window
// is where the plain alerts go.
class MyWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QColor, tintColor, setTintColor, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(QColor, backgroundColor, setBackgroundColor, QColor(Qt::white))
    MY_PROPERTY(QSizeF, size, setSize, QSizeF(390, 844))
    // Status bar above, home indicator below.
    MY_PROPERTY(double, safeAreaTop, setSafeAreaTop, 47.0)
    MY_PROPERTY(double, safeAreaBottom, setSafeAreaBottom, 34.0)
    Q_PROPERTY(curavia::MyViewController* rootViewController READ rootViewController NOTIFY
                   rootViewControllerChanged)
    Q_PROPERTY(QAbstractItemModel* presentedControllers READ presentedModel CONSTANT)
    // The banner over every screen: a short notice (a reminder due while the app is open).
    MY_PROPERTY(QString, bannerTitle, setBannerTitle, QString())
    MY_PROPERTY(QString, bannerMessage, setBannerMessage, QString())
    MY_PROPERTY(bool, bannerShown, setBannerShown, false)
    // The banner's answers, one button each (a reminder's "Taken" and "Snooze").
    MY_PROPERTY(QStringList, bannerActions, setBannerActions, QStringList())

  public:
    explicit MyWindow(QObject* parent = nullptr);
    ~MyWindow() override;

    // The window does not own its root.
    MyViewController* rootViewController() const;
    void setRootViewController(MyViewController* controller);
    void makeKeyAndVisible();
    bool isVisible() const { return visible_; }
    static MyWindow* keyWindow();

    // The screens presented over the root, bottom first.
    QList<MyViewController*> presentedViewControllers() const;
    // The last presented screen, else the root.
    MyViewController* topViewController() const;
    QAbstractItemModel* presentedModel() const { return presentedModel_; }

    // Called by the screens of this window when a presentation changes.
    void presentationChanged();

    // A notice the banner showed, kept so that it can be read again.
    struct Banner {
        QString title;
        QString message;
        MyDate shownAt;
    };
    // Shows the banner with the texts (replacing the one shown) until the patient dismisses it: a
    // reminder or a code must not go while the patient looks away. The last kRecentBanners are kept.
    // With an answer, each action label is a button, and `answer` hears the index of the one
    // tapped, or -1 for a tap on the texts.
    void showBanner(const QString& title, const QString& message, const QStringList& actions = {},
                    std::function<void(int action)> answer = {});
    Q_INVOKABLE void hideBanner();
    // The banner's button `action` was tapped (-1: its texts): it goes, and its answer hears it.
    Q_INVOKABLE void answerBanner(int action);
    static constexpr int kRecentBanners = 5;
    // The notices shown, newest first.
    const QList<Banner>& recentBanners() const { return recentBanners_; }

  signals:
    void rootViewControllerChanged();

  private:
    QPointer<MyViewController> root_;
    bool visible_ = false;
    MyObjectListModel* presentedModel_;
    std::function<void(int)> bannerAnswer_;
    QList<Banner> recentBanners_;
};

}  // namespace curavia
