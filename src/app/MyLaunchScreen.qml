import QtQuick
import Curavia.Ui

// Shown while the app starts: the association's logo on white.
MyScreenLayout {
    Image {
        anchors.centerIn: parent
        width: parent.width * 0.7
        height: width / 4
        source: MyLayouts.pictureUrl("logo_long.png")
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectFit
    }
}
