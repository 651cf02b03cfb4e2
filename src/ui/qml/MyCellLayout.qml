import QtQuick
import Curavia.Ui

// The root of a table row's layout. The table draws the row's background, selection, accessory
// and separator around it; the layout names its row's class (import Curavia.Screens.Catalogue as
// Room; required property Room.MyXTableViewCell cell) and places the row's outlets, e.g.
// MyLabelView { view: root.cell.title }.
// implicitHeight is the row's height where the table asks for automatic heights.
//
// The layout's `cell` is a property of its own, which this root's bindings cannot see: the root
// reads the same row as `row`, which MyObjectView gives with the cell when it makes the layout.
Item {
    id: root
    property MyTableViewCell cell: null
    property MyTableViewCell row: null
    visible: !!root.row && !root.row.hidden
}
