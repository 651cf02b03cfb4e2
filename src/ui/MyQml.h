#pragma once

class QQmlEngine;

namespace curavia {

// Makes the module Curavia.Ui (this room's types and generic components, declared to the build with
// qt_add_qml_module) known to QML and gives an engine the picture provider and the import path of
// our modules. Every engine that draws our screens is set up through here.
class MyQml {
  public:
    static void registerTypes();
    // Keeps the type registration of a screen room's module (the function qt_add_qml_module made
    // for it, qml_register_types_<URI>) in the program; QML runs it when it first imports the
    // module. Each room calls it from its register<Room>Qml.
    static void registerModule(void (*registerModuleTypes)());
    static void setUpEngine(QQmlEngine& engine);
    // Where the modules' files are in the resources; QML finds "import Curavia.Ui" there.
    static constexpr const char* kImportPath = "qrc:/qt/qml";
};

}  // namespace curavia
