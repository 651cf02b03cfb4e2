pragma ComponentBehavior: Bound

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
    // Full-screen presentations now over the root screen. The root screen is drawn only once it has
    // been uncovered: the tabs behind the login screen of a launch are not made until the login
    // screen goes, so the patient waits for, and the phone holds, only what shows.
    property int fullScreenPresentations: 0
    property bool rootUncovered: false
    onFullScreenPresentationsChanged: if (fullScreenPresentations === 0) rootUncovered = true
    Component.onCompleted: if (fullScreenPresentations === 0) rootUncovered = true

    MyControllerHost {
        anchors.fill: parent
        controller: root.window && root.rootUncovered ? root.window.rootViewController : null
        safeTop: root.window ? root.window.safeAreaTop : 0
        safeBottom: root.window ? root.window.safeAreaBottom : 0
    }

    Repeater {
        model: root.window ? root.window.presentedControllers : null
        // qmllint disable unqualified
        delegate: Item {
            id: presentation
            required property var object
            readonly property bool sheet: object.modalPresentationStyle === MyViewController.PresentationAutomatic
                                          || object.modalPresentationStyle === MyViewController.PresentationPageSheet
            readonly property bool alert: MyLayouts.inputName(object) === "controller" && MyLayouts.isAlert(object)
            width: root.width
            height: root.height
            readonly property bool fullScreen: object.modalPresentationStyle === MyViewController.PresentationFullScreen
            Component.onCompleted: if (fullScreen) ++root.fullScreenPresentations
            Component.onDestruction: if (fullScreen) --root.fullScreenPresentations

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
        // qmllint enable unqualified
    }

    // The banner, over every screen below the status bar; a tap closes it.
    Rectangle {
        id: banner
        objectName: "banner"
        readonly property bool shown: !!root.window && root.window.bannerShown
        visible: shown || slideIn.running
        x: 8
        width: parent.width - 16
        height: bannerTexts.implicitHeight + 24 + (bannerButtons.visible ? bannerButtons.implicitHeight + 10 : 0)
        y: shown ? (root.window ? root.window.safeAreaTop : 0) + 4 : -height
        radius: MyTheme.radiusAlert
        color: MyTheme.bannerBackground
        border.width: 0.5
        border.color: MyTheme.barHairline
        Behavior on y { enabled: MyLayouts.animationsEnabled; NumberAnimation { id: slideIn; duration: 250; easing.type: Easing.OutCubic } }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: (root.window ? root.window.bannerTitle : "") + " " + (root.window ? root.window.bannerMessage : "")
        Column {
            id: bannerTexts
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.top: parent.top
            anchors.topMargin: 12
            width: parent.width - 28
            spacing: 2
            Text {
                objectName: "bannerTitle"
                width: parent.width
                text: root.window ? root.window.bannerTitle : ""
                font.pixelSize: MyTheme.size(MyTheme.subhead)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "bannerMessage"
                width: parent.width
                text: root.window ? root.window.bannerMessage : ""
                font.pixelSize: MyTheme.size(MyTheme.subhead)
                wrapMode: Text.WordWrap
            }
        }
        // A tap on the texts: the banner's own answer (a reminder opens its diary), else it closes.
        MouseArea {
            anchors.fill: parent
            onClicked: root.window.answerBanner(-1)
            Accessible.role: Accessible.Button
            Accessible.name: root.window && root.window.bannerActions.length > 0
                             ? (root.window.bannerTitle + " " + root.window.bannerMessage)
                             : MyLayouts.text("strlocA11yDismiss")
            Accessible.onPressAction: root.window.answerBanner(-1)
        }
        // The answers, after the texts; they wrap to more lines at large text.
        Flow {
            id: bannerButtons
            objectName: "bannerButtons"
            visible: !!root.window && root.window.bannerActions.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.top: bannerTexts.bottom
            anchors.topMargin: 10
            width: parent.width - 28
            spacing: 8
            Repeater {
                model: root.window ? root.window.bannerActions : []
                delegate: Rectangle {
                    id: answer
                    required property string modelData
                    required property int index
                    objectName: "bannerAction" + index
                    width: Math.min(Math.ceil(answerWidth.advanceWidth) + 26, bannerButtons.width)
                    height: Math.max(answerLabel.implicitHeight + 12, 44)
                    radius: MyTheme.radiusAlert
                    color: MyTheme.barHairline
                    TextMetrics {
                        id: answerWidth
                        text: answer.modelData
                        font: answerLabel.font
                    }
                    Text {
                        id: answerLabel
                        anchors.centerIn: parent
                        width: answer.width - 24
                        text: answer.modelData
                        font.pixelSize: MyTheme.size(MyTheme.subhead)
                        font.bold: true
                        color: root.window ? root.window.tintColor : "black"
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.window.answerBanner(answer.index)
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: answer.modelData
                    Accessible.onPressAction: root.window.answerBanner(answer.index)
                }
            }
        }
    }
}
