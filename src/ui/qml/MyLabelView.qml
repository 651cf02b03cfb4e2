import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    // The text's own width at the wanted size: the drawn text's would follow the size the label's
    // width chooses (below), a loop.
    implicitWidth: view && view.frame.width > 0 ? view.frame.width : naturalWidth
    implicitHeight: view && view.frame.height > 0 ? view.frame.height : text.implicitHeight

    Text {
        id: text
        objectName: "text"
        // Read by the tour's check of texts cut short.
        property bool cutPreview: !!root.view && root.view.cutPreview
        anchors.fill: parent
        text: root.view ? root.view.text : ""
        color: root.view ? root.view.textColor : "black"
        font.bold: !!root.view && root.view.bold
        horizontalAlignment: !root.view ? Text.AlignLeft
                             : root.view.textAlignment === MyLabel.AlignCenter ? Text.AlignHCenter
                             : root.view.textAlignment === MyLabel.AlignRight ? Text.AlignRight
                             : root.view.textAlignment === MyLabel.AlignJustified ? Text.AlignJustify
                             : Text.AlignLeft
        verticalAlignment: !!root.view && root.view.alignsTop ? Text.AlignTop : Text.AlignVCenter
        // Lines break between words; a word alone wider than the line (an address, a long word at a
        // large size) first shrinks (below), and breaks only past the normal size.
        wrapMode: !root.wraps ? Text.NoWrap
                  : root.longestWord * font.pixelSize / root.wanted <= width ? Text.WordWrap : Text.Wrap
        maximumLineCount: root.view && root.view.numberOfLines > 0 ? root.view.numberOfLines : 100000
        elide: Text.ElideRight
        // A label of several lines keeps its size but for a word wider than the line, which shrinks
        // down to the normal size; a single line too long for the label shrinks down to the normal
        // size too. A label the screen asks to fit (adjustsFontSizeToFit) shrinks its text to the
        // width as one line, down to its own minimum.
        font.pixelSize: !root.wordShrinks || root.longestWord <= width ? root.wanted
                        : Math.max(root.normal, Math.floor(root.wanted * width / root.longestWord))
        fontSizeMode: root.wordShrinks ? Text.FixedSize : Text.HorizontalFit
        minimumPixelSize: root.smallest
    }

    readonly property bool wraps: !!view && view.numberOfLines !== 1
    readonly property bool wordShrinks: wraps && !view.adjustsFontSizeToFit
    // The size the patient's text size asks for; the size at normal text; the smallest a line
    // shrinks to, normal but where the screen asks to fit the text (adjustsFontSizeToFit).
    readonly property real wanted: MyTheme.size(view ? view.fontSize : MyTheme.body)
    readonly property real normal: Math.min(wanted, Math.round(view ? view.fontSize : MyTheme.body))
    readonly property real smallest: view && view.adjustsFontSizeToFit
                                     ? Math.max(6, MyTheme.size(view.fontSize * view.minimumScaleFactor)) : normal
    // The widest line and the widest word at the wanted size.
    readonly property real naturalWidth: {
        if (metrics.font.pixelSize <= 0) return 0
        let widest = 0
        for (const line of text.text.split("\n")) widest = Math.max(widest, metrics.advanceWidth(line))
        return Math.ceil(widest) + 1
    }
    readonly property real longestWord: {
        if (!wordShrinks || metrics.font.pixelSize <= 0) return 0
        let widest = 0
        for (const word of text.text.split(/\s+/)) widest = Math.max(widest, metrics.advanceWidth(word))
        return widest
    }
    FontMetrics {
        id: metrics
        font.pixelSize: root.wanted
        font.bold: !!root.view && root.view.bold
    }
}
