import QtQuick
import Curavia.Ui

// The window: the root screen, and the presented screens over it in order. Full-screen
// presentations rise from the bottom; sheets stand below the status bar over a dimmed screen;
// alerts draw their own dimming.
Rectangle {
    id: root
    property var window: null
    color: window ? window.backgroundColor : "white"
    implicitWidth: window ? window.size.width : 390
    implicitHeight: window ? window.size.height : 844

    MyControllerHost {
        anchors.fill: parent
        controller: root.window ? root.window.rootViewController : null
        safeTop: root.window ? root.window.safeAreaTop : 0
        safeBottom: root.window ? root.window.safeAreaBottom : 0
    }

    Repeater {
        model: root.window ? root.window.presentedControllers : null
        delegate: Item {
            id: presentation
            required property var object
            readonly property bool sheet: object.modalPresentationStyle === MyViewController.PresentationAutomatic
                                          || object.modalPresentationStyle === MyViewController.PresentationPageSheet
            readonly property bool alert: MyLayouts.inputName(object) === "controller" && MyLayouts.isAlert(object)
            width: root.width
            height: root.height

            Rectangle {
                anchors.fill: parent
                visible: presentation.sheet
                color: "black"
                opacity: 0.35
            }
            MyControllerHost {
                id: host
                controller: presentation.object
                width: parent.width
                height: parent.height - y
                y: presentation.sheet ? (root.window ? root.window.safeAreaTop : 0) + 10 : 0
                safeTop: presentation.sheet ? 0 : (root.window ? root.window.safeAreaTop : 0)
                safeBottom: root.window ? root.window.safeAreaBottom : 0
                clip: presentation.sheet
                NumberAnimation on y {
                    id: rise
                    running: false
                    from: root.height
                    duration: 350
                    easing.type: Easing.OutCubic
                }
                Component.onCompleted: {
                    if (!presentation.alert && presentation.object.presentationAnimated && MyLayouts.animationsEnabled) {
                        rise.to = host.y
                        rise.start()
                    }
                }
            }
        }
    }
}
