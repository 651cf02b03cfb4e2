import QtQuick
import Curavia.Ui

// Draws any controller, table row or view with its layout (or its class's generic component),
// handing the object to the loaded item as `controller`, `cell` or `view`. Layouts take it as a
// required property, so it is given when the item is made, once this view is complete.
Item {
    id: root
    property QtObject object: null
    // The object where it is a view (its frame), else null.
    readonly property MyView objectView: root.object as MyView
    property bool completed: false
    readonly property Item item: loader.item as Item

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        property QtObject loadedObject: null
    }

    function reload() {
        if (!root.completed || loader.loadedObject === root.object) return
        loader.loadedObject = root.object
        if (!root.object) {
            loader.source = ""
            return
        }
        const name = MyLayouts.inputName(root.object)
        const properties = {}
        properties[name] = root.object
        // The roots of the screens' and rows' layouts draw from properties of their own (a layout
        // declares `controller` or `cell` again, with its class, out of the root's sight).
        const controller = root.object as MyViewController
        if (controller && !MyLayouts.drawsFullSpace(controller))
            properties.view = controller.view
        else if (name === "cell")
            properties.row = root.object
        loader.setSource(MyLayouts.urlFor(root.object), properties)
    }

    onObjectChanged: reload()
    Component.onCompleted: {
        root.completed = true
        reload()
    }
}
