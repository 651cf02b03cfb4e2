import QtQuick
import Curavia.Ui

// A table: section headers (a title or a view), rows drawn by their layouts with the row's
// background, tap highlight, accessory and separator, and section footers. Plain tables run edge
// to edge; grouped ones put each section's rows in a rounded white group on grey.
MyViewView {
    id: root
    readonly property bool grouped: !!view && view.style !== MyTableView.StylePlain
    readonly property real inset: grouped ? MyTheme.margin : 0

    Rectangle {
        anchors.fill: parent
        visible: root.grouped
        color: MyTheme.groupedBackground
        radius: root.radius
    }

    Binding {
        target: root.view ? root.view : null
        when: !!root.view
        property: "viewportHeight"
        value: list.height
    }

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        clip: true
        model: root.view ? root.view.model : null
        interactive: !!root.view && root.view.scrollEnabled
        boundsBehavior: Flickable.StopAtBounds
        // Rows are made for the screen and a small margin; a row scrolled out gives its cell back to
        // the table, which hands it to the next row scrolled in.
        reuseItems: false
        cacheBuffer: 88
        // A row the screen asked to show (a reminder's day), once the rows are there.
        readonly property int scrollTarget: root.view ? root.view.scrollTargetItem : -1
        onScrollTargetChanged: if (scrollTarget >= 0) showLater.restart()
        onCountChanged: if (scrollTarget >= 0 && scrollTarget < count) showLater.restart()
        // After the rows of this turn of the event loop are made.
        Timer {
            id: showLater
            interval: 0
            onTriggered: {
                if (list.scrollTarget >= 0 && list.scrollTarget < list.count)
                    list.positionViewAtIndex(list.scrollTarget, ListView.Beginning)
            }
        }

        // qmllint disable unqualified
        header: MyObjectView {
            width: list.width
            object: root.view ? root.view.tableHeaderView : null
            height: objectView ? objectView.frame.height : 0
        }
        footer: MyObjectView {
            width: list.width
            object: root.view ? root.view.tableFooterView : null
            height: objectView ? objectView.frame.height : 0
        }
        // qmllint enable unqualified

        // qmllint disable unqualified
        delegate: Item {
            id: item
            required property int index
            required property string kind
            required property var object
            required property real itemHeight
            required property string title
            required property bool firstInSection
            required property bool lastInSection
            required property int generation
            readonly property bool isRow: kind === "row"
            readonly property var cell: isRow ? object : null
            readonly property real accessoryWidth: !cell ? 0
                : cell.accessoryView ? cell.accessoryView.frame.width + 16
                : cell.accessoryType !== MyTableViewCell.AccessoryNone ? 34 : 0

            Component.onDestruction: if (isRow && root.view) root.view.releaseItem(index, generation)

            width: list.width
            // Heights set in code hold text: they grow with the patient's text size, and a row whose
            // layout says how tall its content is gets at least that. A header or footer grows only
            // when it is a title: a view given as header keeps the height it was built with.
            height: isRow && itemHeight < 0 ? Math.max(MyTheme.rowHeight, content.implicitHeight)
                  : isRow ? Math.max(itemHeight * MyTheme.textScale, content.implicitHeight)
                  : Math.max(0, title !== "" ? itemHeight * MyTheme.textScale : itemHeight)
            // A row that answers a tap is read as one item, by its own name or the texts it shows;
            // a row that does not, and a section title, as text.
            readonly property bool selectable: isRow && !!cell && cell.userInteractionEnabled
                                               && !!root.view && root.view.allowsSelection
            readonly property string spokenName: isRow ? (cell ? cell.accessibleName() : "") : title
            Accessible.role: selectable ? Accessible.ListItem : Accessible.StaticText
            Accessible.name: spokenName
            Accessible.ignored: !selectable && spokenName === ""
            Accessible.onPressAction: if (selectable) root.view.tapItem(index)

            // --- row ---
            Rectangle {
                id: rowBackground
                visible: item.isRow && !!item.cell && !item.cell.hidden
                x: root.inset
                width: parent.width - 2 * root.inset
                height: parent.height
                radius: root.grouped && (item.firstInSection || item.lastInSection) ? MyTheme.radiusGroup : 0
                color: tap.pressed && item.cell && item.cell.selectionStyle !== MyTableViewCell.SelectionNone
                       && item.cell.userInteractionEnabled && root.view.allowsSelection
                       ? MyTheme.rowPressed : (item.cell ? item.cell.backgroundColor : "white")
                // Squares the corners that do not end the group.
                Rectangle {
                    visible: root.grouped && parent.radius > 0 && !(item.firstInSection && item.lastInSection)
                    width: parent.width; height: parent.radius
                    y: item.firstInSection ? parent.height - height : 0
                    color: parent.color
                }
            }
            MyObjectView {
                id: content
                visible: item.isRow
                x: root.inset
                width: parent.width - 2 * root.inset - item.accessoryWidth
                height: parent.height
                object: item.isRow ? item.object : null
            }
            MyChevron {
                visible: !!item.cell && !item.cell.accessoryView
                         && (item.cell.accessoryType === MyTableViewCell.AccessoryDisclosureIndicator
                             || item.cell.accessoryType === MyTableViewCell.AccessoryDetailDisclosureButton)
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: root.inset + 16
            }
            MyCheckmark {
                visible: !!item.cell && !item.cell.accessoryView
                         && item.cell.accessoryType === MyTableViewCell.AccessoryCheckmark
                color: item.cell ? item.cell.tintColor : MyTheme.tint
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: root.inset + 16
            }
            MyObjectView {
                visible: !!item.cell && !!item.cell.accessoryView
                object: item.cell ? item.cell.accessoryView : null
                width: objectView ? objectView.frame.width : 0
                height: objectView ? objectView.frame.height : 0
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: root.inset + 16
            }
            Rectangle {
                visible: item.isRow && !!root.view && root.view.separatorStyle !== MyTableView.SeparatorNone
                         && !(root.grouped && item.lastInSection)
                x: root.inset + 16
                width: parent.width - x - root.inset
                height: 1
                anchors.bottom: parent.bottom
                color: root.view ? root.view.separatorColor : MyTheme.separator
            }
            TapHandler {
                id: tap
                enabled: item.selectable
                onTapped: root.view.tapItem(item.index)
            }

            // --- header and footer ---
            Rectangle {
                visible: !item.isRow && !item.object && !root.grouped && item.title !== ""
                anchors.fill: parent
                color: MyTheme.plainHeaderBackground
            }
            Text {
                visible: !item.isRow && !item.object && item.title !== ""
                x: root.inset + (root.grouped ? 20 : 16)
                width: parent.width - 2 * x
                anchors.bottom: item.kind === "header" ? parent.bottom : undefined
                anchors.top: item.kind === "footer" ? parent.top : undefined
                anchors.bottomMargin: root.grouped ? 7 : (parent.height - implicitHeight) / 2
                anchors.topMargin: 7
                text: root.grouped && item.kind === "header" ? item.title.toUpperCase() : item.title
                color: root.grouped ? MyTheme.secondaryText : MyTheme.sectionText
                font.pixelSize: MyTheme.size(root.grouped ? MyTheme.footnote : MyTheme.subhead)
                font.bold: !root.grouped
                elide: Text.ElideRight
                wrapMode: item.kind === "footer" ? Text.WordWrap : Text.NoWrap
                // A header keeps its one line: too long at a large text size, it shrinks towards its
                // normal size before it is cut.
                fontSizeMode: item.kind === "footer" ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: root.grouped ? MyTheme.footnote : MyTheme.subhead
            }
            MyObjectView {
                visible: !item.isRow
                anchors.fill: parent
                object: !item.isRow ? item.object : null
            }
        }
        // qmllint enable unqualified
    }
}
