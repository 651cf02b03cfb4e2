import QtQuick
import Curavia.Ui

MyScreenLayout {
    id: root
    readonly property var c: root.controller

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: 80
        contentWidth: width
        contentHeight: content.height + 16
        clip: true

        Item {
            id: content
            width: parent.width
            height: 600

            // Date
            MyLabelView { view: c ? c.startDateLabel : null; x: 16; y: 8; width: parent.width - 140; height: 24 }
            MyLabelView { view: c ? c.episodeDatelabel : null; x: 16; y: 34; width: parent.width - 140; height: 28 }
            MyButtonView { view: c ? c.startDateBtnChange : null; x: parent.width - 108; y: 18; width: 92; height: 36 }
            Rectangle { x: 16; y: 72; width: parent.width - 32; height: 1; color: "#e5e5ea" }

            // The three values
            Repeater {
                model: c ? [
                    [c.val01_Label, c.val01_Details_Label, c.slider01, c.slider01_Label],
                    [c.val02_Label, c.val02_Details_Label, c.slider02, c.slider02_Label],
                    [c.val03_Label, c.val03_Details_Label, c.slider03, c.slider03_Label]
                ] : []
                delegate: Item {
                    required property var modelData
                    required property int index
                    x: 0; y: 80 + index * 130; width: content.width; height: 124
                    MyLabelView { view: modelData[0]; x: 16; y: 0; width: parent.width - 32; height: 24 }
                    MyLabelView { view: modelData[1]; x: 16; y: 26; width: parent.width - 32; height: 48 }
                    MySliderView { view: modelData[2]; x: 16; y: 80; width: parent.width - 88; height: 31 }
                    MyLabelView { view: modelData[3]; x: parent.width - 64; y: 78; width: 48; height: 34 }
                }
            }

            // Anti-inflammatories
            Rectangle { x: 16; y: 470; width: parent.width - 32; height: 1; color: "#e5e5ea" }
            MyLabelView { view: c ? c.val04_Label : null; x: 16; y: 478; width: parent.width - 100; height: 48 }
            MySwitchView { view: c ? c.switch_01 : null; x: parent.width - 67; y: 486; width: 51; height: 31 }
        }
    }

    MyViewView {
        view: c ? c.btnConfirm : null
        x: 24; y: parent.height - 68; width: parent.width - 48; height: 52
        MyLabelView { view: c ? c.btnConfirmLabel : null; anchors.fill: parent }
    }

    // The date picker over a dimmed screen.
    MyViewView {
        view: c ? c.startDatePickerContainer : null
        anchors.fill: parent
        MouseArea { anchors.fill: parent }
        MyViewView {
            view: c ? c.startDatePickerBack : null
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: c ? c.startDatePicker_BtnCancel : null; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: c ? c.startDatePicker_BtnConfirm : null; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: c ? c.startDatePicker : null; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
}
