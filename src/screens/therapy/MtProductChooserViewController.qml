import QtQuick
import Curavia.Ui

MyScreenLayout {
    id: root
    MyTableViewView { view: root.controller ? root.controller.tableView : null; anchors.fill: parent }
    MyLabelView {
        view: root.controller ? root.controller.noElementsLabel : null
        x: 32; width: parent.width - 64; height: 120
        anchors.verticalCenter: parent.verticalCenter
    }
}
