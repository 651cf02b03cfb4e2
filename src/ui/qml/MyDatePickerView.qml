import QtQuick
import QtQuick.Controls.Basic
import Curavia.Ui

// Wheels for day, month and year and/or hour and minute. A wheel that comes to rest hands the
// picked fields to the picker, which decides the date.
MyViewView {
    id: root
    implicitWidth: 320
    implicitHeight: 216
    readonly property int firstYear: 1900
    readonly property bool showsDate: !!view && view.mode !== MyDatePicker.ModeTime
    readonly property bool showsTime: !!view && view.mode !== MyDatePicker.ModeDate
    readonly property int interval: view ? Math.max(1, Math.min(30, view.minuteInterval)) : 1

    function pick() {
        if (!view) return
        view.userSetComponents(showsDate ? yearWheel.currentIndex + firstYear : view.year,
                               showsDate ? monthWheel.currentIndex + 1 : view.month,
                               showsDate ? dayWheel.currentIndex + 1 : view.day,
                               showsTime ? hourWheel.currentIndex : view.hour,
                               showsTime ? minuteWheel.currentIndex * interval : view.minute)
    }

    // The band behind the picked row.
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 8; width: parent.width - 16; height: MyTheme.grown(34, 21); radius: 8
        color: "#eeeef0"
    }

    // An inline component is a scope of its own to qmllint of Qt 6.4, which does not see `root`.
    // qmllint disable unqualified
    component Wheel: Tumbler {
        id: wheel
        property var labels: []
        property int align: Text.AlignHCenter
        // Read as a spin box: its name ("Day"), the row it shows, a row up or down per step.
        property string spokenName: ""
        Accessible.role: Accessible.SpinBox
        Accessible.name: spokenName
        Accessible.description: labels[currentIndex] !== undefined ? labels[currentIndex] : ""
        Accessible.onIncreaseAction: { if (currentIndex < count - 1) { currentIndex += 1; root.pick() } }
        Accessible.onDecreaseAction: { if (currentIndex > 0) { currentIndex -= 1; root.pick() } }
        height: root.height
        visibleItemCount: 5
        model: labels.length
        wrap: false
        onMovingChanged: if (!moving) root.pick()
        // A value set from outside (the picker opening on a date) shows at once instead of rolling
        // there row by row; only the patient's own flick moves the wheel.
        onCurrentIndexChanged: if (!moving) positionViewAtIndex(currentIndex, Tumbler.Center)
        // qmllint disable unqualified
        delegate: Component {
            Text {
                required property int index
                width: wheel.width
                height: wheel.height / wheel.visibleItemCount
                text: wheel.labels[index] !== undefined ? wheel.labels[index] : ""
                font.pixelSize: Math.round(21 * root.wheelScale)
                color: "black"
                horizontalAlignment: wheel.align
                verticalAlignment: Text.AlignVCenter
                opacity: 1.0 - Math.min(0.75, Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2) * 0.8)
            }
        }
        // qmllint enable unqualified
        background: Item {}
        // The style's list rolls to a new current row over a second, and a long roll outlasts the
        // placing above; ours takes the row at once (a flick still scrolls and snaps as before).
        contentItem: ListView {
            model: wheel.model
            delegate: wheel.delegate
            clip: true
            snapMode: ListView.SnapToItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: height / 2 - height / wheel.visibleItemCount / 2
            preferredHighlightEnd: height / 2 + height / wheel.visibleItemCount / 2
            highlightMoveDuration: 0
        }
    }
    // qmllint enable unqualified

    FontMetrics {
        id: wheelFont
        font.pixelSize: Math.round(21 * root.wheelScale)
    }
    FontMetrics {
        id: normalWheelFont
        font.pixelSize: 21
    }
    // The wheels grow with the text size as far as they fit the picker's width side by side (a
    // narrow phone at the largest text), never below the normal size.
    readonly property real longestMonth: Math.max(...monthWheel.labels.map(name => normalWheelFont.advanceWidth(name)))
    function rowWidthAt(scale: real): real {
        const date = Math.max(44, 38 * scale) + Math.max(44, longestMonth * scale + 8) + 58 * scale + 8
        const time = 2 * Math.max(44, 40 * scale) + normalWheelFont.advanceWidth(":") * scale + 8
        return (showsDate ? date : 0) + (showsTime ? time : 0) + (showsDate && showsTime ? 10 : 0)
    }
    readonly property real wheelScale: {
        let scale = MyTheme.textScale
        while (scale > 1 && rowWidthAt(scale) > width - 16) scale = Math.max(1, scale - 0.05)
        return scale
    }

    function numbers(from, count, step, pad) {
        const list = []
        for (let i = 0; i < count; ++i) {
            const n = from + i * step
            list.push(pad ? String(n).padStart(2, "0") : String(n))
        }
        return list
    }

    Row {
        anchors.centerIn: parent
        spacing: 4
        Wheel {
            id: dayWheel
            objectName: "dayWheel"
            spokenName: MyLayouts.text("strlocA11yDay")
            visible: root.showsDate
            width: Math.max(44, 38 * root.wheelScale)
            labels: root.numbers(1, root.view ? root.view.daysInMonth : 31, 1, false)
            currentIndex: root.view ? root.view.day - 1 : 0
        }
        Wheel {
            id: monthWheel
            objectName: "monthWheel"
            spokenName: MyLayouts.text("strlocA11yMonth")
            visible: root.showsDate
            // As wide as the longest month's name in the wheel's font, at every text size.
            width: Math.max(44, Math.max(...monthWheel.labels.map(name => wheelFont.advanceWidth(name))) + 8)
            labels: { const l = []; for (let m = 1; m <= 12; ++m) l.push(Qt.locale().standaloneMonthName(m - 1, Locale.LongFormat)); return l }
            currentIndex: root.view ? root.view.month - 1 : 0
        }
        Wheel {
            id: yearWheel
            objectName: "yearWheel"
            spokenName: MyLayouts.text("strlocA11yYear")
            visible: root.showsDate
            width: 58 * root.wheelScale
            labels: root.numbers(root.firstYear, 201, 1, false)
            currentIndex: root.view ? root.view.year - root.firstYear : 0
        }
        Item { visible: root.showsDate && root.showsTime; width: 6; height: 1 }
        Wheel {
            id: hourWheel
            objectName: "hourWheel"
            spokenName: MyLayouts.text("strlocA11yHour")
            visible: root.showsTime
            width: Math.max(44, 40 * root.wheelScale)
            labels: root.numbers(0, 24, 1, true)
            currentIndex: root.view ? root.view.hour : 0
        }
        Text {
            visible: root.showsTime
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font.pixelSize: Math.round(21 * root.wheelScale)
        }
        Wheel {
            id: minuteWheel
            objectName: "minuteWheel"
            spokenName: MyLayouts.text("strlocA11yMinute")
            visible: root.showsTime
            width: Math.max(44, 40 * root.wheelScale)
            labels: root.numbers(0, Math.ceil(60 / root.interval), root.interval, true)
            currentIndex: root.view ? Math.floor(root.view.minute / root.interval) : 0
        }
    }
}
