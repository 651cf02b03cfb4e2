import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The table over the activate-therapy button.
MyScreenLayout {
    id: root
    required property Room.MyProductInfoViewController controller
    MyTableViewView {
        objectName: "tableView"
        view: root.controller.tableView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: button.top
        anchors.bottomMargin: 8
    }
    MyButtonView {
        id: button
        objectName: "btnAttivaTerapia"
        view: root.controller.btnAttivaTerapia
        x: 24
        width: parent.width - 48
        height: MyTheme.textHeight(48)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
    }
}
