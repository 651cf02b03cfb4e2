import QtQuick
import Curavia.Ui

// The product's picture, centred.
MyCellLayout {
    id: root
    implicitHeight: 240
    MyImageViewView {
        objectName: "iconImage"
        view: root.cell.iconImage
        anchors.fill: parent
        anchors.margins: 16
    }
}
