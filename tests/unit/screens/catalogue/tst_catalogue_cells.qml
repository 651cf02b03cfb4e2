import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Catalogue

// Each row of the catalogue drawn by its layout: the outlets are where the layout puts them, and a
// change of an outlet shows at once.
Item {
    id: root
    width: 390
    height: 844

    Component {
        id: rowComponent
        MyObjectView { width: 390; height: 250 }
    }
    Component {
        id: windowComponent
        MyWindowView {}
    }

    TestCase {
        name: "CatalogueCells"
        when: windowShown

        function draw(className) {
            const cell = Fixture.makeCell(className)
            verify(cell !== null, className)
            const row = createTemporaryObject(rowComponent, root, { object: cell })
            tryVerify(() => row.item !== null, 2000, className + " has a layout")
            verify(MyLayouts.urlFor(cell).toString().endsWith(className + ".qml"), className)
            return { cell: cell, row: row }
        }

        // The label drawn for the outlet shows its text, and follows a new one.
        function checkLabel(drawn, objectName, outlet) {
            const item = findChild(drawn.row, objectName)
            verify(item !== null, objectName)
            const text = findChild(item, "text")
            compare(text.text, outlet.text, objectName)
            outlet.text = "Cambiato " + objectName
            compare(text.text, "Cambiato " + objectName)
        }

        // The drawn outlet hides with its view.
        function checkHides(drawn, objectName, outlet) {
            const item = findChild(drawn.row, objectName)
            verify(item !== null, objectName)
            verify(item.visible, objectName)
            outlet.hidden = true
            verify(!item.visible, objectName + " hidden")
            outlet.hidden = false
        }

        function test_categoryTile() {
            const d = draw("MyCategoryTableViewCell")
            checkLabel(d, "cat_title", d.cell.cat_title)
            // Exactly one of the two marks is drawn.
            verify(findChild(d.row, "cat_favNO").visible !== findChild(d.row, "cat_favOK").visible)
            checkHides(d, "cat_icon", d.cell.cat_icon)
            compare(findChild(d.row, "cat_background").view.backgroundColor, Qt.color("#1F6FB2"))
        }

        function test_categoryTitle() {
            const d = draw("MyCategoryTitleTableViewCell")
            checkLabel(d, "titleCategory", d.cell.titleCategory)
            checkHides(d, "iconCategory", d.cell.iconCategory)
        }

        function test_categoryTools() {
            const d = draw("MyCategoryToolsTableViewCell")
            checkLabel(d, "btnTerapiaLabel", d.cell.btnTerapiaLabel)
            checkLabel(d, "btnEpisodesLabel", d.cell.btnEpisodesLabel)
            checkHides(d, "btnEpisodesContainer", d.cell.btnEpisodesContainer)
        }

        function test_categoryDescription() {
            const d = draw("MyCategoryDescTableViewCell")
            checkLabel(d, "whatsLabel", d.cell.whatsLabel)
            checkLabel(d, "btnText", d.cell.btnText)
            verify(findChild(d.row, "descTextView") !== null)
        }

        // The row's natural height (the expanded row's) shows the whole description, and grows with it:
        // a description of the longest the catalogue has is not cut.
        function test_categoryDescriptionShowsAllOfItsText() {
            const d = draw("MyCategoryDescTableViewCell")
            const text = findChild(findChild(d.row, "descTextView"), "text")
            verify(text !== null)
            const before = d.row.item.implicitHeight
            d.cell.descTextView.text = "Una frase di una descrizione lunga, ripetuta. ".repeat(18)
            verify(d.cell.descTextView.text.length > 800)
            tryVerify(() => d.row.item.implicitHeight > before + 200, 2000, "the row grows with the text")
            d.row.height = d.row.item.implicitHeight
            const view = findChild(d.row, "descTextView")
            tryVerify(() => text.implicitHeight <= view.height - 16 + 0.5, 2000,
                      "the whole text fits: " + text.implicitHeight + " in " + view.height)
        }

        // "Read more" only where the collapsed row cuts the description; expanded, "Show less" always.
        function test_categoryDescriptionOffersMoreOnlyWhenCut() {
            const d = draw("MyCategoryDescTableViewCell")
            d.row.height = 160
            const button = findChild(d.row, "btnView")
            d.cell.descTextView.text = "Una frase di una descrizione lunga, ripetuta. ".repeat(18)
            tryVerify(() => button.visible, 2000, "a long text is cut")
            d.cell.descTextView.text = "Breve."
            tryVerify(() => !button.visible, 2000, "a short text is whole")
            d.cell.expanded = true
            tryVerify(() => button.visible, 2000, "expanded")
        }

        function test_categoryStrips() {
            for (const name of ["MyCategoryInfosTableViewCell", "MyCategoryProductsTableViewCell"]) {
                const d = draw(name)
                checkLabel(d, "titleLabel", d.cell.titleLabel)
                // The strip reports its drawn size back, and its cards are built for it.
                tryVerify(() => d.cell.myCarousel.items.length === 1 && d.cell.myCarousel.itemWidth > 0, 2000, name)
                checkHides(d, "myCarousel", d.cell.myCarousel)
            }
        }

        function test_productRow() {
            const d = draw("MyProductTableViewCell")
            checkLabel(d, "nameLabel", d.cell.nameLabel)
            checkLabel(d, "typeLabel", d.cell.typeLabel)
            checkHides(d, "iconImage", d.cell.iconImage)
        }

        function test_productInformation() {
            const image = draw("MyProductInfoImageTableViewCell")
            checkHides(image, "iconImage", image.cell.iconImage)

            const desc = draw("MyProductInfoDescTableViewCell")
            for (const name of ["productName", "productType", "productDesc", "productDescPackage"])
                checkLabel(desc, name, desc.cell[name])
            tryVerify(() => desc.row.item.implicitHeight > 100, 2000, "the description row is as tall as its texts")

            // An entry grows when its text is shown and shrinks back to the title.
            const entry = draw("MyProductInfoInfosTableViewCell")
            checkLabel(entry, "titleLabel", entry.cell.titleLabel)
            const closed = entry.row.item.implicitHeight
            entry.cell.descLabel.text = "Una spiegazione lunga abbastanza da andare a capo più di una volta nella riga."
            tryVerify(() => entry.row.item.implicitHeight > closed + 20, 2000, "the open entry grows")
            entry.cell.descLabel.text = ""
            tryCompare(entry.row.item, "implicitHeight", closed)
            verify(findChild(entry.row, "plusImage").visible)
            verify(!findChild(entry.row, "minusImage").visible)
        }

        // On a small phone, the product with the most text and every entry open, scrolled to its end:
        // the last entry's text shows whole, between the navigation bar and the button, clear of both.
        function test_productScrollsClearOfTheBarAndTheButton() {
            const drawn = createTemporaryObject(windowComponent, root,
                                                { window: Fixture.makeLongestProductWindow(320, 568) })
            verify(drawn !== null)
            tryVerify(() => findChild(drawn, "btnAttivaTerapia") !== null, 2000, "the product is drawn")
            const bar = findChild(drawn, "bar")
            const button = findChild(drawn, "btnAttivaTerapia")
            const list = findChild(findChild(drawn, "tableView"), "list")
            verify(bar.visible && button.visible && list !== null)
            const top = (item) => item.mapToItem(drawn, 0, 0).y
            verify(top(list) >= top(bar) + bar.height - 0.5, "the table starts below the bar")
            verify(top(list) + list.height <= top(button) + 0.5, "the table ends above the button")

            // The rows below the view are first placed at an estimated height: scroll again until the
            // end holds still, as a finger at the bottom does.
            tryVerify(() => {
                const before = list.contentY
                list.positionViewAtEnd()
                return list.itemAtIndex(list.count - 1) !== null && list.contentY === before
            }, 2000, "the table scrolls to its end")
            const last = list.itemAtIndex(list.count - 1)
            const lastBottom = top(last) + last.height
            verify(lastBottom <= top(list) + list.height + 0.5,
                   "the last row ends inside the table: " + lastBottom + " / " + (top(list) + list.height))
            const text = findChild(findChild(last, "descLabel"), "text")
            verify(text !== null && text.text.length > 0, "the last entry is open")
            verify(text.height >= text.contentHeight - 0.5 && !text.truncated,
                   "the last entry's text shows whole: " + text.contentHeight + " in " + text.height)
            verify(top(text) + text.contentHeight <= top(button) + 0.5, "the text ends above the button")
        }

        function test_favouriteStrips() {
            const categories = draw("MyFavoritesCategoriesTableViewCell")
            checkLabel(categories, "title", categories.cell.title)
            verify(!findChild(categories.row, "noElementsMessage").visible)
            verify(findChild(categories.row, "myCarousel").visible)

            const products = draw("MyFavoritesProductsTableViewCell")  // no favourite products
            verify(findChild(products.row, "noElementsMessage").visible)
            verify(!findChild(products.row, "myCarousel").visible)
            checkLabel(products, "noElementsMessage", products.cell.noElementsMessage)
        }
    }
}
