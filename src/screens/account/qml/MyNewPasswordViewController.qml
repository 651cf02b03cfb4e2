import QtQuick
import Curavia.Ui

// The form scrolls: title, where the code went, the three labelled fields and the button.
MyScreenLayout {
    id: root
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: form
            x: 28
            y: 24
            width: flick.width - 56
            spacing: 6

            MyLabelView {
                objectName: "titleLabel"
                view: root.controller.titleLabel
                width: parent.width
                height: 44
            }
            MyLabelView {
                objectName: "messageLabel"
                view: root.controller.messageLabel
                width: parent.width
            }
            Item { width: 1; height: 12 }
            Repeater {
                model: [
                    { label: root.controller.codeLabel, field: root.controller.codeTextField, name: "code" },
                    { label: root.controller.pwdLabel, field: root.controller.pwdTextField, name: "pwd" },
                    { label: root.controller.repeatLabel, field: root.controller.repeatTextField, name: "repeat" }
                ]
                delegate: Column {
                    required property var modelData
                    width: form.width
                    spacing: 4
                    MyLabelView {
                        objectName: modelData.name + "Label"
                        view: modelData.label
                        width: parent.width
                        height: 22
                    }
                    MyTextFieldView {
                        objectName: modelData.name + "TextField"
                        view: modelData.field
                        width: parent.width
                        height: 44
                    }
                    Item { width: 1; height: 6 }
                }
            }
            Item { width: 1; height: 10 }
            MyButtonView {
                objectName: "confirmButton"
                view: root.controller.confirmButton
                width: parent.width
                height: 50
            }
        }
    }
}
