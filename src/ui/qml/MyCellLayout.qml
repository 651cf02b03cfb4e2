import QtQuick
import Curavia.Ui

// The root of a table row's layout. The table draws the row's background, selection, accessory
// and separator around it; the layout names its row's class (required property MyXTableViewCell cell)
// and places the row's outlets, e.g. MyLabelView { view: root.cell.title }.
// implicitHeight is the row's height where the table asks for automatic heights.
Item {
    id: root
    // Untyped here: the type description of MyTableViewCell does not name its base (MyView, which
    // holds `hidden`). Each row's layout types it: required property MyXTableViewCell cell.
    property var cell: null
    visible: !!root.cell && !root.cell.hidden
}
