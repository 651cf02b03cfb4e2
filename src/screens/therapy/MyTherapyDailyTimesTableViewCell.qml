import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyDailyTimesTableViewCell cell
    implicitHeight: 50

    MyViewView { view: root.cell ? root.cell.separatorTop : null; x: 16; y: 0; width: parent.width - 32; height: 1 }
    MyLabelView { view: root.cell ? root.cell.timingLabel : null; x: 32; y: 0; width: 100; height: parent.height }
    MyViewView {
        view: root.cell ? root.cell.takenOK : null
        x: parent.width - 172; y: 9; width: 140; height: 32
        MyLabelView { view: root.cell ? root.cell.takenOK_Label : null; anchors.fill: parent }
    }
    MyViewView {
        view: root.cell ? root.cell.takenNO : null
        x: parent.width - 172; y: 9; width: 140; height: 32
        MyLabelView { view: root.cell ? root.cell.takenNO_Label : null; anchors.fill: parent }
    }
}
