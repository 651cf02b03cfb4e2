import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// Name, type, description and package, one under the other; the row is as tall as they are.
MyCellLayout {
    id: root
    required property Room.MyProductInfoDescTableViewCell cell
    implicitHeight: column.implicitHeight + 24
    Column {
        id: column
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 12
        width: parent.width - 32
        spacing: 6
        MyLabelView { objectName: "productName"; view: root.cell.productName; width: parent.width }
        MyLabelView { objectName: "productType"; view: root.cell.productType; width: parent.width }
        MyLabelView { objectName: "productDesc"; view: root.cell.productDesc; width: parent.width }
        MyLabelView { objectName: "productDescPackage"; view: root.cell.productDescPackage; width: parent.width }
    }
}
