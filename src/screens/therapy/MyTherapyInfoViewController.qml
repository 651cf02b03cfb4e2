import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyScreenLayout {
    id: root
    required property Room.MyTherapyInfoViewController controller
    MyTableViewView { view: root.controller ? root.controller.tableView : null; anchors.fill: parent }
}
