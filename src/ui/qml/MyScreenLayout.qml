import QtQuick

// The root of a screen's layout: draws the controller's view. A layout places the controller's
// outlets inside it with the generic components, e.g. MyLabelView { view: controller.titleLabel }.
// With nothing inside it is the generic drawing of a plain screen.
MyViewView {
    id: root
    property var controller: null
    view: controller ? controller.view : null
}
