import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The sheet's title and its text, which scrolls.
MyScreenLayout {
    id: root
    required property Room.MyCategoryInfoViewController controller
    MyLabelView {
        id: title
        objectName: "titleLabel"
        view: root.controller.titleLabel
        x: 20
        anchors.top: parent.top
        anchors.topMargin: 16
        width: parent.width - 40
        height: implicitHeight
    }
    MyTextViewView {
        objectName: "descTextView"
        view: root.controller.descTextView
        x: 12
        width: parent.width - 24
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
    }
}
