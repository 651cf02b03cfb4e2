import QtQuick

// The root of a table row's layout. The table draws the row's background, selection, accessory
// and separator around it; the layout places the row's outlets, e.g. MyLabelView { view: cell.title }.
// implicitHeight is the row's height where the table asks for automatic heights.
Item {
    id: root
    property var cell: null
    visible: !!cell && !cell.hidden
}
