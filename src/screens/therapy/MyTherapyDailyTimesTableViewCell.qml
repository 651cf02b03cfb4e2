import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyDailyTimesTableViewCell cell
    implicitHeight: MyTheme.textHeight(50)

    MyViewView {
        view: root.cell ? root.cell.separatorTop : null
        x: 16; width: parent.width - 32; height: 1
        anchors.top: parent.top
    }
    MyLabelView {
        view: root.cell ? root.cell.timingLabel : null
        x: 32; width: MyTheme.textHeight(100); height: parent.height
    }
    MyViewView {
        view: root.cell ? root.cell.takenOK : null
        x: parent.width - width - 32; width: MyTheme.textHeight(140); height: MyTheme.textHeight(32)
        anchors.verticalCenter: parent.verticalCenter
        MyLabelView { view: root.cell ? root.cell.takenOK_Label : null; anchors.fill: parent }
    }
    MyViewView {
        view: root.cell ? root.cell.takenNO : null
        x: parent.width - width - 32; width: MyTheme.textHeight(140); height: MyTheme.textHeight(32)
        anchors.verticalCenter: parent.verticalCenter
        MyLabelView { view: root.cell ? root.cell.takenNO_Label : null; anchors.fill: parent }
    }
}
