import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// Logo, the two fields and the sign-in button in a centred column; the two links below. At a large
// text size the whole form scrolls.
MyScreenLayout {
    id: root
    required property Room.MyLoginViewController controller
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, form.height + notHaveAccount.height + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: form
            x: 28
            width: root.width - 56
            // A little above the middle, and never into the link below.
            y: Math.max(16, Math.min((flick.height - height) / 2 - 40, notHaveAccount.y - height - 16))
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
                height: MyTheme.textHeight(48)
            }
            MyTextFieldView {
                objectName: "passwordField"
                view: root.controller.passwordField
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            Item { width: 1; height: 6 }
            MyButtonView {
                objectName: "loginButton"
                view: root.controller.loginButton
                width: parent.width
                height: MyTheme.textHeight(50)
            }
            MyButtonView {
                objectName: "forgotPasswordButton"
                view: root.controller.forgotPasswordButton
                width: parent.width
                height: MyTheme.textHeight(44)
            }
        }
        MyButtonView {
            id: notHaveAccount
            objectName: "notHaveAccountButton"
            view: root.controller.notHaveAccountButton
            x: 28
            width: root.width - 56
            height: MyTheme.textHeight(44)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
        }
    }
}
