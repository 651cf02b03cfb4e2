import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

// A therapy's card: picture, product, interval and timing above; below the line the doses a day,
// the days of adherence and the adherence box. The card grows with its texts; the three figures
// below the line wrap under each other where the card is too narrow for them side by side.
MyCellLayout {
    id: root
    required property Room.MyTherapyTableViewCell cell
    implicitHeight: card.height + 14

    MyViewView {
        id: card
        view: root.cell ? root.cell.container : null
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 6
        width: parent.width - 32
        height: content.height + 26

        Column {
            id: content
            x: 14
            anchors.top: parent.top
            anchors.topMargin: 12
            width: parent.width - 28
            spacing: 8

            Row {
                width: parent.width
                spacing: 12
                MyImageViewView { view: root.cell ? root.cell.productImage : null; width: 64; height: 64 }
                Column {
                    width: parent.width - 76
                    spacing: 2
                    MyLabelView { view: root.cell ? root.cell.productName : null; width: parent.width }
                    MyLabelView { view: root.cell ? root.cell.productType : null; width: parent.width }
                    MyLabelView { view: root.cell ? root.cell.therapyDuration : null; width: parent.width }
                }
            }
            MyLabelView { view: root.cell ? root.cell.therapyTiming : null; width: parent.width }

            Rectangle { width: parent.width; height: 1; color: "#e5e5ea" }

            Flow {
                id: figures
                width: parent.width
                spacing: 8
                // Two figures share what the adherence box leaves, else each takes a line.
                readonly property real boxWidth: 90 * MyTheme.textScale
                readonly property real figureWidth: width - boxWidth - 2 * spacing >= 2 * 110 * MyTheme.textScale
                                                    ? (width - boxWidth - 2 * spacing) / 2 : width
                Column {
                    width: figures.figureWidth
                    spacing: 2
                    MyLabelView { view: root.cell ? root.cell.therapyTimesDailyLabel : null; width: parent.width }
                    MyLabelView { view: root.cell ? root.cell.therapyTimesDaily : null; width: parent.width }
                }
                Column {
                    width: figures.figureWidth
                    spacing: 2
                    MyLabelView { view: root.cell ? root.cell.therapyAdherenceDayLabel : null; width: parent.width }
                    MyLabelView { view: root.cell ? root.cell.therapyAdherenceDays : null; width: parent.width }
                }
                MyViewView {
                    view: root.cell ? root.cell.adherenceContainer : null
                    width: figures.boxWidth
                    height: box.height + 8
                    Column {
                        id: box
                        anchors.top: parent.top
                        anchors.topMargin: 4
                        x: 4
                        width: parent.width - 8
                        MyLabelView { view: root.cell ? root.cell.therapyAdherencePercentage : null; width: parent.width }
                        MyLabelView { view: root.cell ? root.cell.therapyAdherencePercentageLabel : null; width: parent.width }
                    }
                }
            }
        }
    }
}
