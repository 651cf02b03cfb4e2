import QtQuick
import Curavia.Ui

// The table fills the screen.
MyScreenLayout {
    id: root
    MyTableViewView {
        objectName: "tableView"
        view: root.controller.tableView
        anchors.fill: parent
    }
}
