import QtQuick
import QtQuick.Layouts
import Curavia.Ui

// The episode creator: the date, then each field with the control of its kind, in a column that
// scrolls; the save button stays at the bottom; the date picker comes over a dimmed screen.
MyScreenLayout {
    id: root
    readonly property var c: root.controller

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: save.top
        anchors.bottomMargin: 8
        contentWidth: width
        contentHeight: content.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            x: 16
            y: 8
            width: scroller.width - 32
            spacing: 10

            // The date
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    MyLabelView { view: c ? c.startDateLabel : null; Layout.fillWidth: true }
                    MyLabelView { view: c ? c.episodeDatelabel : null; Layout.fillWidth: true }
                }
                MyButtonView {
                    view: c ? c.startDateBtnChange : null
                    Layout.preferredWidth: Math.max(92, implicitWidth)
                    Layout.preferredHeight: 40
                    Accessible.role: Accessible.Button
                    Accessible.name: c ? c.changeDateName : ""
                    Accessible.onPressAction: c.startDateBtnChange.tap()
                }
            }

            Repeater {
                model: c ? c.fieldControls : []
                delegate: ColumnLayout {
                    id: field
                    required property var modelData
                    readonly property var f: modelData
                    Layout.fillWidth: true
                    spacing: 6

                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: "#e5e5ea" }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        MyLabelView { view: field.f.caption; Layout.fillWidth: true }
                        MySwitchView {
                            visible: field.f.yesNoKind
                            view: field.f.switchControl
                            Accessible.role: Accessible.CheckBox
                            Accessible.checkable: true
                            Accessible.checked: field.f.switchControl.on
                            Accessible.name: field.f.caption.text
                            Accessible.onToggleAction: field.f.switchControl.toggle()
                            Accessible.onPressAction: field.f.switchControl.toggle()
                        }
                    }
                    MyLabelView { view: field.f.details; Layout.fillWidth: true }

                    // A number: less, the slider, more, the value
                    RowLayout {
                        visible: field.f.numberKind
                        Layout.fillWidth: true
                        spacing: 8
                        MyButtonView {
                            view: field.f.lessButton
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            Accessible.role: Accessible.Button
                            Accessible.name: field.f.lessName
                            Accessible.onPressAction: field.f.lessButton.tap()
                        }
                        MySliderView {
                            view: field.f.slider
                            Layout.fillWidth: true
                            Layout.preferredHeight: 31
                            Accessible.role: Accessible.Slider
                            Accessible.name: field.f.caption.text
                            Accessible.description: field.f.valueLabel.text
                            Accessible.onIncreaseAction: field.f.moreButton.tap()
                            Accessible.onDecreaseAction: field.f.lessButton.tap()
                        }
                        MyButtonView {
                            view: field.f.moreButton
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            Accessible.role: Accessible.Button
                            Accessible.name: field.f.moreName
                            Accessible.onPressAction: field.f.moreButton.tap()
                        }
                        MyLabelView {
                            view: field.f.valueLabel
                            Layout.preferredWidth: Math.max(56, implicitWidth)
                        }
                    }

                    // A choice: one button for each option, flowing onto more lines when needed
                    Flow {
                        visible: field.f.choiceKind
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: field.f.choiceKind ? field.f.optionButtons : []
                            delegate: MyButtonView {
                                required property var modelData
                                view: modelData
                                width: implicitWidth + 16
                                height: 40
                                Accessible.role: Accessible.RadioButton
                                Accessible.checkable: true
                                Accessible.checked: modelData.selected
                                Accessible.name: modelData.title
                                Accessible.onPressAction: modelData.tap()
                            }
                        }
                    }

                    // A date: the day chosen and the button that opens the picker
                    RowLayout {
                        visible: field.f.dateKind
                        Layout.fillWidth: true
                        spacing: 12
                        MyLabelView { view: field.f.valueLabel; Layout.fillWidth: true }
                        MyButtonView {
                            view: field.f.dateButton
                            Layout.preferredWidth: Math.max(92, implicitWidth)
                            Layout.preferredHeight: 40
                            Accessible.role: Accessible.Button
                            Accessible.name: field.f.dateButtonName
                            Accessible.onPressAction: field.f.dateButton.tap()
                        }
                    }
                }
            }
        }
    }

    MyViewView {
        id: save
        view: c ? c.btnConfirm : null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 16
        height: Math.max(52, saveLabel.implicitHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.name: c ? c.btnConfirmLabel.text : ""
        Accessible.onPressAction: c.btnConfirm.tap()
        MyLabelView { id: saveLabel; view: c ? c.btnConfirmLabel : null; anchors.fill: parent }
    }

    // The date picker over a dimmed screen.
    MyViewView {
        view: c ? c.startDatePickerContainer : null
        anchors.fill: parent
        MouseArea { anchors.fill: parent }
        MyViewView {
            view: c ? c.startDatePickerBack : null
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: pickerColumn.implicitHeight + 16
            ColumnLayout {
                id: pickerColumn
                x: 0
                y: 4
                width: parent.width
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    MyButtonView {
                        view: c ? c.startDatePicker_BtnCancel : null
                        Layout.preferredHeight: 44
                        Layout.preferredWidth: Math.max(88, implicitWidth)
                        Accessible.role: Accessible.Button
                        Accessible.name: c ? c.startDatePicker_BtnCancel.title : ""
                        Accessible.onPressAction: c.startDatePicker_BtnCancel.tap()
                    }
                    MyLabelView { view: c ? c.startDatePickerTitle : null; Layout.fillWidth: true }
                    MyButtonView {
                        view: c ? c.startDatePicker_BtnConfirm : null
                        Layout.preferredHeight: 44
                        Layout.preferredWidth: Math.max(88, implicitWidth)
                        Accessible.role: Accessible.Button
                        Accessible.name: c ? c.startDatePicker_BtnConfirm.title : ""
                        Accessible.onPressAction: c.startDatePicker_BtnConfirm.tap()
                    }
                }
                MyDatePickerView {
                    view: c ? c.startDatePicker : null
                    Layout.fillWidth: true
                    Layout.preferredHeight: 216
                }
            }
        }
    }
}
