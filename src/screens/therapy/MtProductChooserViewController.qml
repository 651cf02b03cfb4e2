import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyScreenLayout {
    id: root
    required property Room.MtProductChooserViewController controller
    MyTableViewView { view: root.controller ? root.controller.tableView : null; anchors.fill: parent }
    MyLabelView {
        view: root.controller ? root.controller.noElementsLabel : null
        x: 32; width: parent.width - 64; height: MyTheme.textHeight(120)
        anchors.verticalCenter: parent.verticalCenter
    }
}
