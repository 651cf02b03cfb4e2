import QtQuick
import Curavia.Ui

MyCellLayout {
    id: root
    implicitHeight: 70
    readonly property real column: (width - 48) / 4

    MyLabelView { view: root.cell ? root.cell.dataLabel : null; x: 16; y: 4; width: parent.width - 48; height: 20 }
    Repeater {
        model: root.cell ? [
            [root.cell.el01_Label, root.cell.el01_Val],
            [root.cell.el02_Label, root.cell.el02_Val],
            [root.cell.el03_Label, root.cell.el03_Val],
            [root.cell.el04_Label, root.cell.el04_val]
        ] : []
        delegate: Item {
            required property var modelData
            required property int index
            x: 16 + index * root.column; y: 24; width: root.column; height: 44
            MyLabelView { view: modelData[0]; x: 2; y: 0; width: parent.width - 4; height: 22 }
            MyLabelView { view: modelData[1]; x: 2; y: 22; width: parent.width - 4; height: 22 }
        }
    }
}
