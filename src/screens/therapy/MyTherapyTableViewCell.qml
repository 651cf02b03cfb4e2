import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyTableViewCell cell
    implicitHeight: 200

    MyViewView {
        view: root.cell ? root.cell.container : null
        x: 16; y: 6; width: parent.width - 32; height: parent.height - 14

        MyImageViewView { view: root.cell ? root.cell.productImage : null; x: 14; y: 14; width: 64; height: 64 }
        MyLabelView { view: root.cell ? root.cell.productName : null; x: 90; y: 12; width: parent.width - 104; height: 24 }
        MyLabelView { view: root.cell ? root.cell.productType : null; x: 90; y: 36; width: parent.width - 104; height: 20 }
        MyLabelView { view: root.cell ? root.cell.therapyDuration : null; x: 90; y: 58; width: parent.width - 104; height: 22 }
        MyLabelView { view: root.cell ? root.cell.therapyTiming : null; x: 14; y: 86; width: parent.width - 28; height: 20 }

        Rectangle { x: 14; y: 112; width: parent.width - 28; height: 1; color: "#e5e5ea" }

        MyLabelView { view: root.cell ? root.cell.therapyTimesDailyLabel : null; x: 14; y: 120; width: 110; height: 16 }
        MyLabelView { view: root.cell ? root.cell.therapyTimesDaily : null; x: 14; y: 138; width: 110; height: 24 }
        MyLabelView { view: root.cell ? root.cell.therapyAdherenceDayLabel : null; x: 128; y: 120; width: parent.width - 128 - 112; height: 16 }
        MyLabelView { view: root.cell ? root.cell.therapyAdherenceDays : null; x: 128; y: 138; width: parent.width - 128 - 112; height: 24 }

        MyViewView {
            view: root.cell ? root.cell.adherenceContainer : null
            x: parent.width - 104; y: 118; width: 90; height: 54
            MyLabelView { view: root.cell ? root.cell.therapyAdherencePercentage : null; x: 0; y: 4; width: parent.width; height: 30 }
            MyLabelView { view: root.cell ? root.cell.therapyAdherencePercentageLabel : null; x: 4; y: 34; width: parent.width - 8; height: 16 }
        }
    }
}
