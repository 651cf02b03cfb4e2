import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The product's picture, its name and type.
MyCellLayout {
    id: root
    required property Room.MyProductTableViewCell cell
    implicitHeight: Math.max(80, texts.height + 20)
    MyImageViewView {
        objectName: "iconImage"
        view: root.cell.iconImage
        x: 16
        width: 60; height: 60
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        id: texts
        x: 92
        width: parent.width - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MyLabelView {
            objectName: "nameLabel"
            view: root.cell.nameLabel
            width: parent.width
        }
        MyLabelView {
            objectName: "typeLabel"
            view: root.cell.typeLabel
            width: parent.width
        }
    }
}
