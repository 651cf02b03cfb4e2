import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    implicitWidth: view && view.frame.width > 0 ? view.frame.width : text.implicitWidth
    implicitHeight: view && view.frame.height > 0 ? view.frame.height : text.implicitHeight

    Text {
        id: text
        objectName: "text"
        anchors.fill: parent
        text: root.view ? root.view.text : ""
        color: root.view ? root.view.textColor : "black"
        font.pixelSize: root.view ? root.view.fontSize : 17
        font.bold: !!root.view && root.view.bold
        horizontalAlignment: !root.view ? Text.AlignLeft
                             : root.view.textAlignment === MyLabel.AlignCenter ? Text.AlignHCenter
                             : root.view.textAlignment === MyLabel.AlignRight ? Text.AlignRight
                             : root.view.textAlignment === MyLabel.AlignJustified ? Text.AlignJustify
                             : Text.AlignLeft
        verticalAlignment: !!root.view && root.view.alignsTop ? Text.AlignTop : Text.AlignVCenter
        wrapMode: root.view && root.view.numberOfLines !== 1 ? Text.WordWrap : Text.NoWrap
        maximumLineCount: root.view && root.view.numberOfLines > 0 ? root.view.numberOfLines : 100000
        elide: Text.ElideRight
        fontSizeMode: root.view && root.view.adjustsFontSizeToFit ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: root.view ? Math.max(6, root.view.fontSize * root.view.minimumScaleFactor) : 6
    }
}
