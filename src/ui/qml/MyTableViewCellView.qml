import QtQuick
import Curavia.Ui

// The standard row: picture, main text and detail text placed by the row's style.
MyCellLayout {
    id: root
    readonly property bool hasImage: !!cell && cell.imageView.imageName !== ""
    readonly property bool subtitle: !!cell && cell.style === MyTableViewCell.StyleSubtitle
    readonly property bool value1: !!cell && cell.style === MyTableViewCell.StyleValue1
    readonly property bool hasDetail: !!cell && cell.detailTextLabel.text !== ""
    implicitHeight: Math.max(MyTheme.rowHeight, texts.implicitHeight + 22)

    MyImageViewView {
        id: image
        view: root.cell ? root.cell.imageView : null
        visible: root.hasImage
        x: 16
        width: 29; height: 29
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        id: texts
        x: root.hasImage ? image.x + image.width + 15 : 16
        width: parent.width - x - 16 - (root.value1 && root.hasDetail ? detail.width + 8 : 0)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MyLabelView {
            width: parent.width
            view: root.cell ? root.cell.textLabel : null
        }
        MyLabelView {
            width: parent.width
            visible: root.subtitle && root.hasDetail
            view: root.subtitle && root.cell ? root.cell.detailTextLabel : null
        }
    }
    MyLabelView {
        id: detail
        visible: !root.subtitle && root.hasDetail
        view: !root.subtitle && root.cell ? root.cell.detailTextLabel : null
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width / 2)
    }
}
