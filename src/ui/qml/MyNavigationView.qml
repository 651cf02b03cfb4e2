import QtQuick
import Curavia.Ui

// A navigation stack: the bar (status strip + 44 points, grown with the text) with the top screen's title or title view,
// its bar buttons and a back button, and below it the stack's screens, the top one shown. Pushes
// slide in from the right; the screen below slides back in on a pop.
Item {
    id: root
    property var controller: null
    property real safeTop: 0
    property real safeBottom: 0
    readonly property var bar: controller ? controller.navigationBar : null
    readonly property bool barShown: !!bar && !bar.hidden
    readonly property var topController: controller ? controller.topViewController : null
    readonly property var navItem: topController ? topController.navigationItem : null
    // The title the bar shows: its title view's text when that is a label (the tabs' first
    // screens), else the screen's title; what the bar's room is measured against.
    readonly property MyLabel titleLabel: navItem ? navItem.titleView as MyLabel : null
    readonly property string shownTitle: titleLabel ? titleLabel.text : navItem ? navItem.title : ""
    readonly property int depth: controller ? controller.viewControllers.length : 0
    readonly property real barHeight: barShown ? safeTop + MyTheme.navigationBarHeight : 0
    readonly property bool animate: MyLayouts.animationsEnabled

    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: root.barHeight
        clip: true
        Behavior on anchors.topMargin { enabled: root.animate && !!root.bar && root.bar.hiddenAnimated; NumberAnimation { duration: 250 } }

        Repeater {
            model: root.controller ? root.controller.stackModel : null
            // qmllint disable unqualified
            delegate: MyControllerHost {
                id: screen
                required property var object
                required property int index
                readonly property bool isTop: index === root.depth - 1
                controller: object
                width: content.width
                height: content.height
                safeTop: root.barShown ? 0 : root.safeTop
                safeBottom: root.safeBottom
                visible: isTop || slide.running || back.running
                x: isTop ? 0 : -width * 0.3
                z: index
                Behavior on x {
                    enabled: root.animate && !!root.controller && root.controller.lastChangeAnimated
                    NumberAnimation { id: back; duration: 300; easing.type: Easing.OutCubic }
                }
                NumberAnimation on x {
                    id: slide
                    running: false
                    from: screen.width; to: 0; duration: 300; easing.type: Easing.OutCubic
                }
                Component.onCompleted: if (isTop && index > 0 && root.animate && root.controller.lastChangeAnimated) slide.start()
            }
            // qmllint enable unqualified
        }
    }

    // --- the bar ---
    Rectangle {
        id: barBackground
        visible: root.barShown
        width: parent.width
        height: root.barHeight
        color: root.bar ? root.bar.barTintColor : MyTheme.barBackground
        opacity: root.bar && root.bar.translucent ? 0.97 : 1
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: MyTheme.barHairline }
    }
    Item {
        id: barContent
        objectName: "bar"
        visible: root.barShown
        y: root.safeTop
        width: parent.width
        height: MyTheme.navigationBarHeight

        Row {
            id: left
            x: 8
            height: parent.height
            spacing: 8
            // The back button.
            Item {
                visible: root.depth > 1 && !!root.navItem && !root.navItem.hidesBackButton && !root.navItem.leftBarButtonItem
                width: visible ? backRow.width : 0
                height: parent.height
                Row {
                    id: backRow
                    height: parent.height
                    spacing: 6
                    opacity: backArea.pressed ? 0.3 : 1
                    MyChevron {
                        anchors.verticalCenter: parent.verticalCenter
                        pointsLeft: true
                        width: 12; height: 21; lineWidth: 3
                        color: root.bar ? root.bar.tintColor : MyTheme.tint
                    }
                    // The title of the screen below, or the short "Back" when it does not fit whole
                    // beside the screen's own title, which keeps its room first (at large text on a
                    // narrow phone the chevron alone, still named "Back" for a screen reader).
                    FontMetrics {
                        id: backFont
                        font.pixelSize: MyTheme.size(MyTheme.body)
                    }
                    FontMetrics {
                        id: screenTitleFont
                        font.pixelSize: MyTheme.size(root.bar ? root.bar.titleFontSize : MyTheme.body)
                        font.bold: !!root.bar && root.bar.titleBold
                    }
                    Text {
                        readonly property string fullTitle: root.controller ? root.controller.backButtonTitle : ""
                        readonly property real screenTitleWidth: screenTitleFont.advanceWidth(root.shownTitle)
                        // The full title needs its room beside the centred screen's title; the short
                        // one only what the screen's title leaves beside the right button, as the
                        // title moves off the centre when it must.
                        readonly property real backTitleRoom:
                            Math.min(90 * MyTheme.textScale, Math.max(0, (root.width - screenTitleWidth) / 2 - 40))
                        readonly property real shortTitleRoom:
                            Math.max(0, root.width - screenTitleWidth - (right.visible ? right.width + 12 : 0) - 60)
                        readonly property string shortTitle: root.controller ? root.controller.shortBackButtonTitle : ""
                        readonly property bool full: !root.controller || backFont.font.pixelSize > 0
                                                     && backFont.advanceWidth(fullTitle) + 6 <= backTitleRoom
                        objectName: "backTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        // Reads the metrics' size so that the choice follows the text size.
                        text: full ? fullTitle : backFont.advanceWidth(shortTitle) + 6 <= shortTitleRoom ? shortTitle : ""
                        width: Math.min(implicitWidth, full ? backTitleRoom : shortTitleRoom)
                        elide: Text.ElideRight
                        color: root.bar ? root.bar.tintColor : MyTheme.tint
                        font.pixelSize: MyTheme.size(MyTheme.body)
                    }
                }
                // At least 44 wide, also when only the chevron shows.
                MouseArea {
                    id: backArea
                    objectName: "back"
                    x: -6
                    y: -6
                    width: Math.max(44, parent.width + 12)
                    height: parent.height + 12
                    onClicked: root.controller.goBack()
                    Accessible.role: Accessible.Button
                    Accessible.name: root.controller ? root.controller.shortBackButtonTitle : ""
                    Accessible.onPressAction: root.controller.goBack()
                }
            }
            MyBarButtonView {
                visible: !!item
                height: parent.height
                item: root.navItem ? root.navItem.leftBarButtonItem : null
                tint: root.bar ? root.bar.tintColor : MyTheme.tint
            }
        }
        MyBarButtonView {
            id: right
            visible: !!item
            anchors.right: parent.right
            anchors.rightMargin: 12
            height: parent.height
            item: root.navItem ? root.navItem.rightBarButtonItem : null
            tint: root.bar ? root.bar.tintColor : MyTheme.tint
        }

        // The title, centred on the bar and kept clear of the buttons; when it is wider than the
        // centred room (a large text beside the logo), it takes all the room between the buttons.
        readonly property real sideRoom: Math.max(left.x + left.width, right.visible ? right.width + 12 : 0) + 8
        readonly property real centredRoom: Math.max(0, width - 2 * sideRoom)
        readonly property real leftEnd: left.x + left.width + 8
        readonly property real rightStart: width - (right.visible ? right.width + 12 : 0) - 8
        Item {
            readonly property bool centred:
                screenTitleFont.advanceWidth(root.shownTitle) <= barContent.centredRoom
            x: centred ? barContent.sideRoom : barContent.leftEnd
            width: centred ? barContent.centredRoom : Math.max(0, barContent.rightStart - barContent.leftEnd)
            height: parent.height
            MyObjectView {
                visible: !!object
                object: root.navItem ? root.navItem.titleView : null
                anchors.centerIn: parent
                width: objectView ? Math.min(objectView.frame.width > 0 ? objectView.frame.width : parent.width, parent.width) : 0
                height: objectView ? Math.min(objectView.frame.height > 0 ? objectView.frame.height : parent.height, parent.height) : 0
            }
            Text {
                id: title
                objectName: "title"
                visible: !!root.navItem && !root.navItem.titleView
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.navItem ? root.navItem.title : ""
                color: root.bar ? root.bar.titleColor : "black"
                font.pixelSize: MyTheme.size(root.bar ? root.bar.titleFontSize : MyTheme.body)
                font.bold: !!root.bar && root.bar.titleBold
                // A long title at a large text size takes two lines, shrunk to the bar if need be;
                // a word wider than the bar even at the smallest size (an address) breaks.
                wrapMode: longestWord <= width ? Text.WordWrap : Text.Wrap
                fontSizeMode: Text.Fit
                minimumPixelSize: smallest.font.pixelSize
                readonly property real longestWord: {
                    let widest = 0
                    for (const word of text.split(/\s+/)) widest = Math.max(widest, smallest.advanceWidth(word))
                    return widest
                }
                FontMetrics {
                    id: smallest
                    font.pixelSize: 12
                    font.bold: title.font.bold
                }
            }
        }
    }
}
