import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// Heading over a strip of cards.
MyCellLayout {
    id: root
    required property Room.MyCategoryProductsTableViewCell cell
    implicitHeight: 250
    clip: true
    MyLabelView {
        id: heading
        objectName: "titleLabel"
        view: root.cell.titleLabel
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 8
        width: parent.width - 32
        height: MyTheme.textHeight(28)
    }
    MyCarouselView {
        objectName: "myCarousel"
        view: root.cell.myCarousel
        anchors.top: heading.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: parent.width
    }
}
