import QtQuick
import Curavia.Ui
import Curavia.Screens.Export as Room

// The four export buttons one under the other, and below them what became of the last export.
MyScreenLayout {
    id: root
    required property Room.MyAdminExportViewController controller
    // Scrolls when the text is larger than the screen.
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: form
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 12
            MyButtonView {
                objectName: "profilesButton"
                view: root.controller.profilesButton
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            MyButtonView {
                objectName: "therapiesButton"
                view: root.controller.therapiesButton
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            MyButtonView {
                objectName: "episodesButton"
                view: root.controller.episodesButton
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            MyButtonView {
                objectName: "favoritesButton"
                view: root.controller.favoritesButton
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            MyLabelView {
                objectName: "statusLabel"
                view: root.controller.statusLabel
                width: parent.width
            }
            MyButtonView {
                objectName: "retryButton"
                view: root.controller.retryButton
                width: parent.width
                height: MyTheme.textHeight(48)
            }
        }
    }
}
