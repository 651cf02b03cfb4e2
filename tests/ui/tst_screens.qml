import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Ui

Item {
    width: 390
    height: 844

    MyWindowView { id: windowView; anchors.fill: parent; window: Fixture.window }

    TestCase {
        name: "Screens"
        when: windowShown

        function titleText() { return findChild(windowView, "title").text }

        function test_navigationBarFollowsTheStack() {
            tryCompare(findChild(windowView, "title"), "text", "Home")
            Fixture.pushScreen("Dettaglio")
            tryCompare(findChild(windowView, "title"), "text", "Dettaglio")
            mouseClick(findChild(windowView, "back"))
            compare(Fixture.navigation.topViewController.title, "Home")
            tryCompare(findChild(windowView, "title"), "text", "Home")
            Fixture.navigation.navigationBar.hidden = true
            verify(!findChild(windowView, "bar").visible)
            Fixture.navigation.navigationBar.hidden = false
        }

        function test_alertActionsAnswerThroughTheController() {
            Fixture.presentAlert("Attenzione")
            tryVerify(() => findChild(windowView, "alertTitle") !== null)
            compare(findChild(windowView, "alertTitle").text, "Attenzione")
            mouseClick(findChild(windowView, "action Conferma"))
            compare(Fixture.lastAction, "Conferma")
            tryVerify(() => findChild(windowView, "alertTitle") === null)
        }

        // An action sheet always has its way out: its Cancel, Escape, or a tap outside.
        function test_actionSheetCancelsWithEscapeOrATapOutside() {
            for (const way of ["escape", "outside", "cancel"]) {
                Fixture.presentSheet()
                tryVerify(() => findChild(windowView, "action Elimina") !== null, 2000, way)
                if (way === "escape") {
                    keyClick(Qt.Key_Escape)
                } else if (way === "outside") {
                    mouseClick(windowView, windowView.width / 2, 80)
                } else {
                    const cancel = findChild(windowView, "sheetCancel")
                    verify(cancel !== null && cancel.visible, way)
                    mouseClick(cancel)
                }
                tryVerify(() => findChild(windowView, "action Elimina") === null, 2000, way)
                compare(Fixture.lastAction, "", way)
            }
        }

        // The back button shows the title of the screen below, or "Back" when it does not fit.
        function test_backButtonSaysBackWhenTheTitleIsTooLong() {
            Fixture.pushScreen("Dettaglio")
            tryCompare(findChild(windowView, "backTitle"), "text", "Home")
            Fixture.pushScreen("Nuova terapia per la cistite ricorrente")
            Fixture.pushScreen("Scelta del prodotto")
            tryCompare(findChild(windowView, "backTitle"), "text", Fixture.navigation.shortBackButtonTitle)
            for (let i = 0; i < 3; ++i) Fixture.navigation.goBack()
            compare(Fixture.navigation.topViewController.title, "Home")
        }

        function test_tabTapSelects() {
            mouseClick(findChild(windowView, "tab 1"))
            compare(Fixture.tabs.selectedIndex, 1)
            mouseClick(findChild(windowView, "tab 0"))
            compare(Fixture.tabs.selectedIndex, 0)
        }

        function test_overlayCoversTheScreen() {
            Fixture.showOverlay("Accesso")
            tryVerify(() => {
                const label = findChild(windowView, "label")
                return label !== null && label.text === "Accesso" && label.visible
            })
        }
    }
}
