import QtQuick
import QtQuick.Dialogs
import Curavia.Ui
import Curavia.Screens.Patient as Room

// The page scrolls: the report's period (three choices, the two days of "between two dates" below
// them), the report's two buttons, then the copy's two buttons and what became of the last file.
// "Download my data" asks for the folder of the copy first, starting in the Documents folder.
MyScreenLayout {
    id: root
    required property Room.MyPatientDataViewController controller
    FolderDialog {
        id: copyFolderDialog
        title: root.controller.copyFolderTitle
        currentFolder: root.controller.copyFolderStart
        onAccepted: root.controller.saveCopyInFolder(copyFolderDialog.selectedFolder)
    }
    Connections {
        target: root.controller
        function onCopyFolderWanted() { copyFolderDialog.open() }
    }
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
            anchors.top: parent.top
            anchors.topMargin: 16
            width: flick.width - 32
            spacing: 10

            MyLabelView { objectName: "reportLabel"; view: root.controller.reportLabel; width: parent.width }
            MyButtonView {
                objectName: "last30DaysButton"
                view: root.controller.last30DaysButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.last30DaysButton.title
                Accessible.onPressAction: root.controller.last30DaysButton.tap()
            }
            MyButtonView {
                objectName: "last3MonthsButton"
                view: root.controller.last3MonthsButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.last3MonthsButton.title
                Accessible.onPressAction: root.controller.last3MonthsButton.tap()
            }
            MyButtonView {
                objectName: "betweenButton"
                view: root.controller.betweenButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.betweenButton.title
                Accessible.onPressAction: root.controller.betweenButton.tap()
            }
            MyDatePickerView {
                objectName: "fromPicker"
                view: root.controller.fromPicker
                Accessible.name: root.controller.fromName
                width: parent.width
            }
            MyDatePickerView {
                objectName: "toPicker"
                view: root.controller.toPicker
                Accessible.name: root.controller.toName
                width: parent.width
            }
            MyButtonView {
                objectName: "openReportButton"
                view: root.controller.openReportButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.openReportButton.title
                Accessible.onPressAction: root.controller.openReportButton.tap()
            }
            MyButtonView {
                objectName: "mailReportButton"
                view: root.controller.mailReportButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.mailReportButton.title
                Accessible.onPressAction: root.controller.mailReportButton.tap()
            }
            Item { width: 1; height: 8 }
            MyLabelView { objectName: "copyLabel"; view: root.controller.copyLabel; width: parent.width }
            MyButtonView {
                objectName: "downloadButton"
                view: root.controller.downloadButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.downloadButton.title
                Accessible.onPressAction: root.controller.downloadButton.tap()
            }
            MyButtonView {
                objectName: "mailCopyButton"
                view: root.controller.mailCopyButton
                width: parent.width
                Accessible.role: Accessible.Button
                Accessible.name: root.controller.mailCopyButton.title
                Accessible.onPressAction: root.controller.mailCopyButton.tap()
            }
            MyLabelView {
                objectName: "statusLabel"
                view: root.controller.statusLabel
                width: parent.width
            }
        }
    }
}
