import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyModifier_Reminder_TableViewCell cell
    implicitHeight: 50

    MyLabelView { view: root.cell ? root.cell.textLabel : null; x: 20; y: 0; width: parent.width - 140; height: parent.height }
    MyLabelView { view: root.cell ? root.cell.textValue : null; x: parent.width - 120; y: 0; width: 100; height: parent.height }
}
