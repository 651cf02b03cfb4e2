import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The product's picture, its name and type.
MyCellLayout {
    id: root
    required property Room.MyProductTableViewCell cell
    implicitHeight: 80
    MyImageViewView {
        objectName: "iconImage"
        view: root.cell.iconImage
        x: 16
        width: 60; height: 60
        anchors.verticalCenter: parent.verticalCenter
    }
    MyLabelView {
        objectName: "nameLabel"
        view: root.cell.nameLabel
        x: 92; y: 16
        width: parent.width - x - 8
        height: 26
    }
    MyLabelView {
        objectName: "typeLabel"
        view: root.cell.typeLabel
        x: 92; y: 42
        width: parent.width - x - 8
        height: 22
    }
}
