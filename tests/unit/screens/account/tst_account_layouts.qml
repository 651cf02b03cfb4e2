import QtQuick
import QtTest
import Curavia.Ui

Item {
    width: 390
    height: 844

    MyWindowView { id: windowView; anchors.fill: parent; window: fixture.window }

    TestCase {
        name: "AccountLayouts"
        when: windowShown

        function drawn(outlet) {
            let item = null
            tryVerify(() => { item = findChild(windowView, outlet); return item !== null && item.visible }, 2000, outlet)
            return item
        }
        function drawnText(outlet, part) {
            return findChild(drawn(outlet), part).text
        }

        function test_login() {
            fixture.show("login")
            tryCompare(findChild(drawn("usernameField"), "input"), "text", "anna@esempio.it")
            fixture.screen.usernameField.text = "bea@esempio.it"
            tryCompare(findChild(drawn("usernameField"), "input"), "text", "bea@esempio.it")
            fixture.screen.loginButton.title = "Entra"
            tryCompare(findChild(drawn("loginButton"), "title"), "text", "Entra")
            verify(drawn("passwordField") !== null)
            verify(drawn("notHaveAccountButton") !== null)
        }

        function test_registration() {
            fixture.show("registration")
            compare(findChild(drawn("nameTextField"), "input").text, "Anna")
            fixture.screen.nameLabel.text = "Il tuo nome"
            tryCompare(findChild(drawn("nameLabel"), "text"), "text", "Il tuo nome")
            fixture.screen.phoneTextField.text = "333"
            tryCompare(findChild(drawn("phoneTextField"), "input"), "text", "333")
            verify(drawn("registrationButton") !== null)
            verify(drawn("privacyPolicyButton") !== null)
        }

        function test_newPassword() {
            fixture.show("newPassword")
            // A long message wraps over lines.
            fixture.screen.messageLabel.text = "Il codice è arrivato come notifica su questo dispositivo. Inseriscilo qui e scegli la nuova password."
            tryVerify(() => drawn("messageLabel").height > 2 * drawn("codeLabel").height, 2000)
            fixture.screen.codeTextField.text = "K7QM-2XD9"
            tryCompare(findChild(drawn("codeTextField"), "input"), "text", "K7QM-2XD9")
            verify(drawn("pwdTextField") !== null)
            verify(drawn("repeatTextField") !== null)
            verify(drawn("confirmButton") !== null)
        }

        function test_deleteAccount() {
            fixture.show("deleteAccount")
            // What goes is told in full: the message wraps over lines above the password.
            fixture.screen.messageLabel.text = "Terapie, diari, episodi, preferiti e profilo vengono cancellati dai server dell'associazione, poi il tuo account, poi tutto ciò che è tuo su questo telefono. Non si può annullare."
            tryVerify(() => drawn("messageLabel").height > 3 * drawn("pwdLabel").height, 2000)
            tryVerify(() => drawn("messageLabel").y + drawn("messageLabel").height <= drawn("pwdTextField").y, 2000)
            tryCompare(findChild(drawn("pwdTextField"), "input"), "echoMode", TextInput.Password)
            compare(drawn("deleteButton").Accessible.name, fixture.screen.deleteButton.title)
            verify(drawn("deleteButton").Accessible.name.length > 0)
        }

        function test_privacyPolicy() {
            fixture.show("privacy")
            verify(drawnText("webSiteButton", "title").startsWith("https://"))
            // The policy fills the space above the link.
            verify(drawn("text").height > 300)
            fixture.screen.webSiteButton.title = "https://esempio.it"
            tryCompare(findChild(drawn("webSiteButton"), "title"), "text", "https://esempio.it")
        }

        function test_profile() {
            fixture.show("profile")
            tryVerify(() => findChild(windowView, "myLabel") !== null)
            compare(findChild(windowView, "myLabel").view.text, "Anna")
            tryCompare(findChild(findChild(windowView, "myLabel"), "text"), "text", "Anna")
            verify(!findChild(windowView, "adminButton").visible)
            verify(drawnText("deleteAccountButton", "title").length > 0)
            fixture.screen.adminButton.hidden = false
            tryVerify(() => findChild(windowView, "adminButton").visible)
        }

        function test_textEntry() {
            fixture.show("entry")
            tryCompare(findChild(drawn("inputField"), "input"), "text", "Anna")
            compare(drawnText("labelTitle", "text"), "Nome")
            fixture.screen.pageTitle.text = "Cambia il nome"
            tryCompare(findChild(drawn("pageTitle"), "text"), "text", "Cambia il nome")
            verify(drawn("saveButton") !== null)
        }
    }
}
