import QtQuick
import Curavia.Ui

// A navigation bar button: its custom view, a system item, a picture or a title, in the bar's tint.
Item {
    id: root
    property MyBarButtonItem item: null
    property color tint: MyTheme.tint
    readonly property MyView custom: item ? item.customView : null
    readonly property string systemText: !item ? ""
        : item.systemItem === MyBarButtonItem.SystemDone ? MyLayouts.text("strlocBarButtonDone")
        : item.systemItem === MyBarButtonItem.SystemCancel ? MyLayouts.text("strlocAlertButtonCancel")
        : item.systemItem === MyBarButtonItem.SystemEdit ? MyLayouts.text("strlocBarButtonEdit")
        : item.systemItem === MyBarButtonItem.SystemSave ? MyLayouts.text("strlocSave") : ""
    // A custom view at its own size, shrunk to fit the bar.
    readonly property real customScale: custom && custom.frame.height > 0 ? Math.min(1, height / custom.frame.height) : 1

    implicitHeight: MyTheme.navigationBarHeight
    implicitWidth: custom ? Math.max(44, custom.frame.width * customScale)
                 : item && item.systemItem === MyBarButtonItem.SystemAdd ? 44
                 : item && item.imageName !== "" ? Math.max(44, picture.width)
                 : Math.max(44, label.implicitWidth)

    // A small custom view (a star) still gets a target a finger can hit; its picture keeps its size.
    MyObjectView {
        visible: !!root.custom
        object: root.custom
        width: root.custom ? Math.max(44, root.custom.frame.width * root.customScale) : 0
        height: root.custom ? Math.max(44, root.custom.frame.height * root.customScale) : 0
        anchors.verticalCenter: parent.verticalCenter
    }
    Item {
        id: plain
        visible: !root.custom && !!root.item
        anchors.fill: parent
        opacity: !root.item || !root.item.enabled ? 0.35 : (area.pressed ? 0.3 : 1)
        Accessible.role: Accessible.Button
        Accessible.name: !root.item ? "" : root.item.accessibilityLabel !== "" ? root.item.accessibilityLabel : label.text
        Accessible.onPressAction: if (root.item) root.item.tap()

        // "+": two strokes, as the system draws it.
        Item {
            visible: !!root.item && root.item.systemItem === MyBarButtonItem.SystemAdd
            width: 20; height: 20
            anchors.centerIn: parent
            Rectangle { width: 20; height: 2; radius: 1; anchors.centerIn: parent; color: root.tint }
            Rectangle { width: 2; height: 20; radius: 1; anchors.centerIn: parent; color: root.tint }
        }
        // An icon in a 26-point square; a wide picture (a logo) keeps its proportions at that height.
        Image {
            id: picture
            visible: !!root.item && root.item.imageName !== ""
            anchors.centerIn: parent
            height: 26
            width: implicitHeight > 0 ? Math.min(160, Math.max(26, implicitWidth * height / implicitHeight)) : 26
            source: visible ? MyLayouts.pictureUrl(root.item.imageName) : ""
            sourceSize.height: 52
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: !root.item || root.item.imageName !== "" || root.item.systemItem === MyBarButtonItem.SystemAdd ? ""
                  : root.systemText !== "" ? root.systemText : root.item.title
            color: root.tint
            font.pixelSize: MyTheme.size(MyTheme.body)
            font.bold: !!root.item && (root.item.bold || root.item.systemItem === MyBarButtonItem.SystemDone)
        }
        MouseArea {
            id: area
            anchors.fill: parent
            anchors.margins: -6
            enabled: !!root.item && root.item.enabled
            onClicked: root.item.tap()
        }
    }
}
