import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// One label that wraps; the row grows with it.
MyCellLayout {
    id: root
    required property Room.MyAutoSingleLabelTableViewCell cell
    implicitHeight: Math.max(50, label.implicitHeight + 26)
    MyLabelView {
        id: label
        objectName: "myLabel"
        view: root.cell ? root.cell.myLabel : null
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
    }
}
