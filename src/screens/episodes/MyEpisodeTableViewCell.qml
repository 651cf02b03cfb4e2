import QtQuick
import QtQuick.Layouts
import Curavia.Ui

// An episode's row: its date, then its values under their captions, four to a line at most.
MyCellLayout {
    id: root
    readonly property int count: root.cell ? root.cell.valueLabels.length : 0
    implicitHeight: column.implicitHeight + 12

    ColumnLayout {
        id: column
        x: 16
        y: 6
        width: root.width - 48
        spacing: 4

        MyLabelView { view: root.cell ? root.cell.dataLabel : null; Layout.fillWidth: true }

        GridLayout {
            Layout.fillWidth: true
            columns: root.count <= 4 ? Math.max(1, root.count) : 3
            columnSpacing: 4
            rowSpacing: 4
            Repeater {
                model: root.count
                delegate: ColumnLayout {
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    MyLabelView { view: root.cell.captionLabels[index]; Layout.fillWidth: true }
                    MyLabelView { view: root.cell.valueLabels[index]; Layout.fillWidth: true }
                }
            }
        }
    }
}
