#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace curavia {

// How to make an object of the class of each layout, for the self-test that draws every layout with
// one. Each screen room adds its own in the file beside its layouts; a layout without a maker is
// drawn with a plain object of its kind, which most layouts do not accept.
class MyLayoutMakers {
  public:
    using Maker = std::function<QObject*()>;

    static void add(const QString& layoutName, Maker maker);
    template <typename T>
    static void addPlain(const QString& layoutName) {
        add(layoutName, [] { return new T(); });
    }
    static std::map<QString, Maker> all();
};

}  // namespace curavia
