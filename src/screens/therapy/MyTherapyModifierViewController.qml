import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyScreenLayout {
    id: root
    required property Room.MyTherapyModifierViewController controller

    // Product
    MyImageViewView { view: root.controller.productIcon; x: 16; y: 14; width: 60; height: 60 }
    MyLabelView { view: root.controller.productName; x: 88; y: 18; width: parent.width - 200; height: 24 }
    MyLabelView { view: root.controller.productType; x: 88; y: 44; width: parent.width - 200; height: 20 }
    MyLabelView { view: root.controller.noProductLabel; x: 16; y: 10; width: parent.width - 132; height: 68 }
    MyButtonView { view: root.controller.productChangeBtn; x: parent.width - 108; y: 22; width: 92; height: 44 }
    Rectangle { x: 16; y: 86; width: parent.width - 32; height: 1; color: "#e5e5ea" }

    // Start date
    MyLabelView { view: root.controller.startDateLabel; x: 16; y: 96; width: parent.width - 250; height: 48 }
    MyLabelView { view: root.controller.startDateValue; x: parent.width - 228; y: 96; width: 110; height: 48 }
    MyButtonView { view: root.controller.startDateBtn; x: parent.width - 108; y: 98; width: 92; height: 44 }

    // Days
    MyLabelView { view: root.controller.dayTherapyLabel; x: 16; y: 152; width: parent.width - 250; height: 48 }
    MyButtonView { view: root.controller.chooseDayMinusBtn; x: parent.width - 196; y: 154; width: 44; height: 44 }
    MyLabelView { view: root.controller.chooseDayValue; x: parent.width - 152; y: 152; width: 92; height: 48 }
    MyButtonView { view: root.controller.chooseDayPlusBtn; x: parent.width - 60; y: 154; width: 44; height: 44 }

    // Intakes a day
    MyLabelView { view: root.controller.timesDailyLabel; x: 16; y: 208; width: parent.width - 250; height: 48 }
    MyButtonView { view: root.controller.chooseTimesMinusBtn; x: parent.width - 196; y: 210; width: 44; height: 44 }
    MyLabelView { view: root.controller.chooseTimesValue; x: parent.width - 152; y: 208; width: 92; height: 48 }
    MyButtonView { view: root.controller.chooseTimesPlusBtn; x: parent.width - 60; y: 210; width: 44; height: 44 }

    // Reminders
    MyLabelView { view: root.controller.reminderLabel; x: 16; y: 264; width: parent.width - 100; height: 48 }
    MySwitchView { view: root.controller.reminderEnabledSwitch; x: parent.width - 67; y: 266; width: 51; height: 44 }
    Rectangle { x: 16; y: 318; width: parent.width - 32; height: 1; color: "#e5e5ea" }

    MyTableViewView {
        view: root.controller.tableView
        x: 0; y: 322; width: parent.width; height: parent.height - 322 - 80
    }

    MyViewView {
        view: root.controller.btnSaveContainer
        x: 24; y: parent.height - 68; width: parent.width - 48; height: 52
        MyLabelView { view: root.controller.btnConfirmLabel; anchors.fill: parent }
    }

    // The two pickers, each over a dimmed screen.
    MyViewView {
        view: root.controller.startDatePickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.startDatePickerBack
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: root.controller.startDatePickerBtnCancel; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: root.controller.startDatePickerBtnConfirm; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: root.controller.startDatePicker; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
    MyViewView {
        view: root.controller.timingPickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.timingPickerBack
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: root.controller.timingPickerBtnCancel; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: root.controller.timingPickerBtnConfirm; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: root.controller.timingPicker; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
}
