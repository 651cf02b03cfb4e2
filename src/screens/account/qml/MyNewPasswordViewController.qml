pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// The form scrolls: title, where the code went, the three labelled fields and the button.
MyScreenLayout {
    id: root
    required property Room.MyNewPasswordViewController controller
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
            anchors.top: parent.top
            anchors.topMargin: 24
            width: flick.width - 56
            spacing: 6

            MyLabelView {
                objectName: "titleLabel"
                view: root.controller.titleLabel
                width: parent.width
                height: MyTheme.textHeight(44)
            }
            MyLabelView {
                objectName: "messageLabel"
                view: root.controller.messageLabel
                width: parent.width
            }
            Item { width: 1; height: 12 }
            Repeater {
                model: ["code", "pwd", "repeat"]
                delegate: Column {
                    id: entry
                    required property string modelData
                    required property int index
                    readonly property MyLabel label: [root.controller.codeLabel,
                                                      root.controller.pwdLabel,
                                                      root.controller.repeatLabel][index]
                    readonly property MyTextField field: [root.controller.codeTextField,
                                                          root.controller.pwdTextField,
                                                          root.controller.repeatTextField][index]
                    width: form.width
                    spacing: 4
                    MyLabelView {
                        objectName: entry.modelData + "Label"
                        view: entry.label
                        width: parent.width
                        height: MyTheme.textHeight(22)
                    }
                    MyTextFieldView {
                        objectName: entry.modelData + "TextField"
                        view: entry.field
                        width: parent.width
                        height: MyTheme.textHeight(44)
                    }
                    Item { width: 1; height: 6 }
                }
            }
            Item { width: 1; height: 10 }
            MyButtonView {
                objectName: "confirmButton"
                view: root.controller.confirmButton
                width: parent.width
                height: MyTheme.textHeight(50)
            }
        }
    }
}
