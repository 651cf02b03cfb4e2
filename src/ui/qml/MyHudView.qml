import QtQuick
import Curavia.Ui

// The progress overlay: a spinner and the label in a dark rounded box over the screen; it takes
// every touch while shown and fades when its show or hide is animated.
Item {
    id: root
    property var view: null
    readonly property bool shown: !!view && view.shown

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        enabled: !!root.view && root.view.animated && MyLayouts.animationsEnabled
        NumberAnimation { duration: 200 }
    }

    // Holds the screen below still while the HUD shows; not a control of its own.
    MouseArea { anchors.fill: parent; enabled: root.shown; hoverEnabled: true; Accessible.ignored: true }

    Rectangle {
        anchors.centerIn: parent
        width: Math.max(110, label.implicitWidth + 32)
        height: label.text !== "" ? spinner.y + spinner.height + 14 + label.implicitHeight + 26 : 110
        radius: MyTheme.radiusHud
        color: MyTheme.hudBackground

        Item {
            id: spinner
            width: 36; height: 36
            anchors.horizontalCenter: parent.horizontalCenter
            y: label.text !== "" ? 26 : 37
            Repeater {
                model: 12
                // qmllint disable unqualified
                delegate: Rectangle {
                    required property int index
                    x: spinner.width / 2 - width / 2
                    width: 3.5; height: 10; radius: 1.75
                    color: "white"
                    opacity: 0.25 + 0.75 * (index / 11)
                    transform: Rotation { origin.x: 1.75; origin.y: spinner.height / 2; angle: index * 30 }
                }
                // qmllint enable unqualified
            }
            RotationAnimator on rotation {
                running: root.shown && MyLayouts.animationsEnabled
                from: 0; to: 360; duration: 1000; loops: Animation.Infinite
            }
        }
        Text {
            id: label
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: spinner.bottom
            anchors.topMargin: 14
            width: Math.min(implicitWidth, root.width - 80)
            text: root.view ? root.view.labelText : ""
            visible: text !== ""
            color: "white"
            font.pixelSize: MyTheme.size(MyTheme.subhead)
            font.bold: true
            elide: Text.ElideRight
        }
    }
}
