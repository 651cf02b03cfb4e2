pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyScreenLayout {
    id: root
    required property Room.MyTherapiesViewController controller
    readonly property real boxWidth: (width - 48) / 3

    Repeater {
        model: 3
        delegate: MyViewView {
            id: result
            required property int index
            readonly property MyLabel value: [root.controller.result01_value, root.controller.result02_value,
                                              root.controller.result03_value][index]
            readonly property MyLabel caption: [root.controller.result01_Label, root.controller.result02_Label,
                                                root.controller.result03_Label][index]
            view: [root.controller.result01_container, root.controller.result02_container,
                   root.controller.result03_container][index]
            x: 12 + index * (root.boxWidth + 12); y: 12; width: root.boxWidth; height: 84
            MyLabelView { view: result.value; x: 4; y: 8; width: parent.width - 8; height: 34 }
            MyLabelView { view: result.caption; x: 4; y: 44; width: parent.width - 8; height: 34 }
        }
    }

    MyTableViewView {
        view: root.controller ? root.controller.tableView : null
        x: 0; y: 100; width: parent.width; height: parent.height - 100 - 68
    }
    MyViewView {
        view: root.controller ? root.controller.containerNoElements : null
        x: 0; y: 100; width: parent.width; height: parent.height - 100 - 68
        MyLabelView {
            view: root.controller ? root.controller.noElementsLabel : null
            x: 32; width: parent.width - 64; height: 120
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MyButtonView {
        view: root.controller ? root.controller.btnCreaTerapia : null
        x: 24; y: parent.height - 58; width: parent.width - 48; height: 46
    }
}
