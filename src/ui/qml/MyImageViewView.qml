import QtQuick
import Curavia.Ui

// A picture only decorates unless it is given an accessibilityLabel: then it is read as a graphic.
MyViewView {
    id: root
    Accessible.role: Accessible.Graphic
    Accessible.name: view ? view.accessibilityLabel : ""
    Accessible.ignored: !view || view.accessibilityLabel === ""
    Image {
        anchors.fill: parent
        source: root.view ? root.view.source : ""
        fillMode: !root.view ? Image.Stretch
                  : root.view.contentMode === MyImageView.ScaleAspectFit ? Image.PreserveAspectFit
                  : root.view.contentMode === MyImageView.ScaleAspectFill ? Image.PreserveAspectCrop
                  : root.view.contentMode === MyImageView.Center ? Image.Pad
                  : Image.Stretch
        // Drawn at twice the size on screen, so that pictures stay sharp on dense displays.
        sourceSize: width > 0 && height > 0 ? Qt.size(Math.ceil(width * 2), Math.ceil(height * 2)) : undefined
        clip: fillMode === Image.PreserveAspectCrop
        smooth: true
        mipmap: true
    }
}
