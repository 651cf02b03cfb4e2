import QtQuick
import QtTest
import Curavia.Ui
import Curavia.Tests.Account
import Curavia.Screens.Account as Room

Item {
    width: 390
    height: 844

    MyWindowView { id: windowView; anchors.fill: parent; window: Fixture.window }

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
            Fixture.show("login")
            const screen = Fixture.screen as Room.MyLoginViewController
            tryCompare(findChild(drawn("usernameField"), "input"), "text", "anna@esempio.it")
            screen.usernameField.text = "bea@esempio.it"
            tryCompare(findChild(drawn("usernameField"), "input"), "text", "bea@esempio.it")
            screen.loginButton.title = "Entra"
            tryCompare(findChild(drawn("loginButton"), "title"), "text", "Entra")
            verify(drawn("passwordField") !== null)
            verify(drawn("notHaveAccountButton") !== null)
        }

        function test_registration() {
            Fixture.show("registration")
            const screen = Fixture.screen as Room.MyRegistrationViewController
            compare(findChild(drawn("nameTextField"), "input").text, "Anna")
            screen.nameLabel.text = "Il tuo nome"
            tryCompare(findChild(drawn("nameLabel"), "text"), "text", "Il tuo nome")
            screen.phoneTextField.text = "333"
            tryCompare(findChild(drawn("phoneTextField"), "input"), "text", "333")
            verify(drawn("registrationButton") !== null)
            verify(drawn("privacyPolicyButton") !== null)
        }

        function test_newPassword() {
            Fixture.show("newPassword")
            const screen = Fixture.screen as Room.MyNewPasswordViewController
            // A long message wraps over lines.
            screen.messageLabel.text = "Il codice è arrivato come notifica su questo dispositivo. Inseriscilo qui e scegli la nuova password."
            tryVerify(() => drawn("messageLabel").height > 2 * drawn("codeLabel").height, 2000)
            screen.codeTextField.text = "K7QM-2XD9"
            tryCompare(findChild(drawn("codeTextField"), "input"), "text", "K7QM-2XD9")
            verify(drawn("pwdTextField") !== null)
            verify(drawn("repeatTextField") !== null)
            verify(drawn("confirmButton") !== null)
        }

        function test_deleteAccount() {
            Fixture.show("deleteAccount")
            const screen = Fixture.screen as Room.MyDeleteAccountViewController
            // What goes is told in full: the message wraps over lines above the password.
            screen.messageLabel.text = "Terapie, diari, episodi, preferiti e profilo vengono cancellati dai server dell'associazione, poi il tuo account, poi tutto ciò che è tuo su questo telefono. Non si può annullare."
            tryVerify(() => drawn("messageLabel").height > 3 * drawn("pwdLabel").height, 2000)
            tryVerify(() => drawn("messageLabel").y + drawn("messageLabel").height <= drawn("pwdTextField").y, 2000)
            tryCompare(findChild(drawn("pwdTextField"), "input"), "echoMode", TextInput.Password)
            compare(drawn("deleteButton").Accessible.name, screen.deleteButton.title)
            verify(drawn("deleteButton").Accessible.name.length > 0)
        }

        function test_privacyPolicy() {
            Fixture.show("privacy")
            const screen = Fixture.screen as Room.MyPrivacyPolicyViewController
            verify(drawnText("webSiteButton", "title").startsWith("https://"))
            // The policy fills the space above the link.
            verify(drawn("text").height > 300)
            screen.webSiteButton.title = "https://esempio.it"
            tryCompare(findChild(drawn("webSiteButton"), "title"), "text", "https://esempio.it")
        }

        function test_profile() {
            Fixture.show("profile")
            const screen = Fixture.screen as Room.MyProfileViewController
            tryVerify(() => findChild(windowView, "myLabel") !== null)
            compare(findChild(windowView, "myLabel").view.text, "Anna")
            tryCompare(findChild(findChild(windowView, "myLabel"), "text"), "text", "Anna")
            verify(!findChild(windowView, "adminButton").visible)
            verify(drawnText("deleteAccountButton", "title").length > 0)
            screen.adminButton.hidden = false
            tryVerify(() => findChild(windowView, "adminButton").visible)
        }

        function test_textEntry() {
            Fixture.show("entry")
            const screen = Fixture.screen as Room.MyModifierStringOneLineViewController
            tryCompare(findChild(drawn("inputField"), "input"), "text", "Anna")
            compare(drawnText("labelTitle", "text"), "Nome")
            screen.pageTitle.text = "Cambia il nome"
            tryCompare(findChild(drawn("pageTitle"), "text"), "text", "Cambia il nome")
            verify(drawn("saveButton") !== null)
        }
    }
}
