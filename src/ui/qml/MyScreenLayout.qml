import QtQuick
import Curavia.Ui

// The root of a screen's layout: draws the controller's view. A layout names its controller's class
// (import Curavia.Screens.Account as Room; required property Room.MyLoginViewController controller)
// and places the controller's outlets inside it with the generic components, e.g.
// MyLabelView { view: root.controller.titleLabel }. With nothing inside it is the generic drawing of
// a plain screen.
//
// The layout's `controller` is a property of its own, which this root's bindings cannot see: the
// root draws the `view` that MyObjectView gives with the controller when it makes the layout.
MyViewView {
    id: root
    property MyViewController controller: null
}
