import QtQuick
import Curavia.Ui

MyScreenLayout {
    id: root
    readonly property var c: root.controller

    // The pathology
    MyViewView {
        view: c ? c.categoryBackGround : null
        x: 0; y: 0; width: parent.width; height: 56
        MyImageViewView { view: c ? c.categoryIcon : null; x: 16; y: 8; width: 40; height: 40 }
        MyLabelView { view: c ? c.categoryName : null; x: 68; y: 8; width: parent.width - 84; height: 40 }
    }

    // The month and its steps
    MyLabelView { view: c ? c.graphPrevMonthLabel : null; x: 16; y: 66; width: (parent.width - 64) / 4; height: 32 }
    MyLabelView { view: c ? c.graphCurrentMonthLabel : null; x: 24 + (parent.width - 64) / 4; y: 62; width: (parent.width - 64) / 2 + 16; height: 40 }
    MyLabelView { view: c ? c.graphNextMonthLabel : null; x: parent.width - 16 - (parent.width - 64) / 4; y: 66; width: (parent.width - 64) / 4; height: 32 }

    MyChartViewView {
        view: c ? c.graphContainer : null
        x: 0; y: 108; width: parent.width; height: 270
    }

    MyTableViewView {
        view: c ? c.tableView : null
        x: 0; y: 382; width: parent.width; height: parent.height - 382
    }
}
