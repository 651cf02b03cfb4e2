import QtQuick
import Curavia.Ui

// The root of a screen's layout: draws the controller's view. A layout names its controller's class
// (required property MyLoginViewController controller) and places the controller's outlets inside
// it with the generic components, e.g. MyLabelView { view: root.controller.titleLabel }. With
// nothing inside it is the generic drawing of a plain screen.
MyViewView {
    id: root
    property MyViewController controller: null
    view: root.controller ? root.controller.view : null
}
