import QtQuick
import Curavia.Ui

MyScreenLayout {
    id: root
    MyTableViewView { view: root.controller ? root.controller.tableView : null; anchors.fill: parent }
}
