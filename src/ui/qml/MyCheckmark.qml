import QtQuick
import QtQuick.Shapes

Shape {
    id: root
    property color color: "#007aff"
    implicitWidth: 15
    implicitHeight: 12
    antialiasing: true
    ShapePath {
        strokeColor: root.color
        strokeWidth: 2.2
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: 1.5; startY: root.height * 0.55
        PathLine { x: root.width * 0.38; y: root.height - 1.5 }
        PathLine { x: root.width - 1.5; y: 1.5 }
    }
}
