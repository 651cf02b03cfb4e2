import QtQuick
import QtTest
import Curavia.Ui

Item {
    width: 390
    height: 400

    MyChartView { id: chart; xMaximum: 31; yMaximum: 10 }
    MyChartViewView { id: chartView; anchors.fill: parent; view: chart }

    TestCase {
        name: "Chart"
        when: windowShown

        function test_seriesAreDrawnAsTheyChange() {
            const drawn = findChild(chartView, "chart")
            compare(drawn.count, 0)
            const series = chart.addSeries("Dolore", "#2b9fd0")
            series.pointRadius = 3
            series.addPoint(3, 4)
            series.addPoint(9, 7)
            tryCompare(drawn, "count", 2)  // the line and its point marks
            compare(drawn.series(0).count, 2)
            compare(drawn.series(0).color, Qt.color("#2b9fd0"))
            series.addPoint(12, 1)
            tryCompare(drawn.series(0), "count", 3)
            chart.removeAllSeries()
            tryCompare(drawn, "count", 0)
        }
    }
}
