pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Episodes as Room

MyScreenLayout {
    id: root
    required property Room.MyEpisodes_Artrosi_AddEpisode controller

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
            MyLabelView { view: root.controller.startDateLabel; x: 16; y: 8; width: parent.width - 140; height: 24 }
            MyLabelView { view: root.controller.episodeDatelabel; x: 16; y: 34; width: parent.width - 140; height: 28 }
            MyButtonView { view: root.controller.startDateBtnChange; x: parent.width - 108; y: 14; width: 92; height: 44 }
            Rectangle { x: 16; y: 72; width: parent.width - 32; height: 1; color: "#e5e5ea" }

            // The three values
            Repeater {
                model: 3
                delegate: Item {
                    id: value
                    required property int index
                    readonly property MyLabel title: [root.controller.val01_Label, root.controller.val02_Label,
                                                      root.controller.val03_Label][index]
                    readonly property MyLabel details: [root.controller.val01_Details_Label,
                                                        root.controller.val02_Details_Label,
                                                        root.controller.val03_Details_Label][index]
                    readonly property MySlider slider: [root.controller.slider01, root.controller.slider02,
                                                        root.controller.slider03][index]
                    readonly property MyLabel sliderValue: [root.controller.slider01_Label,
                                                            root.controller.slider02_Label,
                                                            root.controller.slider03_Label][index]
                    x: 0; y: 80 + index * 130; width: content.width; height: 124
                    MyLabelView { view: value.title; x: 16; y: 0; width: parent.width - 32; height: 24 }
                    MyLabelView { view: value.details; x: 16; y: 26; width: parent.width - 32; height: 48 }
                    MySliderView { view: value.slider; x: 16; y: 74; width: parent.width - 88; height: 44 }
                    MyLabelView { view: value.sliderValue; x: parent.width - 64; y: 78; width: 48; height: 34 }
                }
            }

            // Anti-inflammatories
            Rectangle { x: 16; y: 470; width: parent.width - 32; height: 1; color: "#e5e5ea" }
            MyLabelView { view: root.controller.val04_Label; x: 16; y: 478; width: parent.width - 100; height: 48 }
            MySwitchView { view: root.controller.switch_01; x: parent.width - 67; y: 480; width: 51; height: 44 }
        }
    }

    MyViewView {
        view: root.controller.btnConfirm
        x: 24; y: parent.height - 68; width: parent.width - 48; height: 52
        MyLabelView { view: root.controller.btnConfirmLabel; anchors.fill: parent }
    }

    // The date picker over a dimmed screen.
    MyViewView {
        view: root.controller.startDatePickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.startDatePickerBack
            x: 12; y: parent.height - 300; width: parent.width - 24; height: 288
            MyButtonView { view: root.controller.startDatePicker_BtnCancel; x: 8; y: 4; width: 120; height: 44 }
            MyButtonView { view: root.controller.startDatePicker_BtnConfirm; x: parent.width - 128; y: 4; width: 120; height: 44 }
            MyDatePickerView { view: root.controller.startDatePicker; x: 0; y: 56; width: parent.width; height: 216 }
        }
    }
}
