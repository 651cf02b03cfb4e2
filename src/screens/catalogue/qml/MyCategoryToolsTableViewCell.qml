import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The two tool buttons side by side on the category's colour; a hidden one gives up its place.
MyCellLayout {
    id: root
    required property Room.MyCategoryToolsTableViewCell cell
    implicitHeight: 80
    MyViewView {
        objectName: "container"
        view: root.cell.container
        anchors.fill: parent
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 16
            MyViewView {
                objectName: "btnTerapiaContainer"
                view: root.cell.btnTerapiaContainer
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                MyLabelView {
                    objectName: "btnTerapiaLabel"
                    view: root.cell.btnTerapiaLabel
                    anchors.fill: parent
                    anchors.margins: 6
                }
            }
            MyViewView {
                objectName: "btnEpisodesContainer"
                view: root.cell.btnEpisodesContainer
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                MyLabelView {
                    objectName: "btnEpisodesLabel"
                    view: root.cell.btnEpisodesLabel
                    anchors.fill: parent
                    anchors.margins: 6
                }
            }
        }
    }
}
