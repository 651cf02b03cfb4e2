import QtQuick
import Curavia.Ui

// The page scrolls: the report's period (three choices, the two days of "between two dates" below
// them), the report's two buttons, then the copy's two buttons and what became of the last file.
MyScreenLayout {
    id: root
    readonly property var c: root.controller
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: page
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 10

            MyLabelView { objectName: "reportLabel"; view: root.c ? root.c.reportLabel : null; width: parent.width }
            MyButtonView {
                objectName: "last30DaysButton"
                view: root.c ? root.c.last30DaysButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.last30DaysButton.title : ""
            }
            MyButtonView {
                objectName: "last3MonthsButton"
                view: root.c ? root.c.last3MonthsButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.last3MonthsButton.title : ""
            }
            MyButtonView {
                objectName: "betweenButton"
                view: root.c ? root.c.betweenButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.betweenButton.title : ""
            }
            MyDatePickerView {
                objectName: "fromPicker"
                view: root.c ? root.c.fromPicker : null
                Accessible.name: root.c ? root.c.fromName : ""
                width: parent.width
            }
            MyDatePickerView {
                objectName: "toPicker"
                view: root.c ? root.c.toPicker : null
                Accessible.name: root.c ? root.c.toName : ""
                width: parent.width
            }
            MyButtonView {
                objectName: "openReportButton"
                view: root.c ? root.c.openReportButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.openReportButton.title : ""
            }
            MyButtonView {
                objectName: "mailReportButton"
                view: root.c ? root.c.mailReportButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.mailReportButton.title : ""
            }
            Item { width: 1; height: 8 }
            MyLabelView { objectName: "copyLabel"; view: root.c ? root.c.copyLabel : null; width: parent.width }
            MyButtonView {
                objectName: "downloadButton"
                view: root.c ? root.c.downloadButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.downloadButton.title : ""
            }
            MyButtonView {
                objectName: "mailCopyButton"
                view: root.c ? root.c.mailCopyButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.c ? root.c.mailCopyButton.title : ""
            }
            MyLabelView {
                objectName: "statusLabel"
                view: root.c ? root.c.statusLabel : null
                width: parent.width
            }
        }
    }
}
