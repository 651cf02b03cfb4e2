import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyProductTableViewCell cell
    implicitHeight: Math.max(80, texts.height + 20)

    MyImageViewView {
        view: root.cell ? root.cell.productImage : null
        x: 16; width: 60; height: 60
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        id: texts
        x: 88; width: parent.width - 96
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MyLabelView { view: root.cell ? root.cell.productName : null; width: parent.width }
        MyLabelView { view: root.cell ? root.cell.productType : null; width: parent.width }
    }
}
