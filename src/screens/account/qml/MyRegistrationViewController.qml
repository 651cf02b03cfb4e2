pragma ComponentBehavior: Bound
import QtQuick
import Curavia.Ui
import Curavia.Screens.Account as Room

// The form scrolls inside the scroll view: title, five labelled fields, the button and the links.
MyScreenLayout {
    id: root
    required property Room.MyRegistrationViewController controller
    MyViewView {
        objectName: "scrollView"
        view: root.controller.scrollView
        anchors.fill: parent

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: form.height + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: form
                x: 28
                anchors.top: parent.top
                anchors.topMargin: 24
                width: flick.width - 56
                spacing: 6

                MyLabelView {
                    objectName: "titleLabel"
                    view: root.controller.titleLabel
                    width: parent.width
                    height: MyTheme.textHeight(44)
                }
                Item { width: 1; height: 8 }
                Repeater {
                    model: ["name", "surname", "email", "pwd", "phone"]
                    delegate: Column {
                        id: entry
                        required property string modelData
                        required property int index
                        readonly property MyLabel label: [root.controller.nameLabel,
                                                          root.controller.surnameLabel,
                                                          root.controller.emailLabel,
                                                          root.controller.pwdLabel,
                                                          root.controller.phoneLabel][index]
                        readonly property MyTextField field: [root.controller.nameTextField,
                                                              root.controller.surnamelTextField,
                                                              root.controller.emailTextField,
                                                              root.controller.pwdTextField,
                                                              root.controller.phoneTextField][index]
                        width: form.width
                        spacing: 4
                        MyLabelView {
                            objectName: entry.modelData + "Label"
                            view: entry.label
                            width: parent.width
                            height: MyTheme.textHeight(22)
                        }
                        MyTextFieldView {
                            objectName: entry.modelData + "TextField"
                            view: entry.field
                            width: parent.width
                            height: MyTheme.textHeight(44)
                        }
                        Item { width: 1; height: 6 }
                    }
                }
                Item { width: 1; height: 10 }
                MyButtonView {
                    objectName: "registrationButton"
                    view: root.controller.registrationButton
                    width: parent.width
                    height: MyTheme.textHeight(50)
                }
                MyButtonView {
                    objectName: "privacyPolicyButton"
                    view: root.controller.privacyPolicyButton
                    width: parent.width
                    height: MyTheme.textHeight(44)
                }
                MyButtonView {
                    objectName: "alreadyHaveAccountButton"
                    view: root.controller.alreadyHaveAccountButton
                    width: parent.width
                    height: MyTheme.textHeight(44)
                }
            }
        }
    }
}
