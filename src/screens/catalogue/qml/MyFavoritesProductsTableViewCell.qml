import QtQuick
import Curavia.Ui
import Curavia.Screens.Catalogue as Room

// Heading over the strip of favourites, or the message that there are none in its place.
MyCellLayout {
    id: root
    required property Room.MyFavoritesProductsTableViewCell cell
    implicitHeight: 250
    clip: true
    MyLabelView {
        id: heading
        objectName: "title"
        view: root.cell.title
        x: 16
        anchors.top: parent.top
        anchors.topMargin: 8
        width: parent.width - 32
        height: MyTheme.textHeight(28)
    }
    MyLabelView {
        objectName: "noElementsMessage"
        view: root.cell.noElementsMessage
        x: 32
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width - 64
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
