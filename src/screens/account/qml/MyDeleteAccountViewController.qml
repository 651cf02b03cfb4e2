import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// The confirmation scrolls: title, what the deletion removes, the password and the button.
MyScreenLayout {
    id: root
    required property Room.MyDeleteAccountViewController controller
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
            spacing: 8

            MyLabelView {
                objectName: "titleLabel"
                view: root.controller.titleLabel
                width: parent.width
            }
            MyLabelView {
                objectName: "messageLabel"
                view: root.controller.messageLabel
                width: parent.width
            }
            Item { width: 1; height: 12 }
            MyLabelView {
                objectName: "pwdLabel"
                view: root.controller.pwdLabel
                width: parent.width
            }
            MyTextFieldView {
                objectName: "pwdTextField"
                view: root.controller.pwdTextField
                width: parent.width
                height: MyTheme.textHeight(44)
            }
            Item { width: 1; height: 10 }
            MyButtonView {
                objectName: "deleteButton"
                view: root.controller.deleteButton
                width: parent.width
                height: MyTheme.textHeight(50)
            }
        }
    }
}
