import QtQuick
import Curavia.Ui

// Draws a view's own look (background, corners, border, shadow), the subviews it was given in code
// at their frames, and passes taps to its tap recogniser. The base of every generic component.
Item {
    id: root
    property var view: null

    visible: !!view && !view.hidden
    opacity: view ? view.alpha : 1
    implicitWidth: view ? view.frame.width : 0
    implicitHeight: view ? view.frame.height : 0
    clip: !!view && view.clipsToBounds

    readonly property real radius: view ? view.cornerRadius : 0
    readonly property bool hasShadow: !!view && view.shadowOpacity > 0
                                      && (view.backgroundColor.a > 0 || view.borderWidth > 0)

    // A soft shadow: a wide faint layer and a tight darker one, both offset.
    Rectangle {
        visible: root.hasShadow
        x: (root.view ? root.view.shadowOffset.x : 0) - (root.view ? root.view.shadowRadius : 0)
        y: (root.view ? root.view.shadowOffset.y : 0) - (root.view ? root.view.shadowRadius : 0)
        width: root.width + 2 * (root.view ? root.view.shadowRadius : 0)
        height: root.height + 2 * (root.view ? root.view.shadowRadius : 0)
        radius: root.radius + (root.view ? root.view.shadowRadius : 0)
        color: root.view ? root.view.shadowColor : "black"
        opacity: root.view ? root.view.shadowOpacity * MyTheme.shadowWideOpacity : 0
    }
    Rectangle {
        visible: root.hasShadow
        x: root.view ? root.view.shadowOffset.x : 0
        y: root.view ? root.view.shadowOffset.y : 0
        width: root.width
        height: root.height
        radius: root.radius
        color: root.view ? root.view.shadowColor : "black"
        opacity: root.view ? root.view.shadowOpacity * MyTheme.shadowTightOpacity : 0
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.view ? root.view.backgroundColor : "transparent"
        border.width: root.view ? root.view.borderWidth : 0
        border.color: root.view ? root.view.borderColor : "transparent"
    }

    // A view that takes taps is a button to a screen reader, named by its accessibilityLabel.
    Item {
        anchors.fill: parent
        visible: !!root.view && root.view.tappable
        Accessible.role: Accessible.Button
        Accessible.name: root.view ? root.view.accessibilityLabel : ""
        Accessible.ignored: !root.view || !root.view.accessibilityElement
        Accessible.onPressAction: root.view.tap()
        TapHandler {
            enabled: !!root.view && root.view.tappable && root.view.userInteractionEnabled
            onTapped: root.view.tap()
        }
    }

    Repeater {
        model: root.view ? root.view.subviews : []
        delegate: MyObjectView {
            required property var modelData
            object: modelData
            x: modelData.frame.x
            y: modelData.frame.y
            width: modelData.frame.width
            height: modelData.frame.height
        }
    }
}
