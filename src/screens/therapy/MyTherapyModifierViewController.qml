import QtQuick
import Curavia.Ui

MyScreenLayout {
    id: root
    readonly property var c: root.controller

    // Product
    MyImageViewView { view: c ? c.productIcon : null; x: 16; y: 14; width: 60; height: 60 }
    MyLabelView { view: c ? c.productName : null; x: 88; y: 18; width: parent.width - 200; height: 24 }
    MyLabelView { view: c ? c.productType : null; x: 88; y: 44; width: parent.width - 200; height: 20 }
    MyLabelView { view: c ? c.noProductLabel : null; x: 16; y: 10; width: parent.width - 132; height: 68 }
    MyButtonView { view: c ? c.productChangeBtn : null; x: parent.width - 108; y: 26; width: 92; height: 36 }
    Rectangle { x: 16; y: 86; width: parent.width - 32; height: 1; color: "#e5e5ea" }

    // Start date
    MyLabelView { view: c ? c.startDateLabel : null; x: 16; y: 96; width: parent.width - 250; height: 48 }
    MyLabelView { view: c ? c.startDateValue : null; x: parent.width - 228; y: 96; width: 110; height: 48 }
    MyButtonView { view: c ? c.startDateBtn : null; x: parent.width - 108; y: 102; width: 92; height: 36 }

    // Days
    MyLabelView { view: c ? c.dayTherapyLabel : null; x: 16; y: 152; width: parent.width - 250; height: 48 }
    MyButtonView { view: c ? c.chooseDayMinusBtn : null; x: parent.width - 196; y: 156; width: 44; height: 40 }
    MyLabelView { view: c ? c.chooseDayValue : null; x: parent.width - 152; y: 152; width: 92; height: 48 }
    MyButtonView { view: c ? c.chooseDayPlusBtn : null; x: parent.width - 60; y: 156; width: 44; height: 40 }

    // Intakes a day
    MyLabelView { view: c ? c.timesDailyLabel : null; x: 16; y: 208; width: parent.width - 250; height: 48 }
    MyButtonView { view: c ? c.chooseTimesMinusBtn : null; x: parent.width - 196; y: 212; width: 44; height: 40 }
    MyLabelView { view: c ? c.chooseTimesValue : null; x: parent.width - 152; y: 208; width: 92; height: 48 }
    MyButtonView { view: c ? c.chooseTimesPlusBtn : null; x: parent.width - 60; y: 212; width: 44; height: 40 }

    // Reminders
    MyLabelView { view: c ? c.reminderLabel : null; x: 16; y: 264; width: parent.width - 100; height: 48 }
    MySwitchView { view: c ? c.reminderEnabledSwitch : null; x: parent.width - 67; y: 272; width: 51; height: 31 }
    Rectangle { x: 16; y: 318; width: parent.width - 32; height: 1; color: "#e5e5ea" }

    MyTableViewView {
        view: c ? c.tableView : null
        x: 0; y: 322; width: parent.width; height: parent.height - 322 - 80
    }

    MyViewView {
        view: c ? c.btnSaveContainer : null
        x: 24; y: parent.height - 68; width: parent.width - 48; height: 52
        MyLabelView { view: c ? c.btnConfirmLabel : null; anchors.fill: parent }
    }

    // The two pickers, each over a dimmed screen.
    MyViewView {
        view: c ? c.startDatePickerContainer : null
        anchors.fill: parent
        MouseArea { anchors.fill: parent }
        MyViewView {
            view: c ? c.startDatePickerBack : null
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: c ? c.startDatePickerBtnCancel : null; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: c ? c.startDatePickerBtnConfirm : null; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: c ? c.startDatePicker : null; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
    MyViewView {
        view: c ? c.timingPickerContainer : null
        anchors.fill: parent
        MouseArea { anchors.fill: parent }
        MyViewView {
            view: c ? c.timingPickerBack : null
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: c ? c.timingPickerBtnCancel : null; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: c ? c.timingPickerBtnConfirm : null; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: c ? c.timingPicker : null; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
}
