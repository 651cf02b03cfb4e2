import QtQuick
import Curavia.Ui

// A text field: typing goes through the field's shouldChange hook (a refused edit puts the kept
// text back), return goes to its shouldReturn hook, focus follows firstResponder.
MyViewView {
    id: root
    implicitWidth: view && view.frame.width > 0 ? view.frame.width : 200
    implicitHeight: view && view.frame.height > 0 ? view.frame.height : MyTheme.fieldHeight
    readonly property bool rounded: !!view && view.borderStyle === MyTextField.BorderRoundedRect
    readonly property bool showsClear: !!view && view.text !== "" && view.enabled
                                       && (view.clearButtonMode === MyTextField.ClearAlways
                                           || (view.clearButtonMode === MyTextField.ClearWhileEditing && input.activeFocus)
                                           || (view.clearButtonMode === MyTextField.ClearUnlessEditing && !input.activeFocus))

    Rectangle {
        anchors.fill: parent
        visible: root.rounded || (!!root.view && root.view.borderStyle !== MyTextField.BorderNone)
        radius: root.rounded ? MyTheme.radiusField : 0
        color: root.view && root.view.backgroundColor.a > 0 ? root.view.backgroundColor : "white"
        border.width: 1
        border.color: input.activeFocus ? MyTheme.fieldFocusBorder : MyTheme.fieldBorder
    }

    TextInput {
        id: input
        objectName: "input"
        Accessible.role: Accessible.EditableText
        Accessible.name: !root.view ? "" : root.view.accessibilityLabel !== "" ? root.view.accessibilityLabel : root.view.placeholder
        anchors.fill: parent
        anchors.leftMargin: root.rounded ? 10 : 4
        anchors.rightMargin: (root.showsClear ? 30 : 0) + (root.rounded ? 10 : 4)
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: !root.view ? TextInput.AlignLeft
                             : root.view.textAlignment === 1 ? TextInput.AlignHCenter
                             : root.view.textAlignment === 2 ? TextInput.AlignRight : TextInput.AlignLeft
        text: root.view ? root.view.text : ""
        color: root.view ? root.view.textColor : "black"
        font.pixelSize: MyTheme.size(root.view ? root.view.fontSize : MyTheme.body)
        echoMode: root.view && root.view.secureTextEntry ? TextInput.Password : TextInput.Normal
        passwordCharacter: "\u2022"
        readOnly: !root.view || !root.view.enabled
        clip: true
        selectByMouse: true
        inputMethodHints: !root.view ? Qt.ImhNone
                          : root.view.keyboardType === MyTextField.KeyboardEmailAddress ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                          : root.view.keyboardType === MyTextField.KeyboardNumberPad ? Qt.ImhDigitsOnly
                          : root.view.keyboardType === MyTextField.KeyboardDecimalPad ? Qt.ImhFormattedNumbersOnly
                          : root.view.keyboardType === MyTextField.KeyboardPhonePad ? Qt.ImhDialableCharactersOnly
                          : root.view.keyboardType === MyTextField.KeyboardURL ? Qt.ImhUrlCharactersOnly
                          : Qt.ImhNone
        onTextEdited: {
            if (!root.view.userEdit(text)) text = Qt.binding(() => root.view ? root.view.text : "")
        }
        onActiveFocusChanged: {
            if (!root.view) return
            if (activeFocus) root.view.becomeFirstResponder()
            else root.view.resignFirstResponder()
        }
        Keys.onReturnPressed: (event) => { root.view.returnKey(); event.accepted = true }
        Keys.onEnterPressed: (event) => { root.view.returnKey(); event.accepted = true }

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: parent.horizontalAlignment
            visible: input.text === "" && !!root.view
            text: root.view ? root.view.placeholder : ""
            color: MyTheme.placeholder
            font.pixelSize: input.font.pixelSize
            // A long hint shrinks before it is cut: a little, or at a large text size down to its
            // normal size.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.min(Math.round(input.font.pixelSize * 0.7), root.view ? root.view.fontSize : MyTheme.body)
            elide: Text.ElideRight
        }
    }

    Connections {
        target: root.view
        function onFirstResponderChanged() {
            if (root.view.firstResponder) input.forceActiveFocus()
            else input.focus = false
        }
    }

    // The clear button: a small mark in a target a finger can hit.
    Item {
        visible: root.showsClear
        width: 44; height: Math.max(44, root.height)
        anchors.right: parent.right
        anchors.rightMargin: (root.rounded ? 10 : 4) - 13
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: MyLayouts.text("strlocA11yClearText")
        Accessible.onPressAction: root.view.userEdit("")
        Rectangle {
            width: 18; height: 18; radius: 9
            anchors.centerIn: parent
            color: MyTheme.clearButton
            Text { anchors.centerIn: parent; text: "\u00d7"; color: "white"; font.pixelSize: 15; font.bold: true }
        }
        TapHandler { onTapped: root.view.userEdit("") }
    }
}
