import QtQuick
import Curavia.Ui

MyViewView {
    id: root
    readonly property bool hasImage: !!view && view.imageName !== ""
    readonly property bool hasTitle: !!view && view.title !== ""
    implicitWidth: view && view.frame.width > 0 ? view.frame.width : content.implicitWidth + 16
    implicitHeight: view && view.frame.height > 0 ? view.frame.height : Math.max(MyTheme.buttonHeight, content.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: !view ? "" : view.accessibilityLabel !== "" ? view.accessibilityLabel : view.title
    Accessible.onPressAction: if (view && view.enabled) view.tap()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.hasImage && root.hasTitle ? 6 : 0
        opacity: !root.view || !root.view.enabled ? 0.35 : (area.pressed ? 0.3 : 1)
        Behavior on opacity { enabled: MyLayouts.animationsEnabled; NumberAnimation { duration: 120 } }

        Image {
            id: image
            visible: root.hasImage
            anchors.verticalCenter: parent.verticalCenter
            source: root.hasImage ? MyLayouts.pictureUrl(root.view.imageName) : ""
            // At its own size, shrunk to fit the button.
            readonly property size own: root.hasImage ? MyLayouts.pictureSize(root.view.imageName) : Qt.size(0, 0)
            readonly property real scale: own.width > 0 && own.height > 0
                                          ? Math.min(1, root.width / own.width, root.height / own.height) : 1
            width: own.width * scale
            height: own.height * scale
            sourceSize.width: Math.ceil(width * 2)
            sourceSize.height: Math.ceil(height * 2)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Text {
            objectName: "title"
            visible: root.hasTitle
            anchors.verticalCenter: parent.verticalCenter
            text: root.view ? root.view.title : ""
            color: root.view ? root.view.titleColor : "black"
            // A title too long for two lines of the button, or with a word wider than the button,
            // shrinks towards its normal size.
            font.pixelSize: root.fittedTitleSize
            font.bold: !!root.view && root.view.bold
            width: Math.min(Math.ceil(titleMetrics.advanceWidth) + 1, root.titleRoom)
            // A title longer than the button (at a large text size) takes a second line.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // The title's one-line width and its widest word at the wanted size, which the wrapped title
    // cannot give without a loop.
    TextMetrics {
        id: titleMetrics
        text: root.view ? root.view.title : ""
        font.pixelSize: root.titleSize
        font.bold: !!root.view && root.view.bold
    }
    readonly property real titleSize: MyTheme.size(view ? view.fontSize : MyTheme.body)
    readonly property real normalTitleSize: Math.min(titleSize, Math.round(view ? view.fontSize : MyTheme.body))
    // A margin of 2 on each side: a sign ("+", "−") still fits a 44-point button at the largest text.
    readonly property real titleRoom: width - (hasImage ? image.width + 6 : 0) - 4
    readonly property var wordWidths: titleMetrics.font.pixelSize > 0
                                      ? titleMetrics.text.split(/\s+/).map(word => wordMetrics.advanceWidth(word)) : []
    // Whether the title's words, broken onto lines as the text breaks them, take two lines at most
    // at `scale` of the wanted size.
    function titleFitsAt(scale: real): bool {
        const space = wordMetrics.advanceWidth(" ") * scale
        let lines = 1
        let line = 0
        for (const width of wordWidths) {
            const w = width * scale
            if (w > titleRoom) return false
            if (line > 0 && line + space + w > titleRoom) {
                ++lines
                line = w
            } else {
                line += (line > 0 ? space : 0) + w
            }
        }
        return lines <= 2
    }
    // The largest size, from the wanted one down to the normal one, at which the title fits.
    readonly property real fittedTitleSize: {
        for (let size = titleSize; size > normalTitleSize; --size)
            if (titleFitsAt(size / titleSize)) return size
        return normalTitleSize
    }
    FontMetrics {
        id: wordMetrics
        font: titleMetrics.font
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !!root.view && root.view.enabled && root.view.userInteractionEnabled
        onClicked: root.view.tap()
    }
}
