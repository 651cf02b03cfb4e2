import QtQuick
import Curavia.Ui

// The profile table fills the screen; "Delete my account" and the administrator button (hidden
// unless in administrator mode) sit below it.
MyScreenLayout {
    id: root
    MyTableViewView {
        objectName: "tableView"
        view: root.controller.tableView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: deleteAccount.top
    }
    MyButtonView {
        id: deleteAccount
        objectName: "deleteAccountButton"
        view: root.controller.deleteAccountButton
        x: 16
        width: root.width - 32
        height: 44
        anchors.bottom: admin.visible ? admin.top : parent.bottom
        anchors.bottomMargin: 8
        Accessible.role: Accessible.Button
        Accessible.name: root.controller.deleteAccountButton.title
        Accessible.onPressAction: root.controller.deleteAccountButton.tap()
    }
    MyButtonView {
        id: admin
        objectName: "adminButton"
        view: root.controller.adminButton
        x: 16
        width: root.width - 32
        height: 44
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
    }
}
