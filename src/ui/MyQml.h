#pragma once

class QQmlEngine;

namespace curavia {

// Makes this room's types and generic components known to QML ("import Curavia.Ui") and gives an
// engine the picture provider. Every engine that draws our screens is set up through here.
class MyQml {
  public:
    static void registerTypes();
    static void setUpEngine(QQmlEngine& engine);
};

}  // namespace curavia
