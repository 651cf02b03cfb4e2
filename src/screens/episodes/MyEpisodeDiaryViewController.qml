import QtQuick
import QtQuick.Layouts
import Curavia.Ui
import Curavia.Screens.Episodes as Room

// A pathology's episode diary: the pathology, the month with its steps, the month's chart and the
// month's episodes. The list takes the height left and scrolls.
MyScreenLayout {
    id: root
    required property Room.MyEpisodeDiaryViewController controller

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        MyViewView {
            view: root.controller.categoryBackGround
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(56, name.implicitHeight + 16)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                MyImageViewView {
                    view: root.controller.categoryIcon
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                }
                MyLabelView {
                    id: name
                    view: root.controller.categoryName
                    Layout.fillWidth: true
                }
            }
        }

        RowLayout {
            id: months
            // The month between its steps, twice as wide as each; nearly evenly shared where a
            // step's quarter would not hold a month's name (large text, a narrow phone).
            readonly property real currentParts: MyTheme.size(13) * 0.6 * 8 > (width - 16) / 4 ? 1.3 : 2
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
            MyLabelView {
                view: root.controller.graphPrevMonthLabel
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: Math.max(MyTheme.textHeight(44), implicitHeight + 6)
            }
            MyLabelView {
                view: root.controller.graphCurrentMonthLabel
                Layout.fillWidth: true
                Layout.preferredWidth: months.currentParts
                Layout.preferredHeight: Math.max(MyTheme.textHeight(42), implicitHeight + 6)
                Accessible.role: Accessible.StaticText
                Accessible.name: root.controller.graphCurrentMonthLabel.text
            }
            MyLabelView {
                view: root.controller.graphNextMonthLabel
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: Math.max(MyTheme.textHeight(44), implicitHeight + 6)
            }
        }

        MyChartViewView {
            view: root.controller.graphContainer
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(270, root.height * 0.36)
        }

        MyTableViewView {
            view: root.controller.tableView
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            MyLabelView {
                view: root.controller.emptyMonthLabel
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24
                anchors.topMargin: 56
            }
        }
    }
}
