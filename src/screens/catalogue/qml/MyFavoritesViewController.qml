import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The table fills the screen.
MyScreenLayout {
    id: root
    required property Room.MyFavoritesViewController controller
    MyTableViewView {
        objectName: "tableView"
        view: root.controller.tableView
        anchors.fill: parent
    }
}
