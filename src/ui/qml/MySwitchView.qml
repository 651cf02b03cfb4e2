import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    implicitWidth: 51
    implicitHeight: 44
    readonly property bool on: !!view && view.on
    Accessible.role: Accessible.CheckBox
    Accessible.name: view ? view.accessibilityLabel : ""
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onToggleAction: if (view && view.enabled) view.toggle()
    Accessible.onPressAction: if (view && view.enabled) view.toggle()

    Rectangle {
        id: track
        width: 51; height: 31; radius: 15.5
        anchors.centerIn: parent
        color: root.on ? root.view.onTintColor : "#e9e9eb"
        opacity: root.view && root.view.enabled ? 1 : 0.5
        Behavior on color { enabled: MyLayouts.animationsEnabled; ColorAnimation { duration: 150 } }

        Rectangle {
            objectName: "knob"
            width: 27; height: 27; radius: 13.5
            anchors.verticalCenter: parent.verticalCenter
            x: root.on ? track.width - width - 2 : 2
            color: "white"
            border.width: 0.5
            border.color: "#1f000000"
            Behavior on x { enabled: MyLayouts.animationsEnabled; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
        TapHandler { onTapped: root.view.toggle() }
    }
}
