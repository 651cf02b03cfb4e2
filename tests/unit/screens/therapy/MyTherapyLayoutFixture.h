#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlEngine>
#include <memory>

#include "MyTestServices.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

namespace curavia {

// The therapies tab of a signed-in user with one therapy, for the layout tests.
class MyTherapyLayoutFixture : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fixture)
    QML_SINGLETON
    Q_PROPERTY(curavia::MyWindow* window READ window CONSTANT)
    Q_PROPERTY(curavia::MyTherapiesViewController* list READ list CONSTANT)

  public:
    explicit MyTherapyLayoutFixture(QObject* parent = nullptr);
    static MyTherapyLayoutFixture* create(QQmlEngine*, QJSEngine*) { return new MyTherapyLayoutFixture(); }
    ~MyTherapyLayoutFixture() override;

    MyWindow* window() const { return window_.get(); }
    MyTherapiesViewController* list() const { return list_; }
    // Opens a screen as a patient's tap would and answers it.
    Q_INVOKABLE QObject* openCreator();
    Q_INVOKABLE QObject* openTherapy();
    Q_INVOKABLE void back();
    Q_INVOKABLE void reload() { list_->reloadData(); }

  private:
    std::unique_ptr<test::MyTestServices> services_;
    std::unique_ptr<MyWindow> window_;
    std::unique_ptr<MyNavigationController> navigation_;
    MyTherapiesViewController* list_ = nullptr;
};

}  // namespace curavia
