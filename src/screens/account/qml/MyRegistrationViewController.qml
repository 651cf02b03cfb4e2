import QtQuick
import Curavia.Ui

// The form scrolls inside the scroll view: title, five labelled fields, the button and the links.
MyScreenLayout {
    id: root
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
                y: 24
                width: flick.width - 56
                spacing: 6

                MyLabelView {
                    objectName: "titleLabel"
                    view: root.controller.titleLabel
                    width: parent.width
                    height: 44
                }
                Item { width: 1; height: 8 }
                Repeater {
                    model: [
                        { label: root.controller.nameLabel, field: root.controller.nameTextField, name: "name" },
                        { label: root.controller.surnameLabel, field: root.controller.surnamelTextField, name: "surname" },
                        { label: root.controller.emailLabel, field: root.controller.emailTextField, name: "email" },
                        { label: root.controller.pwdLabel, field: root.controller.pwdTextField, name: "pwd" },
                        { label: root.controller.phoneLabel, field: root.controller.phoneTextField, name: "phone" }
                    ]
                    delegate: Column {
                        required property var modelData
                        width: form.width
                        spacing: 4
                        MyLabelView {
                            objectName: modelData.name + "Label"
                            view: modelData.label
                            width: parent.width
                            height: 22
                        }
                        MyTextFieldView {
                            objectName: modelData.name + "TextField"
                            view: modelData.field
                            width: parent.width
                            height: 44
                        }
                        Item { width: 1; height: 6 }
                    }
                }
                Item { width: 1; height: 10 }
                MyButtonView {
                    objectName: "registrationButton"
                    view: root.controller.registrationButton
                    width: parent.width
                    height: 50
                }
                MyButtonView {
                    objectName: "privacyPolicyButton"
                    view: root.controller.privacyPolicyButton
                    width: parent.width
                    height: 40
                }
                MyButtonView {
                    objectName: "alreadyHaveAccountButton"
                    view: root.controller.alreadyHaveAccountButton
                    width: parent.width
                    height: 40
                }
            }
        }
    }
}
