import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// The profile table fills the screen; below it the button of the patient's data, "Delete my
// account" and the administrator button (hidden unless in administrator mode).
MyScreenLayout {
    id: root
    required property Room.MyProfileViewController controller
    MyTableViewView {
        objectName: "tableView"
        view: root.controller.tableView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: nudge.top
    }
    // The nudge switch, its caption wrapping at large text.
    Item {
        id: nudge
        x: 16
        width: root.width - 32
        height: Math.max(nudgeLabel.implicitHeight, MyTheme.textHeight(48))
        anchors.bottom: patientData.top
        anchors.bottomMargin: 8
        MyLabelView {
            id: nudgeLabel
            objectName: "nudgeLabel"
            view: root.controller.nudgeLabel
            width: parent.width - 67
            height: parent.height
        }
        MySwitchView {
            objectName: "nudgeSwitch"
            view: root.controller.nudgeSwitch
            width: 51; height: 44
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MyButtonView {
        id: patientData
        objectName: "patientDataButton"
        view: root.controller.patientDataButton
        x: 16
        width: root.width - 32
        height: MyTheme.textHeight(44)
        anchors.bottom: deleteAccount.top
        anchors.bottomMargin: 8
    }
    MyButtonView {
        id: deleteAccount
        objectName: "deleteAccountButton"
        view: root.controller.deleteAccountButton
        x: 16
        width: root.width - 32
        height: MyTheme.textHeight(44)
        anchors.bottom: admin.visible ? admin.top : parent.bottom
        anchors.bottomMargin: 8
    }
    MyButtonView {
        id: admin
        objectName: "adminButton"
        view: root.controller.adminButton
        x: 16
        width: root.width - 32
        height: MyTheme.textHeight(44)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
    }
}
