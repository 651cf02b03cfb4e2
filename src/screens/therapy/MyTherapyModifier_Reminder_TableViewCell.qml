import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyModifier_Reminder_TableViewCell cell
    implicitHeight: MyTheme.textHeight(50)

    MyLabelView {
        view: root.cell ? root.cell.textLabel : null
        x: 20; width: parent.width - value.width - 40; height: parent.height
    }
    MyLabelView {
        id: value
        view: root.cell ? root.cell.textValue : null
        // As wide as the time needs, so that the caption keeps the rest at a large text size.
        x: parent.width - width - 20; width: Math.min(MyTheme.textHeight(100), implicitWidth + 8); height: parent.height
    }
}
