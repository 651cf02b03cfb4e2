import QtQuick
import Curavia.Ui

// Tabs: the selected tab's screen above the bar (49 points, grown with the text, + the home
// indicator strip). Each
// tab's screen is drawn from its first selection on and kept; the bar hides when the tab bar or
// the selected stack asks for it.
Item {
    id: root
    property var controller: null
    property real safeTop: 0
    property real safeBottom: 0
    readonly property var tabBar: controller ? controller.tabBar : null
    readonly property bool barShown: !!controller && controller.tabBarShown
    readonly property real barHeight: barShown ? MyTheme.tabBarHeight + safeBottom : 0
    readonly property int tabCount: controller ? Math.max(1, controller.viewControllers.length) : 1
    // One size for every tab's title, so the row reads as one: the patient's size, or the largest
    // at which the longest title fits its tab, down to the normal size (then it is cut).
    readonly property real titleSize: {
        const room = width / tabCount - 2
        let size = MyTheme.size(MyTheme.caption)
        for (let i = 0; controller && i < controller.viewControllers.length; ++i) {
            const wide = titleMetrics.advanceWidth(controller.viewControllers[i].tabBarItem.title)
            if (wide > 0) size = Math.min(size, Math.floor(titleMetrics.font.pixelSize * room / wide))
        }
        return Math.max(MyTheme.caption, size)
    }
    FontMetrics {
        id: titleMetrics
        font.pixelSize: 100
        font.weight: Font.Medium
    }

    Item {
        id: content
        width: parent.width
        height: parent.height - root.barHeight - status.height
        Repeater {
            model: root.controller ? root.controller.viewControllers : []
            // qmllint disable unqualified
            delegate: Loader {
                required property var modelData
                required property int index
                readonly property bool selected: !!root.controller && root.controller.selectedIndex === index
                width: content.width
                height: content.height
                visible: selected
                active: selected || item !== null
                sourceComponent: MyControllerHost {
                    controller: modelData
                    safeTop: root.safeTop
                    safeBottom: root.barShown ? 0 : root.safeBottom
                }
            }
            // qmllint enable unqualified
        }
    }

    // The background work's line: its own room between the screens and the bar.
    Rectangle {
        id: status
        objectName: "sync status"
        readonly property string text: root.tabBar ? root.tabBar.statusText : ""
        readonly property bool acts: !!root.tabBar && root.tabBar.statusActs
        visible: text !== ""
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        anchors.bottomMargin: bar.visible ? 0 : root.safeBottom
        width: parent.width
        // A line that acts is a button: never lower than a finger needs.
        height: visible ? Math.max(statusText.implicitHeight + 2 * MyTheme.spacingSmall,
                                   acts ? MyTheme.buttonHeight : 0) : 0
        color: MyTheme.bannerBackground
        Accessible.role: acts ? Accessible.Button : Accessible.StaticText
        Accessible.name: text
        Accessible.onPressAction: root.tabBar.tapStatus()
        Rectangle { width: parent.width; height: 0.5; color: MyTheme.barHairline }
        Text {
            id: statusText
            anchors.centerIn: parent
            width: parent.width - 2 * MyTheme.margin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: status.text
            font.pixelSize: MyTheme.size(MyTheme.footnote)
            font.underline: status.acts
            color: status.acts ? MyTheme.tint : MyTheme.secondaryText
        }
        TapHandler { enabled: status.acts; onTapped: root.tabBar.tapStatus() }
    }

    Rectangle {
        id: bar
        visible: root.barShown
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.barHeight
        color: root.tabBar ? root.tabBar.barTintColor : MyTheme.barBackground
        opacity: root.tabBar && root.tabBar.translucent ? 0.97 : 1
        Rectangle { width: parent.width; height: 0.5; color: MyTheme.barHairline }

        Row {
            width: parent.width
            height: MyTheme.tabBarHeight
            Repeater {
                model: root.controller ? root.controller.viewControllers : []
                // qmllint disable unqualified
                delegate: Item {
                    id: tab
                    objectName: "tab " + index
                    required property var modelData
                    required property int index
                    readonly property var item: modelData.tabBarItem
                    readonly property bool selected: !!root.controller && root.controller.selectedIndex === index
                    width: bar.width / Math.max(1, root.controller.viewControllers.length)
                    height: MyTheme.tabBarHeight
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tab.item.title
                    Accessible.checkable: true
                    Accessible.checked: tab.selected
                    Accessible.onPressAction: root.controller.tapTab(tab.index)

                    Image {
                        id: icon
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: 6
                        width: 26; height: 26
                        readonly property string name: tab.selected && tab.item.selectedImageName !== ""
                                                        ? tab.item.selectedImageName : tab.item.imageName
                        source: name !== "" ? MyLayouts.pictureUrl(name) : ""
                        sourceSize.width: 52
                        sourceSize.height: 52
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: icon.bottom
                        anchors.topMargin: 3
                        width: parent.width - 2
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: tab.item.title
                        // A title grows with the text size as far as the longest one fits its tab.
                        font.pixelSize: root.titleSize
                        font.weight: Font.Medium
                        color: !root.tabBar ? "black" : tab.selected ? root.tabBar.titleColorSelected : root.tabBar.titleColorNormal
                    }
                    Rectangle {
                        visible: tab.item.badgeValue !== ""
                        x: parent.width / 2 + 6; y: 2
                        height: Math.max(18, badge.implicitHeight + 2); width: Math.max(height, badge.implicitWidth + 10); radius: height / 2
                        color: MyTheme.destructive
                        Text { id: badge; anchors.centerIn: parent; text: tab.item.badgeValue; color: "white"; font.pixelSize: MyTheme.size(MyTheme.footnote) }
                    }
                    TapHandler { onTapped: root.controller.tapTab(tab.index) }
                }
                // qmllint enable unqualified
            }
        }
    }
}
