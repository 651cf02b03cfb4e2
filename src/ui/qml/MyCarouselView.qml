import QtQuick
import Curavia.Ui

// A flat, horizontally scrolling strip of the carousel's cards, the current one centred. Its drawn
// size goes back to the carousel, which builds its cards for it.
MyViewView {
    id: root
    onWidthChanged: report()
    onHeightChanged: report()
    Component.onCompleted: report()
    function report() { if (view && width > 0 && height > 0) view.reportSize(width, height) }

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        model: root.view ? root.view.items : []
        readonly property real itemWidth: root.view ? root.view.itemWidth : 0
        spacing: root.view ? Math.max(0, itemWidth * (root.view.spacing - 1)) : 0
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - itemWidth) / 2
        preferredHighlightEnd: (width + itemWidth) / 2
        highlightMoveDuration: MyLayouts.animationsEnabled ? 250 : 0
        snapMode: ListView.SnapToItem
        currentIndex: root.view ? root.view.currentItemIndex : 0
        onCurrentIndexChanged: if (root.view && currentIndex !== root.view.currentItemIndex) root.view.scrollToItemAtIndex(currentIndex)
        // qmllint disable unqualified
        delegate: MyObjectView {
            required property var modelData
            required property int index
            object: modelData
            width: modelData.frame.width
            height: modelData.frame.height
            y: (list.height - height) / 2
            Accessible.role: Accessible.Button
            Accessible.name: modelData.accessibilityLabel
            Accessible.onPressAction: root.view.selectItem(index)
            TapHandler { onTapped: root.view.selectItem(index) }
        }
        // qmllint enable unqualified
    }
}
