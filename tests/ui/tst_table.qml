import QtQuick
import QtTest
import Curavia.Ui

Item {
    width: 390
    height: 600

    MyTableViewView { id: tableView; anchors.fill: parent; view: fixture.table }

    TestCase {
        name: "Table"
        when: windowShown

        function test_itemsFollowTheDataSource() {
            const list = findChild(tableView, "list")
            fixture.setRows(["a", "b", "c"])
            tryCompare(list, "count", 4)  // the section header and three rows
            fixture.setRows(["x"])
            tryCompare(list, "count", 2)
        }

        function test_aTapSelectsTheRow() {
            fixture.setRows(["a", "b", "c"])
            // Below the 28-point header, the second 44-point row.
            mouseClick(tableView, 100, 28 + 44 + 22)
            tryCompare(fixture, "selectedRow", 1)
        }

        function test_hiddenTableIsNotDrawn() {
            fixture.table.hidden = true
            verify(!tableView.visible)
            fixture.table.hidden = false
            verify(tableView.visible)
        }
    }
}
