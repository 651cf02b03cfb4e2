import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// A coloured tile with a margin around it: icon on the left, name, favourite mark top right.
MyCellLayout {
    id: root
    required property Room.MyCategoryTableViewCell cell
    implicitHeight: 140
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
                width: 84; height: 84
                anchors.verticalCenter: parent.verticalCenter
            }
            MyLabelView {
                objectName: "cat_title"
                view: root.cell.cat_title
                x: 116
                width: parent.width - x - 56
                height: parent.height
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
