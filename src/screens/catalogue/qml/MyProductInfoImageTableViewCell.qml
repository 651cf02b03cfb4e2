import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The product's picture, centred.
MyCellLayout {
    id: root
    required property Room.MyProductInfoImageTableViewCell cell
    implicitHeight: 240
    MyImageViewView {
        objectName: "iconImage"
        view: root.cell.iconImage
        anchors.fill: parent
        anchors.margins: 16
    }
}
