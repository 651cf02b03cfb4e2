import QtQuick
import Curavia.Ui

// Draws any controller, table row or view with its layout (or its class's generic component),
// handing the object to the loaded item as `controller`, `cell` or `view`.
Item {
    id: root
    property var object: null
    readonly property Item item: loader.item as Item

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        property var loadedObject: null
    }

    function reload() {
        if (loader.loadedObject === root.object) return
        loader.loadedObject = root.object
        if (!root.object) {
            loader.source = ""
            return
        }
        const properties = {}
        properties[MyLayouts.inputName(root.object)] = root.object
        loader.setSource(MyLayouts.urlFor(root.object), properties)
    }

    onObjectChanged: reload()
    Component.onCompleted: reload()
}
