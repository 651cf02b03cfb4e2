import QtQuick
import Curavia.Ui

// An alert (centred box: title, message, text fields, buttons side by side when two) or an action
// sheet (a list of actions from the bottom with the cancel action apart), over a dimmed screen.
// Escape is the cancel action; so is a tap outside an action sheet.
Item {
    id: root
    property var controller: null
    focus: true
    Keys.onEscapePressed: root.controller.cancel()
    Component.onCompleted: forceActiveFocus()
    property real safeTop: 0
    property real safeBottom: 0
    readonly property bool sheet: !!controller && controller.preferredStyle === MyAlertController.StyleActionSheet
    readonly property color tint: controller ? controller.view.tintColor : MyTheme.tint
    readonly property var actions: controller ? controller.actions : []
    readonly property var mainActions: sheet ? actions.filter(a => a.style !== MyAlertAction.StyleCancel) : actions
    readonly property var cancelAction: sheet ? actions.find(a => a.style === MyAlertAction.StyleCancel) : undefined
    // Two buttons stand side by side, the cancel one on the left.
    // Two actions side by side while both titles fit their half; else one under the other.
    readonly property bool sideBySide: !sheet && actions.length === 2 && (!controller || controller.textFields.length < 2)
                                       && actions.every(a => actionFont.advanceWidth(a.title) <= box.width / 2 - 12)
    FontMetrics {
        id: actionFont
        font.pixelSize: MyTheme.size(MyTheme.body)
        font.bold: true
    }
    readonly property var orderedActions: {
        if (!sideBySide) return mainActions.filter(a => a.style !== MyAlertAction.StyleCancel)
                                           .concat(mainActions.filter(a => a.style === MyAlertAction.StyleCancel))
        return actions[1].style === MyAlertAction.StyleCancel ? [actions[1], actions[0]] : actions
    }

    function actionColor(action) {
        return action.style === MyAlertAction.StyleDestructive ? MyTheme.destructive : root.tint
    }
    function tap(action) { root.controller.tapAction(root.actions.indexOf(action)) }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0
        Component.onCompleted: opacity = root.sheet ? 0.4 : 0.3
        Behavior on opacity { enabled: MyLayouts.animationsEnabled; NumberAnimation { duration: 200 } }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.tapOutside()
            Accessible.role: Accessible.Button
            Accessible.name: MyLayouts.text("strlocA11yDismiss")
            Accessible.onPressAction: root.controller.tapOutside()
        }
    }

    // --- alert ---
    Rectangle {
        id: box
        visible: !root.sheet
        // Wider with larger text, within the window.
        width: Math.min(270 * MyTheme.textScale, root.width - 2 * MyTheme.margin)
        height: column.height
        anchors.centerIn: parent
        radius: MyTheme.radiusAlert
        color: MyTheme.alertBackground
        Component.onCompleted: if (MyLayouts.animationsEnabled) appear.start()
        NumberAnimation on scale { id: appear; running: false; from: 1.15; to: 1; duration: 200; easing.type: Easing.OutCubic }

        Column {
            id: column
            width: parent.width
            Item { width: 1; height: 19 }
            Text {
                objectName: "alertTitle"
                x: 16; width: parent.width - 32
                visible: text !== ""
                text: root.controller ? root.controller.title : ""
                font.pixelSize: MyTheme.size(MyTheme.body); font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 3 }
            Text {
                x: 16; width: parent.width - 32
                visible: text !== ""
                text: root.controller ? root.controller.message : ""
                font.pixelSize: MyTheme.size(MyTheme.footnote)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 15 }
            Repeater {
                model: root.controller ? root.controller.textFields : []
                // qmllint disable unqualified
                delegate: Item {
                    id: field
                    required property var modelData
                    width: column.width; height: MyTheme.grown(34, MyTheme.body)
                    MyTextFieldView {
                        x: 16; width: parent.width - 32; height: MyTheme.grown(26, MyTheme.body)
                        view: field.modelData
                    }
                }
                // qmllint enable unqualified
            }
            Item { width: 1; height: root.controller && root.controller.textFields.length > 0 ? 8 : 0 }
            Rectangle { width: parent.width; height: 0.5; color: MyTheme.hairline }
            // Buttons.
            Row {
                visible: root.sideBySide
                width: parent.width
                height: MyTheme.buttonHeight
                Repeater {
                    model: root.sideBySide ? root.orderedActions : []
                    // qmllint disable unqualified
                    delegate: Rectangle {
                        id: sideAction
                        required property var modelData
                        required property int index
                        width: column.width / 2; height: MyTheme.buttonHeight
                        color: pressArea.pressed ? MyTheme.pressed : "transparent"
                        radius: MyTheme.radiusAlert
                        Rectangle { visible: sideAction.index === 1; width: 0.5; height: parent.height; color: MyTheme.hairline }
                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 12
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: sideAction.modelData.title
                            color: root.actionColor(sideAction.modelData)
                            opacity: sideAction.modelData.enabled ? 1 : 0.35
                            font.pixelSize: MyTheme.size(MyTheme.body)
                            font.bold: sideAction.modelData.style === MyAlertAction.StyleCancel
                        }
                        MouseArea {
                            id: pressArea
                            objectName: "action " + sideAction.modelData.title
                            anchors.fill: parent
                            onClicked: root.tap(sideAction.modelData)
                            Accessible.role: Accessible.Button
                            Accessible.name: sideAction.modelData.title
                            Accessible.onPressAction: root.tap(sideAction.modelData)
                        }
                    }
                    // qmllint enable unqualified
                }
            }
            Repeater {
                model: root.sideBySide ? [] : root.orderedActions
                // qmllint disable unqualified
                delegate: Rectangle {
                    id: stackAction
                    required property var modelData
                    required property int index
                    width: column.width; height: Math.max(MyTheme.buttonHeight, stackTitle.implicitHeight + 16)
                    color: stackArea.pressed ? MyTheme.pressed : "transparent"
                    Rectangle { visible: stackAction.index > 0; width: parent.width; height: 0.5; color: MyTheme.hairline }
                    Text {
                        id: stackTitle
                        anchors.centerIn: parent
                        width: parent.width - 24
                        horizontalAlignment: Text.AlignHCenter
                        // A long title at a large text size takes more lines, the row grows with it.
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        text: stackAction.modelData.title
                        color: root.actionColor(stackAction.modelData)
                        opacity: stackAction.modelData.enabled ? 1 : 0.35
                        font.pixelSize: MyTheme.size(MyTheme.body)
                        font.bold: stackAction.modelData.style === MyAlertAction.StyleCancel
                    }
                    MouseArea {
                        id: stackArea
                        objectName: "action " + stackAction.modelData.title
                        anchors.fill: parent
                        onClicked: root.tap(stackAction.modelData)
                        Accessible.role: Accessible.Button
                        Accessible.name: stackAction.modelData.title
                        Accessible.onPressAction: root.tap(stackAction.modelData)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // --- action sheet ---
    Column {
        id: sheetColumn
        visible: root.sheet
        x: 8
        width: parent.width - 16
        y: parent.height - height - Math.max(8, root.safeBottom)
        spacing: 8
        Component.onCompleted: if (root.sheet && MyLayouts.animationsEnabled) rise.start()
        NumberAnimation on y { id: rise; running: false; from: root.height; duration: 250; easing.type: Easing.OutCubic }

        Rectangle {
            width: parent.width
            height: group.height
            radius: MyTheme.radiusAlert
            color: MyTheme.alertBackground
            clip: true
            Column {
                id: group
                width: parent.width
                Item {
                    visible: header.visible
                    width: parent.width
                    height: header.visible ? header.height + 28 : 0
                    Column {
                        id: header
                        visible: (root.controller && (root.controller.title !== "" || root.controller.message !== "")) === true
                        x: 16; width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: root.controller ? root.controller.title : ""
                            font.pixelSize: MyTheme.size(MyTheme.footnote); font.bold: true; color: MyTheme.sheetHeaderText
                            horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: root.controller ? root.controller.message : ""
                            font.pixelSize: MyTheme.size(MyTheme.footnote); color: MyTheme.sheetHeaderText
                            horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                        }
                    }
                }
                Repeater {
                    model: root.sheet ? root.mainActions : []
                    // qmllint disable unqualified
                    delegate: Rectangle {
                        id: sheetAction
                        required property var modelData
                        required property int index
                        width: group.width; height: Math.max(MyTheme.sheetActionHeight, sheetTitle.implicitHeight + 16)
                        color: sheetArea.pressed ? MyTheme.pressed : "transparent"
                        Rectangle { visible: sheetAction.index > 0 || header.visible; width: parent.width; height: 0.5; color: MyTheme.hairline }
                        Text {
                            id: sheetTitle
                            anchors.centerIn: parent
                            width: parent.width - 24
                            horizontalAlignment: Text.AlignHCenter
                            // A long title at a large text size takes more lines, the row grows with it.
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                            text: sheetAction.modelData.title
                            color: root.actionColor(sheetAction.modelData)
                            opacity: sheetAction.modelData.enabled ? 1 : 0.35
                            font.pixelSize: MyTheme.size(MyTheme.title)
                        }
                        MouseArea {
                            id: sheetArea
                            objectName: "action " + sheetAction.modelData.title
                            anchors.fill: parent
                            onClicked: root.tap(sheetAction.modelData)
                            Accessible.role: Accessible.Button
                            Accessible.name: sheetAction.modelData.title
                            Accessible.onPressAction: root.tap(sheetAction.modelData)
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
        Rectangle {
            visible: !!root.cancelAction
            width: parent.width; height: MyTheme.sheetActionHeight; radius: MyTheme.radiusAlert
            color: cancelArea.pressed ? MyTheme.pressed : "white"
            Text {
                anchors.centerIn: parent
                text: root.cancelAction ? root.cancelAction.title : ""
                color: root.tint
                font.pixelSize: MyTheme.size(MyTheme.title); font.bold: true
            }
            MouseArea {
                id: cancelArea
                objectName: "sheetCancel"
                anchors.fill: parent
                onClicked: root.tap(root.cancelAction)
                Accessible.role: Accessible.Button
                Accessible.name: root.cancelAction ? root.cancelAction.title : ""
                Accessible.onPressAction: root.tap(root.cancelAction)
            }
        }
    }
}
