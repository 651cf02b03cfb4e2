import QtQuick
import QtCharts
import Curavia.Ui

// A line chart with Qt Charts (the app runs a QApplication for it). Each series is a line, its
// points as rings (a filled mark with a hole); the legend is drawn below the plot.
MyViewView {
    id: root
    readonly property bool hasLegend: !!view && view.legendVisible && view.series.length > 0
    // A screen reader gets the chart's one-line summary, which the screen writes.
    Accessible.role: Accessible.Chart
    Accessible.name: view ? view.accessibilityLabel : ""

    // Qt 6.4's qmllint does not resolve Qt Charts' ValueAxis, which its type description holds
    // only as a foreign type: the chart is left out of the check.
    // qmllint disable
    // The y axis's labelled step: the view's whole step, or 2, 5 or 10 of them where the plot is too
    // short for a label at every one, so that the labels stay whole numbers evenly apart.
    readonly property real yStep: {
        const base = view ? view.yTickInterval : 0
        if (!view || base <= 0) return 0
        const range = view.yMaximum - view.yMinimum
        const room = Math.max(1, chart.plotArea.height)
        for (const times of [1, 2, 5, 10])
            if (room * base * times / range >= 1.5 * yLabel.height) return base * times
        return range
    }
    FontMetrics { id: yLabel; font.pixelSize: MyTheme.size(root.view ? root.view.labelFontSize : 11) }
    ChartView {
        id: chart
        objectName: "chart"
        x: root.view ? root.view.margin : 0
        y: x
        width: root.width - 2 * x
        height: root.height - 2 * x - (root.hasLegend ? legend.height + 4 : 0)
        antialiasing: true
        legend.visible: false
        backgroundColor: root.view ? root.view.backgroundColor : "white"
        backgroundRoundness: 0
        margins { left: 4; right: 4; top: 4; bottom: 4 }
        animationOptions: root.view && root.view.animationDuration > 0 && MyLayouts.animationsEnabled
                          ? ChartView.SeriesAnimations : ChartView.NoAnimation
        animationDuration: root.view ? Math.max(1, root.view.animationDuration) : 1

        ValueAxis {
            id: axisX
            min: root.view ? root.view.xMinimum : 0
            max: root.view ? root.view.xMaximum : 1
            tickCount: root.view ? root.view.xTickCount : 5
            gridVisible: !!root.view && root.view.xGridVisible
            lineVisible: !!root.view && root.view.xAxisLineVisible
            gridLineColor: root.view ? root.view.gridColor : "#d1d1d6"
            color: "#8e8e93"
            labelsColor: root.view ? root.view.labelColor : "black"
            labelsFont: Qt.font({ pixelSize: MyTheme.size(root.view ? root.view.labelFontSize : 11) })
            labelFormat: "%.0f"
            truncateLabels: false
        }
        ValueAxis {
            id: axisY
            min: root.view ? root.view.yMinimum : 0
            max: root.view ? root.view.yMaximum : 1
            tickCount: root.view ? root.view.yTickCount : 5
            tickType: root.yStep > 0 ? ValueAxis.TicksDynamic : ValueAxis.TicksFixed
            tickAnchor: root.view ? root.view.yMinimum : 0
            tickInterval: root.yStep > 0 ? root.yStep : 1
            gridVisible: !!root.view && root.view.yGridVisible
            lineVisible: !!root.view && root.view.yAxisLineVisible
            gridLineColor: root.view ? root.view.gridColor : "#d1d1d6"
            color: "#8e8e93"
            labelsColor: root.view ? root.view.labelColor : "black"
            labelsFont: Qt.font({ pixelSize: MyTheme.size(root.view ? root.view.labelFontSize : 11) })
            labelFormat: "%.0f"
            truncateLabels: false
        }
    }
    // qmllint enable

    function rebuild() {
        chart.removeAllSeries()
        if (!view) return
        for (const series of view.series) {
            const line = chart.createSeries(ChartView.SeriesTypeLine, series.name, axisX, axisY)
            line.color = series.color
            line.width = series.lineWidth
            line.pointLabelsVisible = series.valuesVisible
            for (const p of series.points) line.append(p.x, p.y)
            if (series.pointRadius > 0) {
                const marks = chart.createSeries(ChartView.SeriesTypeScatter, series.name + " ", axisX, axisY)
                marks.color = series.color
                marks.borderColor = series.color
                marks.markerSize = 2 * series.pointRadius
                for (const p of series.points) marks.append(p.x, p.y)
            }
            if (series.holeRadius > 0) {
                const holes = chart.createSeries(ChartView.SeriesTypeScatter, series.name + "  ", axisX, axisY)
                holes.color = series.holeColor
                holes.borderColor = series.holeColor
                holes.markerSize = 2 * series.holeRadius
                for (const p of series.points) holes.append(p.x, p.y)
            }
        }
    }

    // Any change of a series redraws the chart.
    Repeater {
        model: root.view ? root.view.series : []
        // qmllint disable unqualified
        delegate: Item {
            required property var modelData
            Connections {
                target: modelData
                function onPointsChanged() { root.rebuild() }
                function onColorChanged() { root.rebuild() }
                function onNameChanged() { root.rebuild() }
            }
        }
        // qmllint enable unqualified
    }
    Connections {
        target: root.view
        function onSeriesChanged() { root.rebuild() }
    }
    Component.onCompleted: rebuild()

    // On one line and centred while it fits; at large text or on a narrow phone it goes on more lines.
    Flow {
        id: legend
        visible: root.hasLegend
        readonly property real margin: root.view ? root.view.margin : 0
        anchors.bottom: parent.bottom
        anchors.bottomMargin: margin
        width: root.width - 2 * margin
        x: legend.margin + Math.max(0, (width - childrenRect.width) / 2)
        spacing: 14
        Repeater {
            model: root.view ? root.view.series : []
            // qmllint disable unqualified
            delegate: Row {
                required property var modelData
                spacing: 5
                Rectangle {
                    width: 9; height: 9; radius: 4.5
                    anchors.verticalCenter: parent.verticalCenter
                    color: modelData.color
                }
                Text {
                    text: modelData.name
                    font.pixelSize: MyTheme.size(11)
                    color: root.view ? root.view.labelColor : "black"
                }
            }
            // qmllint enable unqualified
        }
    }
}
