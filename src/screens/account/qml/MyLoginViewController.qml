import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// Logo, the two fields and the sign-in button in a centred column; the two links below.
MyScreenLayout {
    id: root
    required property Room.MyLoginViewController controller
    Column {
        id: form
        x: 28
        width: root.width - 56
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -40
        spacing: 14

        MyImageViewView {
            objectName: "logo"
            view: root.controller.logoImageView
            width: parent.width
            height: 90
        }
        Item { width: 1; height: 22 }
        MyTextFieldView {
            objectName: "usernameField"
            view: root.controller.usernameField
            width: parent.width
            height: 48
        }
        MyTextFieldView {
            objectName: "passwordField"
            view: root.controller.passwordField
            width: parent.width
            height: 48
        }
        Item { width: 1; height: 6 }
        MyButtonView {
            objectName: "loginButton"
            view: root.controller.loginButton
            width: parent.width
            height: 50
        }
        MyButtonView {
            objectName: "forgotPasswordButton"
            view: root.controller.forgotPasswordButton
            width: parent.width
            height: 44
        }
    }
    MyButtonView {
        objectName: "notHaveAccountButton"
        view: root.controller.notHaveAccountButton
        x: 28
        width: root.width - 56
        height: 44
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }
}
