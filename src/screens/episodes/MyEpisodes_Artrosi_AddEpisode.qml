pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Episodes as Room

MyScreenLayout {
    id: root
    // The picker's cancel and confirm, each at most half its width, so that they never overlap.
    readonly property real pickerButtonWidth: Math.min(MyTheme.textHeight(120), (width - 24 - 24) / 2)
    required property Room.MyEpisodes_Artrosi_AddEpisode controller

    // The form scrolls above the confirm button: the date, the three values with their sliders and
    // the anti-inflammatories switch, each as tall as its texts.
    Flickable {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: confirm.top
        anchors.bottomMargin: 12
        contentWidth: width
        contentHeight: content.height + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16
            width: parent.width - 32
            topPadding: 8
            spacing: 8

            // Date
            Item {
                width: parent.width
                height: Math.max(date.height, change.height)
                Column {
                    id: date
                    width: parent.width - change.width - 12
                    spacing: 2
                    MyLabelView { view: root.controller.startDateLabel; width: parent.width }
                    MyLabelView { view: root.controller.episodeDatelabel; width: parent.width }
                }
                MyButtonView {
                    id: change
                    view: root.controller.startDateBtnChange
                    width: MyTheme.textHeight(92); height: MyTheme.textHeight(44)
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }

            // The three values
            Repeater {
                model: 3
                delegate: Column {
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
                    width: content.width
                    spacing: 4
                    bottomPadding: 6
                    MyLabelView { view: value.title; width: parent.width }
                    MyLabelView { view: value.details; width: parent.width }
                    Item {
                        width: parent.width
                        height: Math.max(44, MyTheme.textHeight(34))
                        MySliderView {
                            view: value.slider
                            width: parent.width - sliderValue.width - 8; height: 44
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MyLabelView {
                            id: sliderValue
                            view: value.sliderValue
                            width: MyTheme.textHeight(48); height: parent.height
                            anchors.right: parent.right
                        }
                    }
                }
            }

            // Anti-inflammatories
            Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }
            Item {
                width: parent.width
                height: Math.max(antiInflammatories.implicitHeight, MyTheme.textHeight(48))
                MyLabelView {
                    id: antiInflammatories
                    view: root.controller.val04_Label
                    width: parent.width - 67
                    height: parent.height
                }
                MySwitchView {
                    view: root.controller.switch_01
                    width: 51; height: 44
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    MyViewView {
        id: confirm
        view: root.controller.btnConfirm
        x: 24; width: parent.width - 48; height: MyTheme.textHeight(52)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        MyLabelView { view: root.controller.btnConfirmLabel; anchors.fill: parent }
    }

    // The date picker over a dimmed screen.
    MyViewView {
        view: root.controller.startDatePickerContainer
        anchors.fill: parent
        MouseArea { anchors.fill: parent; Accessible.ignored: true }  // holds the screen below still
        MyViewView {
            view: root.controller.startDatePickerBack
            x: 12; width: parent.width - 24; height: picker.height + cancel.height + 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            MyButtonView {
                id: cancel
                view: root.controller.startDatePicker_BtnCancel
                x: 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyButtonView {
                view: root.controller.startDatePicker_BtnConfirm
                x: parent.width - width - 8; width: root.pickerButtonWidth; height: MyTheme.textHeight(44)
                anchors.top: parent.top
                anchors.topMargin: 4
            }
            MyDatePickerView {
                id: picker
                view: root.controller.startDatePicker
                width: parent.width; height: MyTheme.textHeight(216)
                anchors.top: cancel.bottom
                anchors.topMargin: 8
            }
        }
    }
}
