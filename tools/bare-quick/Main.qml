import QtQuick

Rectangle {
    color: "white"

    Text {
        anchors.centerIn: parent
        text: "Bare Qt Quick"
        font.pixelSize: 24
    }
}
