import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// The policy text fills the screen; the link to the association's site sits at the bottom.
MyScreenLayout {
    id: root
    required property Room.MyPrivacyPolicyViewController controller
    MyTextViewView {
        objectName: "text"
        view: root.controller.text
        x: 12
        width: root.width - 24
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.bottom: webSite.top
        anchors.bottomMargin: 4
    }
    MyButtonView {
        id: webSite
        objectName: "webSiteButton"
        view: root.controller.webSiteButton
        x: 16
        width: root.width - 32
        height: MyTheme.textHeight(44)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
    }
}
