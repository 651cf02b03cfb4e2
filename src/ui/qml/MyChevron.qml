import QtQuick
import QtQuick.Shapes

// The chevron of disclosure indicators and back buttons, pointing right or left.
Shape {
    id: root
    property color color: "#c4c4c7"
    property real lineWidth: 2
    property bool pointsLeft: false
    implicitWidth: 8
    implicitHeight: 13
    antialiasing: true

    ShapePath {
        strokeColor: root.color
        strokeWidth: root.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: root.pointsLeft ? root.width - 1 : 1
        startY: 1
        PathLine { x: root.pointsLeft ? 1 : root.width - 1; y: root.height / 2 }
        PathLine { x: root.pointsLeft ? root.width - 1 : 1; y: root.height - 1 }
    }
}
