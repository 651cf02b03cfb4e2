<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<!-- Texts are found by id (qtTrId). Each room keeps its messages in its own context. -->
<context>
    <name>account</name>
    <message id="strlocAlertErrorTitle">
        <source>strlocAlertErrorTitle</source>
        <translation>Attenzione</translation>
    </message>
    <message id="strlocAlertSuccessTitle">
        <source>strlocAlertSuccessTitle</source>
        <translation>Fatto</translation>
    </message>
    <message id="strlocAlertButtonCancel">
        <source>strlocAlertButtonCancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="strlocErrorConnection">
        <source>strlocErrorConnection</source>
        <translation>Non è stato possibile collegarsi. Controlla la connessione e riprova.</translation>
    </message>
    <message id="strlocSave">
        <source>strlocSave</source>
        <translation>Salva</translation>
    </message>
    <message id="strlocLoginEmailPlaceHolder">
        <source>strlocLoginEmailPlaceHolder</source>
        <translation>Indirizzo e-mail</translation>
    </message>
    <message id="strlocLoginPwdPlaceHolder">
        <source>strlocLoginPwdPlaceHolder</source>
        <translation>Password</translation>
    </message>
    <message id="strlocLoginButton">
        <source>strlocLoginButton</source>
        <translation>Accedi</translation>
    </message>
    <message id="strlocLoginForgotPasswordButton">
        <source>strlocLoginForgotPasswordButton</source>
        <translation>Hai dimenticato la password?</translation>
    </message>
    <message id="strlocLoginNotHaveAccountButton">
        <source>strlocLoginNotHaveAccountButton</source>
        <translation>Non hai un account? Registrati</translation>
    </message>
    <message id="strlocLoginEmailInvalid">
        <source>strlocLoginEmailInvalid</source>
        <translation>Inserisci un indirizzo e-mail valido.</translation>
    </message>
    <message id="strlocLoginPasswordInvalid">
        <source>strlocLoginPasswordInvalid</source>
        <translation>La password deve avere da %1 a %2 caratteri.</translation>
    </message>
    <message id="strlocLoginErrorPasswordWrong">
        <source>strlocLoginErrorPasswordWrong</source>
        <translation>La password non è corretta.</translation>
    </message>
    <message id="strlocLoginErrorAccountNotFound">
        <source>strlocLoginErrorAccountNotFound</source>
        <translation>Non esiste un account con questo indirizzo e-mail.</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertTitle">
        <source>strlocLoginForgotPasswordAlertTitle</source>
        <translation>Recupera la password</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertMessage">
        <source>strlocLoginForgotPasswordAlertMessage</source>
        <translation>Scrivi l'indirizzo e-mail del tuo account: ti invieremo un messaggio per scegliere una nuova password.</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertButtonRecover">
        <source>strlocLoginForgotPasswordAlertButtonRecover</source>
        <translation>Invia</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertSuccessMessage">
        <source>strlocLoginForgotPasswordAlertSuccessMessage</source>
        <translation>Ti abbiamo inviato un messaggio: segui le istruzioni per scegliere una nuova password.</translation>
    </message>
    <message id="strlocRegistrationRegisterTitle">
        <source>strlocRegistrationRegisterTitle</source>
        <translation>Registrati</translation>
    </message>
    <message id="strlocRegistrationNameLabel">
        <source>strlocRegistrationNameLabel</source>
        <translation>Nome</translation>
    </message>
    <message id="strlocRegistrationSurnameLabel">
        <source>strlocRegistrationSurnameLabel</source>
        <translation>Cognome</translation>
    </message>
    <message id="strlocRegistrationEmailLabel">
        <source>strlocRegistrationEmailLabel</source>
        <translation>E-mail</translation>
    </message>
    <message id="strlocRegistrationPwdLabel">
        <source>strlocRegistrationPwdLabel</source>
        <translation>Password</translation>
    </message>
    <message id="strlocRegistrationPhoneLabel">
        <source>strlocRegistrationPhoneLabel</source>
        <translation>Telefono</translation>
    </message>
    <message id="strlocRegistrationNamePlaceHolder">
        <source>strlocRegistrationNamePlaceHolder</source>
        <translation>Il tuo nome</translation>
    </message>
    <message id="strlocRegistrationSurnamePlaceHolder">
        <source>strlocRegistrationSurnamePlaceHolder</source>
        <translation>Il tuo cognome</translation>
    </message>
    <message id="strlocRegistrationEmailPlaceHolder">
        <source>strlocRegistrationEmailPlaceHolder</source>
        <translation>nome@esempio.it</translation>
    </message>
    <message id="strlocRegistrationPwdPlaceHolder">
        <source>strlocRegistrationPwdPlaceHolder</source>
        <translation>Da 6 a 15 caratteri</translation>
    </message>
    <message id="strlocRegistrationPhonePlaceHolder">
        <source>strlocRegistrationPhonePlaceHolder</source>
        <translation>Il tuo numero di telefono</translation>
    </message>
    <message id="strlocRegistrationNameError">
        <source>strlocRegistrationNameError</source>
        <translation>Il nome deve avere almeno 3 caratteri.</translation>
    </message>
    <message id="strlocRegistrationSurnameError">
        <source>strlocRegistrationSurnameError</source>
        <translation>Il cognome deve avere almeno 3 caratteri.</translation>
    </message>
    <message id="strlocRegistrationEmailError">
        <source>strlocRegistrationEmailError</source>
        <translation>Inserisci un indirizzo e-mail valido.</translation>
    </message>
    <message id="strlocRegistrationPhoneError">
        <source>strlocRegistrationPhoneError</source>
        <translation>Il numero di telefono deve avere almeno 3 caratteri.</translation>
    </message>
    <message id="strlocRegistrationError_EmailAlreadyInUse">
        <source>strlocRegistrationError_EmailAlreadyInUse</source>
        <translation>Esiste già un account con questo indirizzo e-mail.</translation>
    </message>
    <message id="strlocRegistrationError_WeakPassword">
        <source>strlocRegistrationError_WeakPassword</source>
        <translation>La password è troppo debole: scegline una più lunga o più varia.</translation>
    </message>
    <message id="strlocRegistrationError_EmailNotValid">
        <source>strlocRegistrationError_EmailNotValid</source>
        <translation>L'indirizzo e-mail non è valido.</translation>
    </message>
    <message id="strlocRegistrationSuccess">
        <source>strlocRegistrationSuccess</source>
        <translation>Registrazione completata. Benvenuto!</translation>
    </message>
    <message id="strlocRegistrationButton">
        <source>strlocRegistrationButton</source>
        <translation>Registrati</translation>
    </message>
    <message id="strlocRegistrationAlreadyHaveAccountButton">
        <source>strlocRegistrationAlreadyHaveAccountButton</source>
        <translation>Hai già un account? Accedi</translation>
    </message>
    <message id="strlocRegistrationPrivacyPolicyButton">
        <source>strlocRegistrationPrivacyPolicyButton</source>
        <translation>Leggi l'informativa sulla privacy</translation>
    </message>
    <message id="strlocProfileNameLabel">
        <source>strlocProfileNameLabel</source>
        <translation>Nome</translation>
    </message>
    <message id="strlocProfileSurnameLabel">
        <source>strlocProfileSurnameLabel</source>
        <translation>Cognome</translation>
    </message>
    <message id="strlocProfilePhoneLabel">
        <source>strlocProfilePhoneLabel</source>
        <translation>Telefono</translation>
    </message>
    <message id="strlocProfileEmailLabel">
        <source>strlocProfileEmailLabel</source>
        <translation>E-mail</translation>
    </message>
    <message id="strlocProfileNamePlaceHolder">
        <source>strlocProfileNamePlaceHolder</source>
        <translation>Inserisci il tuo nome</translation>
    </message>
    <message id="strlocProfileSurnamePlaceHolder">
        <source>strlocProfileSurnamePlaceHolder</source>
        <translation>Inserisci il tuo cognome</translation>
    </message>
    <message id="strlocProfilePhonePlaceHolder">
        <source>strlocProfilePhonePlaceHolder</source>
        <translation>Inserisci il tuo numero di telefono</translation>
    </message>
</context>
</TS>
