import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The category's name on its colour, its picture on the right.
MyCellLayout {
    id: root
    required property Room.MyCategoryTitleTableViewCell cell
    implicitHeight: 140
    MyViewView {
        objectName: "container"
        view: root.cell.container
        anchors.fill: parent
        MyLabelView {
            objectName: "titleCategory"
            view: root.cell.titleCategory
            x: 20
            width: parent.width - x - icon.width - 24
            height: parent.height
        }
        MyImageViewView {
            id: icon
            objectName: "iconCategory"
            view: root.cell.iconCategory
            width: 110; height: 110
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
