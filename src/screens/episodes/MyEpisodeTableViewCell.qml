pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Episodes as Room

// An episode's row: its date, then its values under their captions, four to a line at most (fewer
// at a large text size).
MyCellLayout {
    id: root
    required property Room.MyEpisodeTableViewCell cell
    readonly property int count: root.cell ? root.cell.valueLabels.length : 0
    implicitHeight: column.height + 12

    Column {
        id: column
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 6
        width: root.width - 48
        spacing: 4

        MyLabelView { view: root.cell ? root.cell.dataLabel : null; width: parent.width }

        Grid {
            id: grid
            width: parent.width
            // Fewer to a line where the larger text would not fit.
            columns: Math.max(1, Math.min(root.count <= 4 ? root.count : 3,
                                          Math.floor(width / (75 * MyTheme.textScale))))
            columnSpacing: 4
            rowSpacing: 6
            readonly property real columnWidth: (width - (columns - 1) * columnSpacing) / columns
            Repeater {
                model: root.count
                delegate: Column {
                    id: value
                    required property int index
                    width: grid.columnWidth
                    MyLabelView { view: root.cell.captionLabels[value.index]; width: parent.width }
                    MyLabelView { view: root.cell.valueLabels[value.index]; width: parent.width }
                }
            }
        }
    }
}
