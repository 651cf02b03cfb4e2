import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

// The therapy's form: product, start date, days, intakes a day and reminders, each a label with its
// controls on the right (below it where the line is too narrow for both), then the reminders'
// times; the form scrolls above the save button. The pickers rise over a dimmed screen.
MyScreenLayout {
    id: root
    required property Room.MyTherapyModifierViewController controller
    // The controls of a row: a value between minus and plus, or a value and "Change".
    readonly property real stepperWidth: 2 * MyTheme.textHeight(44) + MyTheme.textHeight(92)
    readonly property real changeWidth: MyTheme.textHeight(110) + 10 + MyTheme.textHeight(92)
    // A value gives up width, down to what is left beside its buttons, so that they stay on screen.
    readonly property real dateValueWidth: Math.max(0, Math.min(MyTheme.textHeight(110), width - 32 - MyTheme.textHeight(92) - 10))
    // A picker's cancel and confirm, each at most half its width, so that they never overlap.
    readonly property real pickerButtonWidth: Math.min(MyTheme.textHeight(120), (width - 24 - 24) / 2)
    readonly property real stepValueWidth: Math.max(0, Math.min(MyTheme.textHeight(92), width - 32 - 2 * MyTheme.textHeight(44)))
    // A label keeps at least this much beside its controls, else the controls go below it.
    readonly property real labelRoom: 110 * MyTheme.textScale

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: save.top
        anchors.bottomMargin: 12
        contentWidth: width
        contentHeight: form.height + reminders.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: form
            x: 16
            width: flick.width - 32
            topPadding: 10
            spacing: 8

            // Product: picture, name and "Change" on one line, "Change" below them where the name
            // would not keep its room beside it.
            Item {
                id: productRow
                readonly property bool oneLine: width - 72 - productChange.width - 8 >= root.labelRoom
                readonly property real sideRoom: oneLine ? productChange.width + 8 : 0
                readonly property real topHeight: Math.max(64, product.height, noProduct.height)
                width: parent.width
                height: topHeight + (oneLine ? 0 : productChange.height + 8)
                MyImageViewView {
                    view: root.controller.productIcon
                    width: 60; height: 60
                    y: (productRow.topHeight - height) / 2
                }
                Column {
                    id: product
                    x: 72
                    width: parent.width - 72 - productRow.sideRoom
                    y: (productRow.topHeight - height) / 2
                    MyLabelView { view: root.controller.productName; width: parent.width }
                    MyLabelView { view: root.controller.productType; width: parent.width }
                }
                MyLabelView {
                    id: noProduct
                    view: root.controller.noProductLabel
                    width: parent.width - productRow.sideRoom
                    y: (productRow.topHeight - height) / 2
                }
                MyButtonView {
                    id: productChange
                    view: root.controller.productChangeBtn
                    width: MyTheme.textHeight(92); height: MyTheme.textHeight(44)
                    anchors.right: parent.right
                    y: productRow.oneLine ? (productRow.topHeight - height) / 2 : productRow.topHeight + 8
                }
            }
            Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }

            // Start date
            Flow {
                width: parent.width
                readonly property bool oneLine: width - root.changeWidth >= root.labelRoom
                MyLabelView {
                    view: root.controller.startDateLabel
                    width: parent.oneLine ? parent.width - root.changeWidth : parent.width
                    height: Math.max(implicitHeight, MyTheme.textHeight(48))
                }
                Row {
                    spacing: 10
                    MyLabelView {
                        view: root.controller.startDateValue
                        width: root.dateValueWidth; height: MyTheme.textHeight(48)
                    }
                    MyButtonView {
                        view: root.controller.startDateBtn
                        width: MyTheme.textHeight(92); height: MyTheme.textHeight(44)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            // Days
            Flow {
                width: parent.width
                readonly property bool oneLine: width - root.stepperWidth >= root.labelRoom
                MyLabelView {
                    view: root.controller.dayTherapyLabel
                    width: parent.oneLine ? parent.width - root.stepperWidth : parent.width
                    height: Math.max(implicitHeight, MyTheme.textHeight(48))
                }
                Row {
                    MyButtonView {
                        view: root.controller.chooseDayMinusBtn
                        width: MyTheme.textHeight(44); height: MyTheme.textHeight(44)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    MyLabelView {
                        view: root.controller.chooseDayValue
                        width: root.stepValueWidth; height: MyTheme.textHeight(48)
                    }
                    MyButtonView {
                        view: root.controller.chooseDayPlusBtn
                        width: MyTheme.textHeight(44); height: MyTheme.textHeight(44)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            // Intakes a day
            Flow {
                width: parent.width
                readonly property bool oneLine: width - root.stepperWidth >= root.labelRoom
                MyLabelView {
                    view: root.controller.timesDailyLabel
                    width: parent.oneLine ? parent.width - root.stepperWidth : parent.width
                    height: Math.max(implicitHeight, MyTheme.textHeight(48))
                }
                Row {
                    MyButtonView {
                        view: root.controller.chooseTimesMinusBtn
                        width: MyTheme.textHeight(44); height: MyTheme.textHeight(44)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    MyLabelView {
                        view: root.controller.chooseTimesValue
                        width: root.stepValueWidth; height: MyTheme.textHeight(48)
                    }
                    MyButtonView {
                        view: root.controller.chooseTimesPlusBtn
                        width: MyTheme.textHeight(44); height: MyTheme.textHeight(44)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            // Reminders
            Item {
                width: parent.width
                height: Math.max(reminderLabel.implicitHeight, MyTheme.textHeight(48))
                MyLabelView {
                    id: reminderLabel
                    view: root.controller.reminderLabel
                    width: parent.width - 67
                    height: parent.height
                }
                MySwitchView {
                    view: root.controller.reminderEnabledSwitch
                    width: 51; height: 44
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }
        }

        // The reminders' times fill what the form leaves, three rows at least.
        MyTableViewView {
            id: reminders
            view: root.controller.tableView
            anchors.top: form.bottom
            width: flick.width
            height: Math.max(3 * MyTheme.textHeight(50), flick.height - form.height)
        }
    }

    MyViewView {
        id: save
        view: root.controller.btnSaveContainer
        x: 24; width: parent.width - 48; height: MyTheme.textHeight(52)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        MyLabelView { view: root.controller.btnConfirmLabel; anchors.fill: parent }
    }

    // The two pickers, each over a dimmed screen.
    MyViewView {
        view: root.controller.startDatePickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.startDatePickerBack
            x: 12; width: parent.width - 24; height: startDatePicker.height + startDateCancel.height + 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            MyButtonView {
                id: startDateCancel
                view: root.controller.startDatePickerBtnCancel
                x: 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyButtonView {
                view: root.controller.startDatePickerBtnConfirm
                x: parent.width - width - 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyDatePickerView {
                id: startDatePicker
                view: root.controller.startDatePicker
                width: parent.width; height: MyTheme.textHeight(216)
                anchors.top: startDateCancel.bottom
                anchors.topMargin: 8
            }
        }
    }
    MyViewView {
        view: root.controller.timingPickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.timingPickerBack
            x: 12; width: parent.width - 24; height: timingPicker.height + timingCancel.height + 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            MyButtonView {
                id: timingCancel
                view: root.controller.timingPickerBtnCancel
                x: 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyButtonView {
                view: root.controller.timingPickerBtnConfirm
                x: parent.width - width - 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyDatePickerView {
                id: timingPicker
                view: root.controller.timingPicker
                width: parent.width; height: MyTheme.textHeight(216)
                anchors.top: timingCancel.bottom
                anchors.topMargin: 8
            }
        }
    }
}
