#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace curavia {

// Loads every layout of the app offscreen with an object of its class and answers the number of
// layouts that failed (a QML warning or error counts as a failure).
class MySelfTest {
  public:
    using Maker = std::function<QObject*()>;
    // Makers for the classes whose layouts the app carries, by class name.
    static std::map<QString, Maker>& makers();
    static int run();
};

}  // namespace curavia
