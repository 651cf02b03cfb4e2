import QtQuick
import Curavia.Ui

// Draws a controller in the space it is given. A plain screen's layout is kept inside the safe
// area (status bar above, home indicator below), whose strips take the screen's background;
// containers and alerts get the whole space and the safe area to pass on. The screen's progress
// overlay is drawn over everything.
Item {
    id: host
    property MyViewController controller: null
    property real safeTop: 0
    property real safeBottom: 0
    readonly property bool fullSpace: MyLayouts.drawsFullSpace(controller)

    Rectangle {
        anchors.fill: parent
        visible: !host.fullSpace
        color: host.controller ? host.controller.view.backgroundColor : "white"
    }

    MyObjectView {
        id: layout
        object: host.controller
        x: 0
        y: host.fullSpace ? 0 : host.safeTop
        width: host.width
        height: host.height - (host.fullSpace ? 0 : host.safeTop + host.safeBottom)
    }
    Binding {
        when: host.fullSpace && !!layout.item
        target: layout.item
        property: "safeTop"
        value: host.safeTop
    }
    Binding {
        when: host.fullSpace && !!layout.item
        target: layout.item
        property: "safeBottom"
        value: host.safeBottom
    }

    MyHudView {
        anchors.fill: parent
        view: host.controller ? host.controller.hud : null
    }
}
