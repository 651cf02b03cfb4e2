import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// Heading, the description (as much as the row's height shows) and the expand button below it,
// shown expanded ("Show less") or where the collapsed row cuts the description ("Read more").
// The natural height shows the whole description: the expanded row takes it.
MyCellLayout {
    id: root
    required property Room.MyCategoryDescTableViewCell cell
    implicitHeight: whats.y + whats.height + description.textHeight + description.anchors.bottomMargin
                    + button.height + button.anchors.bottomMargin
    MyViewView {
        objectName: "container"
        view: root.cell.container
        anchors.fill: parent
        clip: true
        MyLabelView {
            id: whats
            objectName: "whatsLabel"
            view: root.cell.whatsLabel
            x: 16
            anchors.top: parent.top
            anchors.topMargin: 4
            width: parent.width - 32
            height: MyTheme.textHeight(26)
        }
        MyTextViewView {
            id: description
            objectName: "descTextView"
            view: root.cell.descTextView
            x: 8
            anchors.top: whats.bottom
            anchors.bottom: button.top
            anchors.bottomMargin: 4
            width: parent.width - 16
        }
        MyViewView {
            id: button
            objectName: "btnView"
            view: root.cell.btnView
            visible: !!view && !view.hidden
                     && (root.cell.expanded || description.textHeight > description.height + 0.5)
            width: MyTheme.textHeight(140); height: MyTheme.textHeight(44)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            MyLabelView {
                objectName: "btnText"
                view: root.cell.btnText
                anchors.fill: parent
            }
        }
    }
}
