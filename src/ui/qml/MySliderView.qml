import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    implicitWidth: 200
    implicitHeight: 31
    readonly property real span: view ? view.maximumValue - view.minimumValue : 1
    readonly property real fraction: view && span !== 0 ? (view.value - view.minimumValue) / span : 0
    readonly property real usable: width - knob.width

    Rectangle {
        x: knob.width / 2; width: root.usable; height: 4; radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: "#e5e5ea"
    }
    Rectangle {
        x: knob.width / 2; width: root.usable * root.fraction; height: 4; radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: root.view ? root.view.minimumTrackTintColor : "#007aff"
    }
    Rectangle {
        id: knob
        width: 28; height: 28; radius: 14
        anchors.verticalCenter: parent.verticalCenter
        x: root.usable * root.fraction
        color: "white"
        border.width: 0.5
        border.color: "#33000000"
        opacity: root.view && root.view.enabled ? 1 : 0.6
    }
    MouseArea {
        anchors.fill: parent
        enabled: !!root.view && root.view.enabled && root.view.userInteractionEnabled
        function move(mouseX) {
            const f = Math.max(0, Math.min(1, (mouseX - knob.width / 2) / Math.max(1, root.usable)))
            root.view.userSetValue(root.view.minimumValue + f * root.span)
        }
        onPressed: (mouse) => move(mouse.x)
        onPositionChanged: (mouse) => move(mouse.x)
    }
}
