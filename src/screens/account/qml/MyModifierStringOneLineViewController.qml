import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// Page title, caption, the field and the save button, top to bottom.
MyScreenLayout {
    id: root
    required property Room.MyModifierStringOneLineViewController controller
    // Scrolls when the text is larger than the screen.
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: form
            x: 24
            anchors.top: parent.top
            anchors.topMargin: 24
            width: root.width - 48
            spacing: 10
            MyLabelView {
                objectName: "pageTitle"
                view: root.controller.pageTitle
                width: parent.width
            }
            Item { width: 1; height: 12 }
            MyLabelView {
                objectName: "labelTitle"
                view: root.controller.labelTitle
                width: parent.width
                height: MyTheme.textHeight(22)
            }
            MyTextFieldView {
                objectName: "inputField"
                view: root.controller.inputField
                width: parent.width
                height: MyTheme.textHeight(48)
            }
            Item { width: 1; height: 16 }
            MyButtonView {
                objectName: "saveButton"
                view: root.controller.saveButton
                width: parent.width
                height: MyTheme.textHeight(50)
            }
        }
    }
}
