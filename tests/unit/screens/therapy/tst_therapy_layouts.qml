import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Therapy
import Curavia.Screens.Therapy as Room

Item {
    width: 390
    height: 844

    MyWindowView { id: windowView; anchors.fill: parent; window: Fixture.window }

    TestCase {
        name: "TherapyLayouts"
        when: windowShown

        // The drawn text items showing exactly `text`.
        function textsShowing(item, text) {
            let found = []
            if (item.text === text && item.visible) found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(textsShowing(item.children[i], text))
            return found
        }
        function shows(text) { return textsShowing(windowView, text).length > 0 }

        function cleanup() { Fixture.back() }

        function test_listDrawsFiguresAndFollowsTheOutlets() {
            tryVerify(() => shows("strlocTherapies_Results_TotalTherapies"))
            tryVerify(() => shows("0.0%"))
            Fixture.list.result01_value.text = "42"
            tryVerify(() => shows("42"))
            Fixture.reload()
            tryVerify(() => !shows("42"))
        }

        function test_diaryDrawsIntakeRows() {
            const info = Fixture.openTherapy()
            verify(info !== null)
            tryVerify(() => shows("11:00") && shows("12:00"))
            tryVerify(() => shows("strlocTherapies_Cell_therapyTakenNO"))
        }

        function test_creatorFollowsPlusAndPicker() {
            const creator = Fixture.openCreator() as Room.MyTherapyModifierViewController
            tryVerify(() => shows("11:00"))
            verify(!shows("12:00"))
            mouseClick(textsShowing(windowView, "+")[1])
            tryVerify(() => shows("12:00"))
            verify(!shows("strlocConfirm"))
            creator.startDateBtn.tap()
            tryVerify(() => shows("strlocConfirm"))
        }
    }
}
