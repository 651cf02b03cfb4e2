import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    // The height that shows the whole text without scrolling.
    readonly property real textHeight: edit.implicitHeight + 2 * flick.anchors.margins
    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        interactive: !!root.view && root.view.scrollEnabled
        contentWidth: width
        contentHeight: edit.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        TextEdit {
            id: edit
            objectName: "text"
            width: flick.width
            text: root.view ? root.view.text : ""
            color: root.view ? root.view.textColor : "black"
            font.pixelSize: MyTheme.size(root.view ? root.view.fontSize : MyTheme.body)
            wrapMode: TextEdit.Wrap
            readOnly: !root.view || !root.view.editable
            Accessible.role: readOnly ? Accessible.StaticText : Accessible.EditableText
            Accessible.name: root.view && root.view.accessibilityLabel !== "" ? root.view.accessibilityLabel
                             : readOnly ? text : ""
            selectByMouse: !readOnly
            textFormat: TextEdit.PlainText
            horizontalAlignment: !root.view ? TextEdit.AlignLeft
                                 : root.view.textAlignment === 1 ? TextEdit.AlignHCenter
                                 : root.view.textAlignment === 2 ? TextEdit.AlignRight : TextEdit.AlignLeft
            onTextChanged: {
                if (!root.view || readOnly || text === root.view.text) return
                if (!root.view.userEdit(text)) text = Qt.binding(() => root.view ? root.view.text : "")
            }
            onActiveFocusChanged: {
                if (!root.view) return
                if (activeFocus) root.view.becomeFirstResponder()
                else root.view.resignFirstResponder()
            }
        }
    }
    Connections {
        target: root.view
        function onFirstResponderChanged() {
            if (root.view.firstResponder) edit.forceActiveFocus()
            else edit.focus = false
        }
    }
}
