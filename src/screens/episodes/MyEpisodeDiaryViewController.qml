import QtQuick
import QtQuick.Layouts
import Curavia.Ui

// A pathology's episode diary: the pathology, the month with its steps, the month's chart and the
// month's episodes. The list takes the height left and scrolls.
MyScreenLayout {
    id: root
    readonly property var c: root.controller

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        MyViewView {
            view: c ? c.categoryBackGround : null
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(56, name.implicitHeight + 16)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                MyImageViewView {
                    view: c ? c.categoryIcon : null
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                }
                MyLabelView {
                    id: name
                    view: c ? c.categoryName : null
                    Layout.fillWidth: true
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
            MyLabelView {
                view: c ? c.graphPrevMonthLabel : null
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 36
                Accessible.role: Accessible.Button
                Accessible.name: c ? c.prevMonthAccessibleName : ""
                Accessible.onPressAction: c.graphPrevMonthLabel.tap()
            }
            MyLabelView {
                view: c ? c.graphCurrentMonthLabel : null
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.preferredHeight: 42
                Accessible.role: Accessible.StaticText
                Accessible.name: c ? c.graphCurrentMonthLabel.text : ""
            }
            MyLabelView {
                view: c ? c.graphNextMonthLabel : null
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 36
                Accessible.role: Accessible.Button
                Accessible.name: c ? c.nextMonthAccessibleName : ""
                Accessible.onPressAction: c.graphNextMonthLabel.tap()
            }
        }

        MyChartViewView {
            view: c ? c.graphContainer : null
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(270, root.height * 0.36)
        }

        MyTableViewView {
            view: c ? c.tableView : null
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            MyLabelView {
                view: c ? c.emptyMonthLabel : null
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24
                anchors.topMargin: 56
            }
        }
    }
}
