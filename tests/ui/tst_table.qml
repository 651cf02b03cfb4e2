import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Ui

Item {
    width: 390
    height: 600

    MyTableViewView { id: tableView; anchors.fill: parent; view: Fixture.table }

    TestCase {
        name: "Table"
        when: windowShown

        function test_itemsFollowTheDataSource() {
            const list = findChild(tableView, "list")
            Fixture.setRows(["a", "b", "c"])
            tryCompare(list, "count", 4)  // the section header and three rows
            Fixture.setRows(["x"])
            tryCompare(list, "count", 2)
        }

        function test_aTapSelectsTheRow() {
            Fixture.setRows(["a", "b", "c"])
            // Below the 28-point header, the second 44-point row.
            mouseClick(tableView, 100, 28 + 44 + 22)
            tryCompare(Fixture, "selectedRow", 1)
        }

        function test_aYearOfRowsMakesAScreenfulAndReusesThemWhileScrolling() {
            const list = findChild(tableView, "list")
            const rows = []
            for (let i = 0; i < 730; ++i) rows.push("row " + i)
            Fixture.setRows(rows)
            tryCompare(list, "count", 731)
            // 600 points of 44-point rows, with a small margin, not 730 cells.
            verify(Fixture.table.cellsMade > 10 && Fixture.table.cellsMade < 30, Fixture.table.cellsMade)
            const created = Fixture.table.cellsCreated
            for (let index = 100; index <= 700; index += 100) {
                list.positionViewAtIndex(index + 1, ListView.Beginning)
                wait(0)
            }
            // Rows scrolled out handed their cells to the rows scrolled in.
            verify(Fixture.table.cellsCreated - created < 30, Fixture.table.cellsCreated - created)
            compare(list.itemAtIndex(701).object.textLabel.text, "row 700")
            mouseClick(tableView, 100, 22)
            tryCompare(Fixture, "selectedRow", 700)
        }

        function drawnTexts(item) {
            let texts = typeof item.text === "string" ? [item.text] : []
            for (let i = 0; i < item.children.length; ++i) texts = texts.concat(drawnTexts(item.children[i]))
            return texts
        }

        // A patient's tap reloads the table: the drawn rows stay where they are, with their new
        // texts, and the list stays scrolled where it was.
        function test_aReloadUpdatesTheDrawnRowsInPlace() {
            const list = findChild(tableView, "list")
            const rows = []
            for (let i = 0; i < 100; ++i) rows.push("row " + i)
            Fixture.setRows(rows)
            tryCompare(list, "count", 101)
            list.positionViewAtIndex(51, ListView.Beginning)
            wait(0)
            const drawn = list.itemAtIndex(51)
            const scrolled = list.contentY
            verify(drawnTexts(drawn).indexOf("row 50") >= 0, drawnTexts(drawn))

            rows[50] = "row 50, taken"
            Fixture.setRows(rows)
            compare(list.itemAtIndex(51), drawn)
            tryVerify(() => drawnTexts(drawn).indexOf("row 50, taken") >= 0)
            compare(list.contentY, scrolled)
        }

        function test_hiddenTableIsNotDrawn() {
            Fixture.table.hidden = true
            verify(!tableView.visible)
            Fixture.table.hidden = false
            verify(tableView.visible)
        }
    }
}
