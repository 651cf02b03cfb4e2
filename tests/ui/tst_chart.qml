import QtQuick
import QtTest
import Curavia.Ui

Item {
    width: 390
    height: 400

    MyChartView { id: chart; xMaximum: 31; yMaximum: 10 }
    MyChartViewView { id: chartView; width: parent.width; height: 400; view: chart }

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

        // A label at every whole value where the plot has room; where it has not, every second (or
        // fifth) one, still whole and evenly apart, never a skipped or fractional one.
        function test_yLabelsStayWholeNumbersEvenlyApart() {
            chart.yTickInterval = 1
            chartView.height = 400
            tryCompare(chartView, "yStep", 1)
            chartView.height = 110
            tryVerify(() => chartView.yStep > 1)
            verify(chartView.yStep === 2 || chartView.yStep === 5 || chartView.yStep === 10, "step " + chartView.yStep)
            chart.yTickInterval = 0
            compare(chartView.yStep, 0)  // the tick count applies
            chartView.height = 400
        }
    }
}
