import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// A coloured tile with a margin around it: icon on the left, name, favourite mark top right. Where
// the name would have too little room beside the icon (large text on a narrow phone), it goes
// under the icon across the tile, and the tile grows to hold it.
MyCellLayout {
    id: root
    required property Room.MyCategoryTableViewCell cell
    readonly property bool stacked: width - 20 - 172 < MyTheme.size(22) * 4.5
    implicitHeight: stacked ? Math.max(140, 20 + 16 + 84 + 8 + title.implicitHeight + 16) : 140
    MyViewView {
        objectName: "cat_container"
        view: root.cell.cat_container
        anchors.fill: parent
        MyViewView {
            objectName: "cat_background"
            view: root.cell.cat_background
            anchors.fill: parent
            anchors.margins: 10
            MyImageViewView {
                objectName: "cat_icon"
                view: root.cell.cat_icon
                x: 16
                y: root.stacked ? 16 : (parent.height - height) / 2
                width: 84; height: 84
            }
            MyLabelView {
                id: title
                objectName: "cat_title"
                view: root.cell.cat_title
                x: root.stacked ? 16 : 116
                y: root.stacked ? 16 + 84 + 8 : 0
                width: parent.width - x - (root.stacked ? 16 : 56)
                height: root.stacked ? implicitHeight : parent.height
            }
            MyButtonView {
                objectName: "cat_favNO"
                view: root.cell.cat_favNO
                anchors.right: parent.right
                anchors.top: parent.top
                width: 48; height: 48
            }
            MyButtonView {
                objectName: "cat_favOK"
                view: root.cell.cat_favOK
                anchors.right: parent.right
                anchors.top: parent.top
                width: 48; height: 48
            }
        }
    }
}
