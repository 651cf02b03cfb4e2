import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// The entry's title with a plus or minus sign; when open, its text below.
MyCellLayout {
    id: root
    required property Room.MyProductInfoInfosTableViewCell cell
    implicitHeight: column.implicitHeight + 24
    Column {
        id: column
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 12
        width: parent.width - 32 - 36
        spacing: 8
        MyLabelView { objectName: "titleLabel"; view: root.cell.titleLabel; width: parent.width }
        MyLabelView {
            objectName: "descLabel"
            view: root.cell.descLabel
            width: parent.width
            visible: !!root.cell && root.cell.descLabel.text !== ""
        }
    }
    MyImageViewView {
        objectName: "plusImage"
        view: root.cell.plusImage
        width: 22; height: 22
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: column.top
        anchors.verticalCenterOffset: MyTheme.textHeight(11)
    }
    MyImageViewView {
        objectName: "minusImage"
        view: root.cell.minusImage
        width: 22; height: 22
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: column.top
        anchors.verticalCenterOffset: MyTheme.textHeight(11)
    }
}
