pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Episodes as Room

MyCellLayout {
    id: root
    required property Room.MyEpisodes_Artrosi_TableViewCell cell
    implicitHeight: Math.max(70, date.height + elements.height + 12)
    // Four values to a line, two at a large text size.
    readonly property int perLine: MyTheme.textScale > 1.2 ? 2 : 4
    readonly property real column: (width - 48) / perLine

    MyLabelView {
        id: date
        view: root.cell ? root.cell.dataLabel : null
        x: 16; width: parent.width - 48
        anchors.top: parent.top
        anchors.topMargin: 4
    }
    Grid {
        id: elements
        x: 16
        columns: root.perLine
        rowSpacing: 4
        anchors.top: date.bottom
        Repeater {
            model: 4
            delegate: Column {
                id: element
                required property int index
                readonly property MyLabel caption: [root.cell.el01_Label, root.cell.el02_Label, root.cell.el03_Label,
                                                    root.cell.el04_Label][index]
                readonly property MyLabel value: [root.cell.el01_Val, root.cell.el02_Val, root.cell.el03_Val,
                                                  root.cell.el04_val][index]
                width: root.column
                MyLabelView { view: element.caption; x: 2; width: parent.width - 4 }
                MyLabelView { view: element.value; x: 2; width: parent.width - 4 }
            }
        }
    }
}
