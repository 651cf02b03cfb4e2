pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyScreenLayout {
    id: root
    required property Room.MyTherapiesViewController controller
    readonly property real boxWidth: (width - 48) / 3

    // The three results side by side above the list, as tall as their texts; the button below.
    Row {
        id: results
        x: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        spacing: 12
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
                width: root.boxWidth
                height: MyTheme.textHeight(84)
                MyLabelView {
                    id: resultValue
                    view: result.value
                    x: 4; width: parent.width - 8; height: MyTheme.textHeight(34)
                    anchors.top: parent.top
                    anchors.topMargin: 8
                }
                MyLabelView {
                    view: result.caption
                    x: 4; width: parent.width - 8
                    anchors.top: resultValue.bottom
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                }
            }
        }
    }

    MyTableViewView {
        view: root.controller ? root.controller.tableView : null
        width: parent.width
        anchors.top: results.bottom
        anchors.topMargin: 4
        anchors.bottom: create.top
        anchors.bottomMargin: 12
    }
    MyViewView {
        view: root.controller ? root.controller.containerNoElements : null
        width: parent.width
        anchors.top: results.bottom
        anchors.topMargin: 4
        anchors.bottom: create.top
        anchors.bottomMargin: 12
        MyLabelView {
            view: root.controller ? root.controller.noElementsLabel : null
            x: 32; width: parent.width - 64; height: Math.min(parent.height, MyTheme.textHeight(120))
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MyButtonView {
        id: create
        view: root.controller ? root.controller.btnCreaTerapia : null
        x: 24; width: parent.width - 48; height: MyTheme.textHeight(46)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
    }
}
