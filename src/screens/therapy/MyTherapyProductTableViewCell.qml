import QtQuick
import Curavia.Ui
import Curavia.Screens.Therapy as Room

MyCellLayout {
    id: root
    required property Room.MyTherapyProductTableViewCell cell
    implicitHeight: 80

    MyImageViewView { view: root.cell ? root.cell.productImage : null; x: 16; y: 10; width: 60; height: 60 }
    MyLabelView { view: root.cell ? root.cell.productName : null; x: 88; y: 16; width: parent.width - 96; height: 24 }
    MyLabelView { view: root.cell ? root.cell.productType : null; x: 88; y: 42; width: parent.width - 96; height: 20 }
}
