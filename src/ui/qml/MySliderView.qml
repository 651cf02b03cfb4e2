import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    implicitWidth: 200
    implicitHeight: 44
    // What a screen reader reads of a slider: its value in its range, a tenth of it per step.
    readonly property real value: view ? view.value : 0
    readonly property real minimumValue: view ? view.minimumValue : 0
    readonly property real maximumValue: view ? view.maximumValue : 1
    readonly property real stepSize: span / 10
    Accessible.role: Accessible.Slider
    Accessible.name: view ? view.accessibilityLabel : ""
    Accessible.onIncreaseAction: if (view && view.enabled) view.userSetValue(Math.min(maximumValue, value + stepSize))
    Accessible.onDecreaseAction: if (view && view.enabled) view.userSetValue(Math.max(minimumValue, value - stepSize))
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
