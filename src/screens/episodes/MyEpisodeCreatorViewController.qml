pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Curavia.Ui
import Curavia.Screens.Episodes as Room

// The episode creator: the date, then each field with the control of its kind, in a column that
// scrolls; the save button stays at the bottom; the date picker comes over a dimmed screen.
MyScreenLayout {
    id: root
    required property Room.MyEpisodeCreatorViewController controller

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: save.top
        anchors.bottomMargin: 8
        contentWidth: width
        contentHeight: content.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A column of positioned rows rather than a layout: wrapped captions change their height
        // with their width, which a column follows at once.
        Column {
            id: content
            x: 16
            anchors.top: parent.top
            anchors.topMargin: 8
            width: scroller.width - 32
            spacing: 10

            // The date, with "Change" beside it, or below it where the date would have too little
            // room (large text on a narrow phone).
            Item {
                id: dateRow
                readonly property bool oneLine: width - changeDate.width - 12 >= MyTheme.size(MyTheme.body) * 7
                width: parent.width
                height: oneLine ? Math.max(dateTexts.height, changeDate.height) : dateTexts.height + 8 + changeDate.height
                Column {
                    id: dateTexts
                    width: parent.width - (dateRow.oneLine ? changeDate.width + 12 : 0)
                    y: dateRow.oneLine ? (parent.height - height) / 2 : 0
                    spacing: 2
                    MyLabelView { view: root.controller.startDateLabel; width: parent.width }
                    MyLabelView { view: root.controller.episodeDatelabel; width: parent.width }
                }
                MyButtonView {
                    id: changeDate
                    view: root.controller.startDateBtnChange
                    anchors.right: parent.right
                    y: dateRow.oneLine ? (parent.height - height) / 2 : dateTexts.height + 8
                    width: Math.max(92, implicitWidth)
                    height: MyTheme.textHeight(44)
                }
            }

            Repeater {
                model: root.controller.fieldControls
                delegate: Column {
                    id: field
                    required property Room.MyEpisodeFieldControl modelData
                    readonly property Room.MyEpisodeFieldControl f: modelData
                    width: content.width
                    spacing: 6
                    // At large text on a narrow phone the value goes up beside the caption, so that
                    // the slider keeps a length a finger can move.
                    readonly property bool valueAbove: field.f.numberKind && field.width - 2 * 44 - 3 * 8 - rowValue.implicitWidth < 140

                    Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }

                    Item {
                        width: parent.width
                        height: Math.max(caption.height, toggle.visible ? toggle.height : 0,
                                         valueBeside.visible ? valueBeside.height : 0)
                        MyLabelView {
                            id: caption
                            view: field.f.caption
                            anchors.left: parent.left
                            anchors.right: toggle.visible ? toggle.left : valueBeside.visible ? valueBeside.left : parent.right
                            anchors.rightMargin: toggle.visible || valueBeside.visible ? 12 : 0
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MyLabelView {
                            id: valueBeside
                            visible: field.valueAbove
                            view: field.f.numberKind ? field.f.valueLabel : null
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MySwitchView {
                            id: toggle
                            visible: field.f.yesNoKind
                            view: field.f.switchControl
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    MyLabelView { view: field.f.details; width: parent.width }

                    // A number: less, the slider, more, the value
                    RowLayout {
                        visible: field.f.numberKind
                        width: parent.width
                        height: 44
                        spacing: 8
                        // Steps of 44 at every text size: their sign fits, and the slider keeps its room.
                        MyButtonView {
                            view: field.f.lessButton
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                        }
                        MySliderView {
                            view: field.f.slider
                            Layout.fillWidth: true
                            Layout.preferredHeight: 44
                            Accessible.description: field.f.valueLabel.text
                            Accessible.onIncreaseAction: field.f.moreButton.tap()
                            Accessible.onDecreaseAction: field.f.lessButton.tap()
                        }
                        MyButtonView {
                            view: field.f.moreButton
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                        }
                        MyLabelView {
                            id: rowValue
                            visible: !field.valueAbove
                            view: field.f.numberKind ? field.f.valueLabel : null
                            Layout.preferredWidth: Math.max(56, implicitWidth)
                        }
                    }

                    // A choice: one button for each option, flowing onto more lines when needed
                    Flow {
                        visible: field.f.choiceKind
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: field.f.choiceKind ? field.f.optionButtons : []
                            delegate: MyButtonView {
                                id: option
                                required property MyButton modelData
                                view: modelData
                                width: Math.min(implicitWidth + 16, field.width)
                                height: MyTheme.textHeight(44)
                                Accessible.role: Accessible.RadioButton
                                Accessible.checkable: true
                                Accessible.checked: option.modelData.selected
                            }
                        }
                    }

                    // A date: the day chosen and the button that opens the picker
                    Item {
                        visible: field.f.dateKind
                        width: parent.width
                        height: Math.max(dateValue.height, dateButton.height)
                        MyLabelView {
                            id: dateValue
                            view: field.f.dateKind ? field.f.valueLabel : null
                            anchors.left: parent.left
                            anchors.right: dateButton.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MyButtonView {
                            id: dateButton
                            view: field.f.dateButton
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(92, implicitWidth)
                            height: MyTheme.textHeight(44)
                        }
                    }
                }
            }
        }
    }

    MyViewView {
        id: save
        view: root.controller.btnConfirm
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 16
        height: Math.max(52, saveLabel.implicitHeight + 16)
        MyLabelView { id: saveLabel; view: root.controller.btnConfirmLabel; anchors.fill: parent }
    }

    // The date picker over a dimmed screen.
    MyViewView {
        view: root.controller.startDatePickerContainer
        anchors.fill: parent
        // Holds the screen below still while the picker is open.
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
        MyViewView {
            view: root.controller.startDatePickerBack
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: pickerColumn.height + 16
            Column {
                id: pickerColumn
                anchors.top: parent.top
                anchors.topMargin: 4
                width: parent.width
                spacing: 4
                // Cancel, the title and confirm on one line; the title above the buttons where it
                // would have too little room between them (large text on a narrow phone).
                Item {
                    id: pickerHeader
                    readonly property real titleRoom: width - pickerCancel.width - pickerConfirm.width - 16
                    readonly property bool titleAbove: titleRoom < MyTheme.size(MyTheme.body) * 5
                    width: parent.width
                    height: titleAbove ? pickerTitle.height + 4 + pickerCancel.height
                                       : Math.max(44, pickerTitle.height, pickerCancel.height)
                    MyButtonView {
                        id: pickerCancel
                        view: root.controller.startDatePicker_BtnCancel
                        x: 8
                        y: pickerHeader.titleAbove ? pickerTitle.height + 4 : (parent.height - height) / 2
                        width: Math.min(Math.max(88, implicitWidth), (pickerHeader.width - 24) / 2)
                        height: MyTheme.textHeight(44)
                    }
                    MyLabelView {
                        id: pickerTitle
                        view: root.controller.startDatePickerTitle
                        x: pickerHeader.titleAbove ? 8 : pickerCancel.width + 8
                        width: pickerHeader.titleAbove ? parent.width - 16 : pickerHeader.titleRoom
                        y: pickerHeader.titleAbove ? 0 : (parent.height - height) / 2
                    }
                    MyButtonView {
                        id: pickerConfirm
                        view: root.controller.startDatePicker_BtnConfirm
                        x: parent.width - width - 8
                        y: pickerCancel.y
                        width: Math.min(Math.max(88, implicitWidth), (pickerHeader.width - 24) / 2)
                        height: MyTheme.textHeight(44)
                    }
                }
                MyDatePickerView {
                    view: root.controller.startDatePicker
                    width: parent.width
                    height: MyTheme.textHeight(216)
                }
            }
        }
    }
}
