pragma Singleton
import QtQuick
import Curavia.Ui

// The fixed style of every component: type scale, spacing, corner radii, greys, the card shadow and
// the bars' heights. What depends on data (adherence colours, texts) and the settings a screen's
// rules name stay on the C++ views. Every font goes through size(), so the patient's text size
// (MyTextSize) reaches the whole app at once; heights that hold a line of text grow with it.
QtObject {
    // The patient's text size: 1.0, 1.3 or 1.6.
    readonly property real textScale: MyTextSize.scale

    // A font size at the patient's text size: size(view.fontSize), size(MyTheme.body).
    function size(points: real): real { return Math.round(points * textScale) }
    // A height that holds a line of `points` text: grows by what that text grows.
    function grown(height: real, points: real): real { return Math.ceil(height + points * (textScale - 1)) }
    // A height that holds text (a label's, a button's, a field's set by a layout): grows with it.
    function textHeight(height: real): real { return Math.ceil(height * textScale) }

    // --- type scale, in points at normal size ---
    readonly property real caption: 10
    readonly property real footnote: 13
    readonly property real subhead: 15
    readonly property real body: 17
    readonly property real title: 20

    // --- spacing ---
    readonly property real spacingTight: 2
    readonly property real spacingSmall: 4
    readonly property real spacing: 8
    readonly property real margin: 16

    // --- corner radii ---
    readonly property real radiusField: 6
    readonly property real radiusGroup: 10
    readonly property real radiusHud: 12
    readonly property real radiusAlert: 14

    // --- greys and system colours ---
    readonly property color tint: "#007aff"
    readonly property color destructive: "#ff3b30"
    readonly property color text: "black"
    readonly property color secondaryText: "#6d6d72"
    readonly property color sectionText: "#3c3c43"
    readonly property color sheetHeaderText: "#8a8a8e"
    readonly property color placeholder: "#a3a3a8"
    readonly property color groupedBackground: "#f2f2f7"
    readonly property color plainHeaderBackground: "#f7f7f7"
    readonly property color barBackground: "#f9f9f9"
    readonly property color alertBackground: "#f2f2f2"
    readonly property color pressed: "#dcdcdc"
    readonly property color rowPressed: "#d1d1d6"
    readonly property color fieldBorder: "#d1d1d6"
    readonly property color fieldFocusBorder: "#9ecbff"
    readonly property color clearButton: "#c7c7cc"
    readonly property color separator: "#c6c6c8"
    readonly property color hairline: "#3c3c4349"
    readonly property color barHairline: "#33000000"
    readonly property color hudBackground: "#d9000000"
    readonly property color bannerBackground: "#f8f8f8"

    // --- the card shadow: a wide faint layer and a tight darker one ---
    readonly property real shadowWideOpacity: 0.18
    readonly property real shadowTightOpacity: 0.3

    // --- heights, grown with the text they hold ---
    readonly property real rowHeight: grown(44, body)
    readonly property real buttonHeight: grown(44, body)
    readonly property real navigationBarHeight: grown(44, body)
    readonly property real tabBarHeight: grown(49, caption)
    readonly property real sheetActionHeight: grown(57, title)
    readonly property real fieldHeight: grown(44, body)
}
