#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlEngine>

#include "ui/MyAlertController.h"
#include "ui/MyLabel.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTableView.h"
#include "ui/MyWindow.h"

namespace curavia {

// Screens and tables made in C++ for the QML tests, which check that the generic components draw
// what the objects say and hand the user's taps back.
class UiTestFixture : public QObject,
                      public curavia::MyTableViewDataSource,
                      public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fixture)
    QML_SINGLETON
    Q_PROPERTY(curavia::MyTableView* table READ table CONSTANT)
    Q_PROPERTY(curavia::MyWindow* window READ window CONSTANT)
    Q_PROPERTY(curavia::MyNavigationController* navigation READ navigation CONSTANT)
    Q_PROPERTY(curavia::MyTabBarController* tabs READ tabs CONSTANT)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selected)
    Q_PROPERTY(QString lastAction READ lastAction NOTIFY acted)

  public:
    explicit UiTestFixture(QObject* parent = nullptr);
    static UiTestFixture* create(QQmlEngine*, QJSEngine*) { return new UiTestFixture(); }

    MyTableView* table() const { return table_; }
    MyWindow* window() const { return window_; }
    MyNavigationController* navigation() const { return navigation_; }
    MyTabBarController* tabs() const { return tabs_; }
    int selectedRow() const { return selectedRow_; }
    QString lastAction() const { return lastAction_; }

    Q_INVOKABLE void setRows(const QStringList& rows);
    Q_INVOKABLE void pushScreen(const QString& title);
    Q_INVOKABLE void presentAlert(const QString& title);
    // An action sheet of one destructive action, "Elimina", and no cancel action of its own.
    Q_INVOKABLE void presentSheet();
    Q_INVOKABLE void showOverlay(const QString& label);
    // The app's text size (MyTextSize::Choice), as the profile sets it.
    Q_INVOKABLE void setTextSize(int choice);

    int numberOfRows(MyTableView*, int) override { return int(rows_.size()); }
    MyTableViewCell* cellForRow(MyTableView* table, const MyIndexPath& path) override;
    QString titleForHeader(MyTableView*, int) override { return QStringLiteral("Section"); }
    void didSelectRow(MyTableView*, const MyIndexPath& path) override;

  signals:
    void selected();
    void acted();

  private:
    MyTableView* table_;
    MyWindow* window_;
    MyTabBarController* tabs_;
    MyNavigationController* navigation_;
    QStringList rows_;
    int selectedRow_ = -1;
    QString lastAction_;
};

}  // namespace curavia
