import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    implicitWidth: view && view.frame.width > 0 ? view.frame.width : text.implicitWidth
    implicitHeight: view && view.frame.height > 0 ? view.frame.height : text.implicitHeight

    Text {
        id: text
        objectName: "text"
        // Read by the tour's check of texts cut short.
        property bool cutPreview: !!root.view && root.view.cutPreview
        anchors.fill: parent
        text: root.view ? root.view.text : ""
        color: root.view ? root.view.textColor : "black"
        font.pixelSize: MyTheme.size(root.view ? root.view.fontSize : MyTheme.body)
        font.bold: !!root.view && root.view.bold
        horizontalAlignment: !root.view ? Text.AlignLeft
                             : root.view.textAlignment === MyLabel.AlignCenter ? Text.AlignHCenter
                             : root.view.textAlignment === MyLabel.AlignRight ? Text.AlignRight
                             : root.view.textAlignment === MyLabel.AlignJustified ? Text.AlignJustify
                             : Text.AlignLeft
        verticalAlignment: !!root.view && root.view.alignsTop ? Text.AlignTop : Text.AlignVCenter
        // A word longer than the line (an address, a long word at a large size) breaks rather than being cut.
        wrapMode: root.view && root.view.numberOfLines !== 1 ? Text.WrapAtWordBoundaryOrAnywhere : Text.NoWrap
        maximumLineCount: root.view && root.view.numberOfLines > 0 ? root.view.numberOfLines : 100000
        elide: Text.ElideRight
        fontSizeMode: root.view && root.view.adjustsFontSizeToFit ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: root.view ? Math.max(6, MyTheme.size(root.view.fontSize * root.view.minimumScaleFactor)) : 6
    }
}
