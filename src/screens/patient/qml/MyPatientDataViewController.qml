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

            MyLabelView { objectName: "reportLabel"; view: c ? c.reportLabel : null; width: parent.width }
            MyButtonView {
                objectName: "last30DaysButton"
                view: c ? c.last30DaysButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyButtonView {
                objectName: "last3MonthsButton"
                view: c ? c.last3MonthsButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyButtonView {
                objectName: "betweenButton"
                view: c ? c.betweenButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyDatePickerView {
                objectName: "fromPicker"
                view: c ? c.fromPicker : null
                Accessible.name: c ? c.fromName : ""
                width: parent.width
            }
            MyDatePickerView {
                objectName: "toPicker"
                view: c ? c.toPicker : null
                Accessible.name: c ? c.toName : ""
                width: parent.width
            }
            MyButtonView {
                objectName: "openReportButton"
                view: c ? c.openReportButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyButtonView {
                objectName: "mailReportButton"
                view: c ? c.mailReportButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            Item { width: 1; height: 8 }
            MyLabelView { objectName: "copyLabel"; view: c ? c.copyLabel : null; width: parent.width }
            MyButtonView {
                objectName: "downloadButton"
                view: c ? c.downloadButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyButtonView {
                objectName: "mailCopyButton"
                view: c ? c.mailCopyButton : null
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: view ? view.title : ""
            }
            MyLabelView {
                objectName: "statusLabel"
                view: c ? c.statusLabel : null
                width: parent.width
            }
        }
    }
}
