pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Episodes as Room

MyCellLayout {
    id: root
    required property Room.MyEpisodes_Artrosi_TableViewCell cell
    implicitHeight: 70
    readonly property real column: (width - 48) / 4

    MyLabelView { view: root.cell ? root.cell.dataLabel : null; x: 16; y: 4; width: parent.width - 48; height: 20 }
    Repeater {
        model: 4
        delegate: Item {
            id: element
            required property int index
            readonly property MyLabel caption: [root.cell.el01_Label, root.cell.el02_Label, root.cell.el03_Label,
                                                root.cell.el04_Label][index]
            readonly property MyLabel value: [root.cell.el01_Val, root.cell.el02_Val, root.cell.el03_Val,
                                              root.cell.el04_val][index]
            x: 16 + index * root.column; y: 24; width: root.column; height: 44
            MyLabelView { view: element.caption; x: 2; y: 0; width: parent.width - 4; height: 22 }
            MyLabelView { view: element.value; x: 2; y: 22; width: parent.width - 4; height: 22 }
        }
    }
}
