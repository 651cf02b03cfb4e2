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
    <message id="strlocLoginForgotPasswordAlertButtonHaveCode">
        <source>strlocLoginForgotPasswordAlertButtonHaveCode</source>
        <translation>Ho già un codice</translation>
    </message>
    <message id="strlocLoginErrorFirstSignInNeedsNetwork">
        <source>strlocLoginErrorFirstSignInNeedsNetwork</source>
        <translation>Per accedere serve la connessione a internet la prima volta su questo dispositivo e dopo un'uscita dall'account. Collegati e riprova.</translation>
    </message>
    <message id="strlocPasswordResetNotificationTitle">
        <source>strlocPasswordResetNotificationTitle</source>
        <translation>Codice per la nuova password</translation>
    </message>
    <message id="strlocPasswordResetNotificationBody">
        <source>strlocPasswordResetNotificationBody</source>
        <translation>Il tuo codice è %1. Inseriscilo nell'app entro le %2 per scegliere una nuova password.</translation>
    </message>
    <message id="strlocNewPasswordTitle">
        <source>strlocNewPasswordTitle</source>
        <translation>Nuova password</translation>
    </message>
    <message id="strlocNewPasswordMessageNotification">
        <source>strlocNewPasswordMessageNotification</source>
        <translation>Il codice è arrivato come notifica su questo dispositivo. Inseriscilo qui e scegli la nuova password.</translation>
    </message>
    <message id="strlocNewPasswordMessageMail">
        <source>strlocNewPasswordMessageMail</source>
        <translation>Se esiste un account con questo indirizzo, gli abbiamo inviato una mail con un link. Incolla qui il link, o il codice che contiene, e scegli la nuova password.</translation>
    </message>
    <message id="strlocNewPasswordMessageOperator">
        <source>strlocNewPasswordMessageOperator</source>
        <translation>Questo servizio di prova non invia mail: il codice è sulla console di chi lo gestisce. Chiedilo, inseriscilo qui e scegli la nuova password.</translation>
    </message>
    <message id="strlocNewPasswordMessageCode">
        <source>strlocNewPasswordMessageCode</source>
        <translation>Inserisci il codice ricevuto e scegli la nuova password.</translation>
    </message>
    <message id="strlocNewPasswordCodeLabel">
        <source>strlocNewPasswordCodeLabel</source>
        <translation>Codice</translation>
    </message>
    <message id="strlocNewPasswordCodePlaceHolder">
        <source>strlocNewPasswordCodePlaceHolder</source>
        <translation>Codice o link ricevuto</translation>
    </message>
    <message id="strlocNewPasswordPwdLabel">
        <source>strlocNewPasswordPwdLabel</source>
        <translation>Nuova password</translation>
    </message>
    <message id="strlocNewPasswordPwdPlaceHolder">
        <source>strlocNewPasswordPwdPlaceHolder</source>
        <translation>Da 6 a 15 caratteri</translation>
    </message>
    <message id="strlocNewPasswordRepeatLabel">
        <source>strlocNewPasswordRepeatLabel</source>
        <translation>Ripeti la nuova password</translation>
    </message>
    <message id="strlocNewPasswordButton">
        <source>strlocNewPasswordButton</source>
        <translation>Cambia password</translation>
    </message>
    <message id="strlocNewPasswordCodeMissing">
        <source>strlocNewPasswordCodeMissing</source>
        <translation>Inserisci il codice ricevuto.</translation>
    </message>
    <message id="strlocNewPasswordMismatch">
        <source>strlocNewPasswordMismatch</source>
        <translation>Le due password non coincidono.</translation>
    </message>
    <message id="strlocNewPasswordErrorCodeInvalid">
        <source>strlocNewPasswordErrorCodeInvalid</source>
        <translation>Il codice è sbagliato o è già stato usato. Controllalo o chiedine uno nuovo.</translation>
    </message>
    <message id="strlocNewPasswordErrorCodeExpired">
        <source>strlocNewPasswordErrorCodeExpired</source>
        <translation>Il codice è scaduto: chiedine uno nuovo.</translation>
    </message>
    <message id="strlocNewPasswordErrorTooManyAttempts">
        <source>strlocNewPasswordErrorTooManyAttempts</source>
        <translation>Troppi codici sbagliati. Riprova più tardi.</translation>
    </message>
    <message id="strlocNewPasswordSuccess">
        <source>strlocNewPasswordSuccess</source>
        <translation>La password è cambiata: accedi con quella nuova.</translation>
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
    <message id="strlocPageTitle_Profile">
        <source>strlocPageTitle_Profile</source>
        <translation>Profilo</translation>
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
    <message id="strlocProfileTextSizeLabel">
        <source>strlocProfileTextSizeLabel</source>
        <translation>Dimensione del testo</translation>
    </message>
    <message id="strlocTextSizeNormal">
        <source>strlocTextSizeNormal</source>
        <translation>Normale</translation>
    </message>
    <message id="strlocTextSizeLarge">
        <source>strlocTextSizeLarge</source>
        <translation>Grande</translation>
    </message>
    <message id="strlocTextSizeExtraLarge">
        <source>strlocTextSizeExtraLarge</source>
        <translation>Molto grande</translation>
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
    <message id="strlocLoginErrorTooManyAttempts">
        <source>strlocLoginErrorTooManyAttempts</source>
        <translation>Troppi tentativi di accesso non riusciti. Riprova tra qualche minuto.</translation>
    </message>
    <message id="strlocProfileFieldTooLong">
        <source>strlocProfileFieldTooLong</source>
        <translation>Il testo può avere al massimo %1 caratteri.</translation>
    </message>
    <message id="strlocBack">
        <source>strlocBack</source>
        <translation>Indietro</translation>
    </message>
    <message id="strlocAlertButtonOk">
        <source>strlocAlertButtonOk</source>
        <translation>Ok</translation>
    </message>
    <message id="strlocProfileLogout">
        <source>strlocProfileLogout</source>
        <translation>Esci</translation>
    </message>
    <message id="strlocPrivacyPolicyTitle">
        <source>strlocPrivacyPolicyTitle</source>
        <translation>Privacy</translation>
    </message>
    <message id="strlocBarButtonDone">
        <source>strlocBarButtonDone</source>
        <translation>Fine</translation>
    </message>
    <message id="strlocBarButtonEdit">
        <source>strlocBarButtonEdit</source>
        <translation>Modifica</translation>
    </message>
    <message id="strlocProfileLogout_Confirm">
        <source>strlocProfileLogout_Confirm</source>
        <translation>Vuoi uscire dal tuo account? Per rientrare dovrai accedere di nuovo.</translation>
    </message>
    <message id="strlocProfileNoticesLabel">
        <source>strlocProfileNoticesLabel</source>
        <translation>Avvisi</translation>
    </message>
    <message id="strlocProfileNoticesRow">
        <source>strlocProfileNoticesRow</source>
        <translation>Ultimi avvisi</translation>
    </message>
    <message id="strlocProfileNoticesNone">
        <source>strlocProfileNoticesNone</source>
        <translation>Nessun avviso da quando hai aperto l'app.</translation>
    </message>
</context>
<context>
    <name>catalogue</name>
    <message id="strlocPageTitle_Categories">
        <source>strlocPageTitle_Categories</source>
        <translation>Patologie</translation>
    </message>
    <message id="strlocPageTitle_Products">
        <source>strlocPageTitle_Products</source>
        <translation>Prodotti</translation>
    </message>
    <message id="strlocPageTitle_Favorites">
        <source>strlocPageTitle_Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message id="strlocCategory_Info_Tool_NewTherapy">
        <source>strlocCategory_Info_Tool_NewTherapy</source>
        <translation>Nuova terapia</translation>
    </message>
    <message id="strlocCategory_Info_Tool_Episode">
        <source>strlocCategory_Info_Tool_Episode</source>
        <translation>Diario episodi</translation>
    </message>
    <message id="strlocCategory_Info_Desc_Whats">
        <source>strlocCategory_Info_Desc_Whats</source>
        <translation>Che cos'è</translation>
    </message>
    <message id="strlocCategory_Info_Desc_BtnExpand">
        <source>strlocCategory_Info_Desc_BtnExpand</source>
        <translation>Leggi tutto</translation>
    </message>
    <message id="strlocCategory_Info_Desc_BtnClose">
        <source>strlocCategory_Info_Desc_BtnClose</source>
        <translation>Chiudi</translation>
    </message>
    <message id="strlocCategory_Info_Details_Title">
        <source>strlocCategory_Info_Details_Title</source>
        <translation>Da sapere</translation>
    </message>
    <message id="strlocCategory_Info_Products_Title">
        <source>strlocCategory_Info_Products_Title</source>
        <translation>Prodotti utili</translation>
    </message>
    <message id="strlocProduct_Info_BtnActivateTherapy">
        <source>strlocProduct_Info_BtnActivateTherapy</source>
        <translation>Attiva terapia</translation>
    </message>
    <message id="strlocFavoritesCategories">
        <source>strlocFavoritesCategories</source>
        <translation>Patologie preferite</translation>
    </message>
    <message id="strlocFavoritesCategories_NoElementsMessage">
        <source>strlocFavoritesCategories_NoElementsMessage</source>
        <translation>Nessuna patologia tra i preferiti. Tocca la stella di una patologia per aggiungerla qui.</translation>
    </message>
    <message id="strlocFavoritesProducts">
        <source>strlocFavoritesProducts</source>
        <translation>Prodotti preferiti</translation>
    </message>
    <message id="strlocFavoritesProducts_NoElementsMessage">
        <source>strlocFavoritesProducts_NoElementsMessage</source>
        <translation>Nessun prodotto tra i preferiti. Tocca la stella di un prodotto per aggiungerlo qui.</translation>
    </message>
    <message id="strlocCategory_Info_Card_ReadMore">
        <source>strlocCategory_Info_Card_ReadMore</source>
        <translation>LEGGI &gt; </translation>
    </message>
</context>
<context>
    <name>therapy</name>
    <message id="strlocPageTitle_Therapies">
        <source>strlocPageTitle_Therapies</source>
        <translation>Terapie</translation>
    </message>
    <message id="strlocSyncSignInAgain">
        <source>strlocSyncSignInAgain</source>
        <translation>Accedi di nuovo per mantenere sincronizzate le tue modifiche</translation>
    </message>
    <message id="strlocSyncOffline">
        <source>strlocSyncOffline</source>
        <translation>Offline: le modifiche restano su questo dispositivo</translation>
    </message>
    <message id="strlocSyncWaiting">
        <source>strlocSyncWaiting</source>
        <translation>Modifiche da inviare: %1</translation>
    </message>
    <message id="strlocTherapyDeletedElsewhere">
        <source>strlocTherapyDeletedElsewhere</source>
        <translation>Questa terapia è stata eliminata su un altro dispositivo.</translation>
    </message>
    <message id="strlocTherapyDeletedElsewhereClose">
        <source>strlocTherapyDeletedElsewhereClose</source>
        <translation>OK</translation>
    </message>
    <message id="strlocPageTitle_Therapy">
        <source>strlocPageTitle_Therapy</source>
        <translation>Terapia</translation>
    </message>
    <message id="strlocPageTitle_TherapyCreator">
        <source>strlocPageTitle_TherapyCreator</source>
        <translation>Nuova terapia</translation>
    </message>
    <message id="strlocPageTitle_TherapyModifier">
        <source>strlocPageTitle_TherapyModifier</source>
        <translation>Modifica terapia</translation>
    </message>
    <message id="strlocPageTitle_Products_Chooser">
        <source>strlocPageTitle_Products_Chooser</source>
        <translation>Scegli il prodotto</translation>
    </message>
    <message id="strlocTherapies_NoTherapiesMessage">
        <source>strlocTherapies_NoTherapiesMessage</source>
        <translation>Non hai ancora terapie attive.
Creane una con il pulsante qui sotto.</translation>
    </message>
    <message id="strlocTherapies_BtnCreateTherapy">
        <source>strlocTherapies_BtnCreateTherapy</source>
        <translation>Crea una nuova terapia</translation>
    </message>
    <message id="strlocTherapies_Results_TotalTherapies">
        <source>strlocTherapies_Results_TotalTherapies</source>
        <translation>Terapie attive</translation>
    </message>
    <message id="strlocTherapies_Results_TotalAdherence">
        <source>strlocTherapies_Results_TotalAdherence</source>
        <translation>Aderenza totale</translation>
    </message>
    <message id="strlocTherapies_Results_TotalNotTaken">
        <source>strlocTherapies_Results_TotalNotTaken</source>
        <translation>Assunzioni mancate</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyDayValue">
        <source>strlocTherapies_Cell_therapyDayValue</source>
        <translation>Giorno %1 di %2</translation>
    </message>
    <message id="strlocTherapies_Cell_interval">
        <source>strlocTherapies_Cell_interval</source>
        <translation>%1 - %2</translation>
    </message>
    <message id="strlocTherapies_Cell_intervalEnded">
        <source>strlocTherapies_Cell_intervalEnded</source>
        <translation>Conclusa il %1</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyDayValueEnded">
        <source>strlocTherapies_Cell_therapyDayValueEnded</source>
        <translation>Terapia di %1 giorni conclusa</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTimesDailyLabel">
        <source>strlocTherapies_Cell_therapyTimesDailyLabel</source>
        <translation>Volte al giorno</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherenceDayLabel">
        <source>strlocTherapies_Cell_therapyAdherenceDayLabel</source>
        <translation>Assunzioni fatte</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherenceDaysValue">
        <source>strlocTherapies_Cell_therapyAdherenceDaysValue</source>
        <translation>%1 su %2</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherencePercentageLabel">
        <source>strlocTherapies_Cell_therapyAdherencePercentageLabel</source>
        <translation>aderenza</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTakenOK">
        <source>strlocTherapies_Cell_therapyTakenOK</source>
        <translation>Presa</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTakenNO">
        <source>strlocTherapies_Cell_therapyTakenNO</source>
        <translation>Non presa</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyLaterToday">
        <source>strlocTherapies_Cell_therapyLaterToday</source>
        <translation>Più tardi oggi</translation>
    </message>
    <message id="strlocTherapies_Modifier_MarksDroppedTitle">
        <source>strlocTherapies_Modifier_MarksDroppedTitle</source>
        <translation>Alcune assunzioni segnate andranno perse</translation>
    </message>
    <message id="strlocTherapies_Modifier_MarksDroppedMessage">
        <source>strlocTherapies_Modifier_MarksDroppedMessage</source>
        <translation>Con questa modifica %1 assunzioni segnate come prese non fanno più parte della terapia e vengono cancellate. Vuoi continuare?</translation>
    </message>
    <message id="strlocModify">
        <source>strlocModify</source>
        <translation>Modifica</translation>
    </message>
    <message id="strlocTherapies_Menu_Title">
        <source>strlocTherapies_Menu_Title</source>
        <translation>Cosa vuoi fare con questa terapia?</translation>
    </message>
    <message id="strlocTherapies_Menu_Delete">
        <source>strlocTherapies_Menu_Delete</source>
        <translation>Elimina la terapia</translation>
    </message>
    <message id="strlocTherapies_Menu_Change">
        <source>strlocTherapies_Menu_Change</source>
        <translation>Modifica la terapia</translation>
    </message>
    <message id="strlocTherapies_Menu_Delete_Confirm">
        <source>strlocTherapies_Menu_Delete_Confirm</source>
        <translation>Vuoi davvero eliminare questa terapia?</translation>
    </message>
    <message id="strlocConfirm">
        <source>strlocConfirm</source>
        <translation>Conferma</translation>
    </message>
    <message id="strlocChange">
        <source>strlocChange</source>
        <translation>Cambia</translation>
    </message>
    <message id="strlocTherapies_Modifier_BtnConfirm">
        <source>strlocTherapies_Modifier_BtnConfirm</source>
        <translation>Salva la terapia</translation>
    </message>
    <message id="strlocTherapies_Modifier_NoProduct">
        <source>strlocTherapies_Modifier_NoProduct</source>
        <translation>Nessun prodotto disponibile da scegliere per la terapia.</translation>
    </message>
    <message id="strlocTherapies_StartDateLabel">
        <source>strlocTherapies_StartDateLabel</source>
        <translation>Data di inizio</translation>
    </message>
    <message id="strlocTherapies_DayTherapyLabel">
        <source>strlocTherapies_DayTherapyLabel</source>
        <translation>Giorni di terapia</translation>
    </message>
    <message id="strlocTherapies_TimesDailyLabel">
        <source>strlocTherapies_TimesDailyLabel</source>
        <translation>Volte al giorno</translation>
    </message>
    <message id="strlocTherapies_ReminderLabel">
        <source>strlocTherapies_ReminderLabel</source>
        <translation>Promemoria giornalieri</translation>
    </message>
    <message id="strlocTherapies_ReminderTitle">
        <source>strlocTherapies_ReminderTitle</source>
        <translation>Orari delle assunzioni</translation>
    </message>
    <message id="strlocTherapies_ReminderTitleDetails">
        <source>strlocTherapies_ReminderTitleDetails</source>
        <translation>Assunzione %1</translation>
    </message>
    <message id="strlocTherapies_ReminderMessage">
        <source>strlocTherapies_ReminderMessage</source>
        <translation>È ora di prendere %1</translation>
    </message>
    <message id="strlocProfileAdminButton">
        <source>strlocProfileAdminButton</source>
        <translation>Esporta i dati (amministratore)</translation>
    </message>
    <message id="strlocProfileDeleteAccountButton">
        <source>strlocProfileDeleteAccountButton</source>
        <translation>Elimina il mio account</translation>
    </message>
    <message id="strlocDeleteAccountTitle">
        <source>strlocDeleteAccountTitle</source>
        <translation>Elimina il mio account</translation>
    </message>
    <message id="strlocDeleteAccountMessage">
        <source>strlocDeleteAccountMessage</source>
        <translation>Terapie, diari, episodi, preferiti e profilo vengono cancellati dai server dell'associazione, poi il tuo account, poi tutto ciò che è tuo su questo telefono, compresi promemoria e accesso salvato. Non si può annullare. Per confermare, scrivi la tua password.</translation>
    </message>
    <message id="strlocDeleteAccountPwdLabel">
        <source>strlocDeleteAccountPwdLabel</source>
        <translation>Password</translation>
    </message>
    <message id="strlocDeleteAccountButton">
        <source>strlocDeleteAccountButton</source>
        <translation>Elimina per sempre</translation>
    </message>
    <message id="strlocDeleteAccountPwdMissing">
        <source>strlocDeleteAccountPwdMissing</source>
        <translation>Scrivi la tua password per confermare.</translation>
    </message>
    <message id="strlocDeleteAccountErrorTryAgain">
        <source>strlocDeleteAccountErrorTryAgain</source>
        <translation>Non è stato possibile eliminare l'account: il servizio non è raggiungibile. Da questo telefono non è stato cancellato nulla. Riprova quando sei connesso.</translation>
    </message>
    <message id="strlocDeleteAccountDeviceDataKept">
        <source>strlocDeleteAccountDeviceDataKept</source>
        <translation>Il tuo account è stato eliminato, ma non è stato possibile cancellare i tuoi dati da questo telefono. Per cancellarli, elimina i dati dell'app dalle impostazioni del telefono.</translation>
    </message>
    <message id="strlocDeleteAccountDone">
        <source>strlocDeleteAccountDone</source>
        <translation>Il tuo account e i tuoi dati sono stati eliminati.</translation>
    </message>
    <message id="strlocDeleteAccountFinishedAtSignIn">
        <source>strlocDeleteAccountFinishedAtSignIn</source>
        <translation>L'eliminazione di questo account che avevi confermato è stata completata ora. Il tuo account e i tuoi dati sono stati eliminati.</translation>
    </message>
    <message id="strlocExportTitle">
        <source>strlocExportTitle</source>
        <translation>Esportazione</translation>
    </message>
    <message id="strlocExportProfilesButton">
        <source>strlocExportProfilesButton</source>
        <translation>Esporta i profili</translation>
    </message>
    <message id="strlocExportTherapiesButton">
        <source>strlocExportTherapiesButton</source>
        <translation>Esporta le terapie</translation>
    </message>
    <message id="strlocExportEpisodesButton">
        <source>strlocExportEpisodesButton</source>
        <translation>Esporta gli episodi</translation>
    </message>
    <message id="strlocExportFavoritesButton">
        <source>strlocExportFavoritesButton</source>
        <translation>Esporta i preferiti</translation>
    </message>
    <message id="strlocExportReadFailed">
        <source>strlocExportReadFailed</source>
        <translation>I dati degli utenti non sono stati letti (%1): nessun file può essere inviato.</translation>
    </message>
    <message id="strlocExportWriteFailed">
        <source>strlocExportWriteFailed</source>
        <translation>Il file non è stato scritto. Controlla lo spazio libero e riprova.</translation>
    </message>
    <message id="strlocExportReadStale">
        <source>strlocExportReadStale</source>
        <translation>I dati degli utenti non sono stati aggiornati dal cloud (%1): i file conterranno i dati di questo dispositivo, che potrebbero non essere i più recenti.</translation>
    </message>
    <message id="strlocExportRetryButton">
        <source>strlocExportRetryButton</source>
        <translation>Riprova a leggere i dati</translation>
    </message>
    <message id="strlocExportKept">
        <source>strlocExportKept</source>
        <translation>Nessun programma di posta ha preso il messaggio: il file è stato salvato in %1</translation>
    </message>
    <message id="strlocExportMailFailed">
        <source>strlocExportMailFailed</source>
        <translation>Il messaggio non è stato preparato: %1</translation>
    </message>
    <message id="strlocTherapies_Modifier_MinimumError">
        <source>strlocTherapies_Modifier_MinimumError</source>
        <translation>Una terapia dura almeno un giorno, con almeno un'assunzione al giorno.</translation>
    </message>
    <message id="strlocTherapies_ReminderNotificationTitle">
        <source>strlocTherapies_ReminderNotificationTitle</source>
        <translation>Promemoria terapia</translation>
    </message>
    <message id="strlocTherapies_ReminderNotificationBody">
        <source>strlocTherapies_ReminderNotificationBody</source>
        <translation>Alle %2: è ora di prendere %1</translation>
    </message>
    <message id="strlocReminderActionTaken">
        <source>strlocReminderActionTaken</source>
        <translation>Presa</translation>
    </message>
    <message id="strlocReminderActionSnooze">
        <source>strlocReminderActionSnooze</source>
        <translation>Rimanda 10 min</translation>
    </message>
    <message id="strlocReminderSummaryTitle">
        <source>strlocReminderSummaryTitle</source>
        <translation>Assunzioni di ieri</translation>
    </message>
    <message id="strlocReminderSummaryBody">
        <source>strlocReminderSummaryBody</source>
        <translation>Assunzioni di ieri non segnate come prese: %1. Tocca per vedere le terapie.</translation>
    </message>
    <message id="strlocRemindersMissedBody">
        <source>strlocRemindersMissedBody</source>
        <translation>Promemoria arrivati mentre l'app era chiusa: %1. Tocca per vedere le terapie.</translation>
    </message>
    <message id="strlocProfile_ReminderNudge">
        <source>strlocProfile_ReminderNudge</source>
        <translation>Ricordamelo di nuovo finché non rispondo</translation>
    </message>
</context>
<context>
    <name>episodes</name>
    <message id="strlocPageTitle_Episodes">
        <source>strlocPageTitle_Episodes</source>
        <translation>Diario episodi</translation>
    </message>
    <message id="strlocEpisodes_History">
        <source>strlocEpisodes_History</source>
        <translation>Storico</translation>
    </message>
    <message id="strlocEpisodes_MenuTitle">
        <source>strlocEpisodes_MenuTitle</source>
        <translation>Cosa vuoi fare con questo episodio?</translation>
    </message>
    <message id="strlocEpisodes_Menu_Change">
        <source>strlocEpisodes_Menu_Change</source>
        <translation>Modifica</translation>
    </message>
    <message id="strlocEpisodes_Menu_Delete">
        <source>strlocEpisodes_Menu_Delete</source>
        <translation>Elimina</translation>
    </message>
    <message id="strlocEpisodes_Yes">
        <source>strlocEpisodes_Yes</source>
        <translation>SI</translation>
    </message>
    <message id="strlocEpisodes_No">
        <source>strlocEpisodes_No</source>
        <translation>NO</translation>
    </message>
    <message id="strlocEpisodesArtrosi_RigidityMorning">
        <source>strlocEpisodesArtrosi_RigidityMorning</source>
        <translation>Rigidità mattino</translation>
    </message>
    <message id="strlocEpisodesArtrosi_PainMorning">
        <source>strlocEpisodesArtrosi_PainMorning</source>
        <translation>Dolore mattino</translation>
    </message>
    <message id="strlocEpisodesArtrosi_PainDay">
        <source>strlocEpisodesArtrosi_PainDay</source>
        <translation>Dolore giorno</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Antiinflammatory">
        <source>strlocEpisodesArtrosi_Antiinflammatory</source>
        <translation>Antinfiammatori</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_EpisodeDate">
        <source>strlocEpisodesArtrosi_Creator_EpisodeDate</source>
        <translation>Data dell'episodio</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainMorning">
        <source>strlocEpisodesArtrosi_Creator_PainMorning</source>
        <translation>Dolore al mattino</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainMorning_Details">
        <source>strlocEpisodesArtrosi_Creator_PainMorning_Details</source>
        <translation>Quanto era forte il dolore al risveglio, da 0 (nessun dolore) a 10 (il dolore più forte).</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_RigidityMorning">
        <source>strlocEpisodesArtrosi_Creator_RigidityMorning</source>
        <translation>Rigidità al mattino</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_RigidityMorning_Details">
        <source>strlocEpisodesArtrosi_Creator_RigidityMorning_Details</source>
        <translation>Quanto erano rigide le articolazioni al risveglio, da 0 (per niente) a 10 (del tutto bloccate).</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainDay">
        <source>strlocEpisodesArtrosi_Creator_PainDay</source>
        <translation>Dolore durante il giorno</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainDay_Details">
        <source>strlocEpisodesArtrosi_Creator_PainDay_Details</source>
        <translation>Quanto è stato forte il dolore nel resto della giornata, da 0 a 10.</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_Antiinflammatory">
        <source>strlocEpisodesArtrosi_Creator_Antiinflammatory</source>
        <translation>Hai preso antinfiammatori?</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_BtnConfirm">
        <source>strlocEpisodesArtrosi_Creator_BtnConfirm</source>
        <translation>Salva episodio</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_BtnConfirmChange">
        <source>strlocEpisodesArtrosi_Creator_BtnConfirmChange</source>
        <translation>Salva modifiche</translation>
    </message>
    <message id="strlocEpisodes_Antiinflammatory">
        <source>strlocEpisodes_Antiinflammatory</source>
        <translation>Antinfiammatori</translation>
    </message>
    <message id="strlocEpisodes_Creator_Antiinflammatory">
        <source>strlocEpisodes_Creator_Antiinflammatory</source>
        <translation>Hai preso antinfiammatori?</translation>
    </message>
    <message id="strlocEpisodes_Creator_EpisodeDate">
        <source>strlocEpisodes_Creator_EpisodeDate</source>
        <translation>Data dell'episodio</translation>
    </message>
    <message id="strlocEpisodes_UnitHours">
        <source>strlocEpisodes_UnitHours</source>
        <translation>h</translation>
    </message>
    <message id="strlocEpisodes_UnitKilograms">
        <source>strlocEpisodes_UnitKilograms</source>
        <translation>kg</translation>
    </message>
    <message id="strlocEpisodes_PrevMonth">
        <source>strlocEpisodes_PrevMonth</source>
        <translation>Mese precedente: %1</translation>
    </message>
    <message id="strlocEpisodes_NextMonth">
        <source>strlocEpisodes_NextMonth</source>
        <translation>Mese successivo: %1</translation>
    </message>
    <message id="strlocA11yLess">
        <source>strlocA11yLess</source>
        <translation>Meno: %1</translation>
    </message>
    <message id="strlocA11yMore">
        <source>strlocA11yMore</source>
        <translation>Più: %1</translation>
    </message>
    <message id="strlocA11yChange">
        <source>strlocA11yChange</source>
        <translation>Cambia: %1</translation>
    </message>
    <message id="strlocEpisodes_NotSet">
        <source>strlocEpisodes_NotSet</source>
        <translation>Non indicata</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Pain">
        <source>strlocEpisodesEmicrania_Pain</source>
        <translation>Dolore</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Pain">
        <source>strlocEpisodesEmicrania_Creator_Pain</source>
        <translation>Quanto era forte il dolore?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Pain_Details">
        <source>strlocEpisodesEmicrania_Creator_Pain_Details</source>
        <translation>Da 0 (nessun dolore) a 10 (il dolore più forte).</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Duration">
        <source>strlocEpisodesEmicrania_Duration</source>
        <translation>Durata</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Duration">
        <source>strlocEpisodesEmicrania_Creator_Duration</source>
        <translation>Quanto è durato?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Duration_Details">
        <source>strlocEpisodesEmicrania_Creator_Duration_Details</source>
        <translation>In ore, fino a 72.</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Disability">
        <source>strlocEpisodesEmicrania_Disability</source>
        <translation>Limitazione</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Disability">
        <source>strlocEpisodesEmicrania_Creator_Disability</source>
        <translation>Quanto ti ha limitato?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Disability_Details">
        <source>strlocEpisodesEmicrania_Creator_Disability_Details</source>
        <translation>Da 0 (attività di sempre) a 10 (non sei riuscito a fare nulla).</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site">
        <source>strlocEpisodesEmicrania_Site</source>
        <translation>Sede</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Site">
        <source>strlocEpisodesEmicrania_Creator_Site</source>
        <translation>Dove sentivi il dolore?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_OneSide">
        <source>strlocEpisodesEmicrania_Site_OneSide</source>
        <translation>Un lato</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_BothSides">
        <source>strlocEpisodesEmicrania_Site_BothSides</source>
        <translation>Entrambi i lati</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_Forehead">
        <source>strlocEpisodesEmicrania_Site_Forehead</source>
        <translation>Fronte</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_BackOfHead">
        <source>strlocEpisodesEmicrania_Site_BackOfHead</source>
        <translation>Nuca</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura">
        <source>strlocEpisodesEmicrania_Aura</source>
        <translation>Aura</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Aura">
        <source>strlocEpisodesEmicrania_Creator_Aura</source>
        <translation>Hai avuto un'aura?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Aura_Details">
        <source>strlocEpisodesEmicrania_Creator_Aura_Details</source>
        <translation>Disturbi che precedono il dolore: della vista, della sensibilità o della parola.</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_None">
        <source>strlocEpisodesEmicrania_Aura_None</source>
        <translation>Nessuna</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Visual">
        <source>strlocEpisodesEmicrania_Aura_Visual</source>
        <translation>Della vista</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Sensory">
        <source>strlocEpisodesEmicrania_Aura_Sensory</source>
        <translation>Formicolii</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Speech">
        <source>strlocEpisodesEmicrania_Aura_Speech</source>
        <translation>Della parola</translation>
    </message>
    <message id="strlocEpisodesCistite_Burning">
        <source>strlocEpisodesCistite_Burning</source>
        <translation>Bruciore</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Burning">
        <source>strlocEpisodesCistite_Creator_Burning</source>
        <translation>Quanto era forte il bruciore?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Burning_Details">
        <source>strlocEpisodesCistite_Creator_Burning_Details</source>
        <translation>Da 0 (nessun bruciore) a 10 (il più forte).</translation>
    </message>
    <message id="strlocEpisodesCistite_Urgency">
        <source>strlocEpisodesCistite_Urgency</source>
        <translation>Urgenza</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Urgency">
        <source>strlocEpisodesCistite_Creator_Urgency</source>
        <translation>Quanto era forte lo stimolo a urinare?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Urgency_Details">
        <source>strlocEpisodesCistite_Creator_Urgency_Details</source>
        <translation>Da 0 (come sempre) a 10 (continuo e impellente).</translation>
    </message>
    <message id="strlocEpisodesCistite_Emptying">
        <source>strlocEpisodesCistite_Emptying</source>
        <translation>Svuotamento</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Emptying">
        <source>strlocEpisodesCistite_Creator_Emptying</source>
        <translation>Ti sembrava di non svuotare la vescica?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Emptying_Details">
        <source>strlocEpisodesCistite_Creator_Emptying_Details</source>
        <translation>Da 0 (per niente) a 10 (sempre, anche subito dopo aver urinato).</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_Date">
        <source>strlocEpisodesPCOS_Creator_Date</source>
        <translation>Data della registrazione</translation>
    </message>
    <message id="strlocEpisodesPCOS_Weight">
        <source>strlocEpisodesPCOS_Weight</source>
        <translation>Peso</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_Weight">
        <source>strlocEpisodesPCOS_Creator_Weight</source>
        <translation>Il tuo peso attuale</translation>
    </message>
    <message id="strlocEpisodesPCOS_QualityOfLife">
        <source>strlocEpisodesPCOS_QualityOfLife</source>
        <translation>Qualità di vita</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_QualityOfLife">
        <source>strlocEpisodesPCOS_Creator_QualityOfLife</source>
        <translation>Com'è la tua qualità di vita?</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_QualityOfLife_Details">
        <source>strlocEpisodesPCOS_Creator_QualityOfLife_Details</source>
        <translation>Da 0 (pessima) a 10 (ottima).</translation>
    </message>
    <message id="strlocEpisodesPCOS_HairAtypical">
        <source>strlocEpisodesPCOS_HairAtypical</source>
        <translation>Peli zone atipiche</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairAtypical">
        <source>strlocEpisodesPCOS_Creator_HairAtypical</source>
        <translation>Peli in zone atipiche</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairAtypical_Details">
        <source>strlocEpisodesPCOS_Creator_HairAtypical_Details</source>
        <translation>Viso, petto, schiena, addome: da 0 (nessuno) a 10 (molti).</translation>
    </message>
    <message id="strlocEpisodesPCOS_HairTypical">
        <source>strlocEpisodesPCOS_HairTypical</source>
        <translation>Peli zone tipiche</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairTypical">
        <source>strlocEpisodesPCOS_Creator_HairTypical</source>
        <translation>Peli nelle zone tipiche</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairTypical_Details">
        <source>strlocEpisodesPCOS_Creator_HairTypical_Details</source>
        <translation>Gambe, braccia, ascelle: da 0 (pochi) a 10 (molti).</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleStart">
        <source>strlocEpisodesPCOS_CycleStart</source>
        <translation>Inizio ciclo</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_CycleStart">
        <source>strlocEpisodesPCOS_Creator_CycleStart</source>
        <translation>Primo giorno del ciclo</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleEnd">
        <source>strlocEpisodesPCOS_CycleEnd</source>
        <translation>Fine ciclo</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_CycleEnd">
        <source>strlocEpisodesPCOS_Creator_CycleEnd</source>
        <translation>Ultimo giorno del ciclo</translation>
    </message>
    <message id="strlocEpisodes_EmptyMonth">
        <source>strlocEpisodes_EmptyMonth</source>
        <translation>Nessun episodio in questo mese. Tocca + per aggiungerne uno.</translation>
    </message>
    <message id="strlocProfilePatientDataButton">
        <source>strlocProfilePatientDataButton</source>
        <translation>Resoconto per il medico e i miei dati</translation>
    </message>
    <message id="strlocPatientDataTitle">
        <source>strlocPatientDataTitle</source>
        <translation>I miei dati</translation>
    </message>
    <message id="strlocPatientDataReportNote">
        <source>strlocPatientDataReportNote</source>
        <translation>Resoconto per il medico: un PDF delle tue terapie e dei tuoi episodi nel periodo che scegli. Resta su questo telefono se non lo invii tu.</translation>
    </message>
    <message id="strlocPatientDataLast30Days">
        <source>strlocPatientDataLast30Days</source>
        <translation>Ultimi 30 giorni</translation>
    </message>
    <message id="strlocPatientDataLast3Months">
        <source>strlocPatientDataLast3Months</source>
        <translation>Ultimi 3 mesi</translation>
    </message>
    <message id="strlocPatientDataBetween">
        <source>strlocPatientDataBetween</source>
        <translation>Tra due date</translation>
    </message>
    <message id="strlocPatientDataFrom">
        <source>strlocPatientDataFrom</source>
        <translation>Primo giorno del resoconto</translation>
    </message>
    <message id="strlocPatientDataTo">
        <source>strlocPatientDataTo</source>
        <translation>Ultimo giorno del resoconto</translation>
    </message>
    <message id="strlocPatientDataOpenReport">
        <source>strlocPatientDataOpenReport</source>
        <translation>Apri il resoconto</translation>
    </message>
    <message id="strlocPatientDataMailReport">
        <source>strlocPatientDataMailReport</source>
        <translation>Invia il resoconto per e-mail</translation>
    </message>
    <message id="strlocPatientDataCopyNote">
        <source>strlocPatientDataCopyNote</source>
        <translation>Scarica i miei dati: il tuo profilo, le terapie con i loro diari, gli episodi e i preferiti, in un file JSON e in un file CSV per tipo.</translation>
    </message>
    <message id="strlocPatientDataDownload">
        <source>strlocPatientDataDownload</source>
        <translation>Scarica i miei dati</translation>
    </message>
    <message id="strlocPatientDataMailCopy">
        <source>strlocPatientDataMailCopy</source>
        <translation>Invia i miei dati per e-mail</translation>
    </message>
    <message id="strlocPatientDataCopySubject">
        <source>strlocPatientDataCopySubject</source>
        <translation>I miei dati di Curavia</translation>
    </message>
    <message id="strlocPatientDataChooseFolder">
        <source>strlocPatientDataChooseFolder</source>
        <translation>Scegli dove salvare i tuoi dati</translation>
    </message>
    <message id="strlocPatientDataSaved">
        <source>strlocPatientDataSaved</source>
        <translation>Salvato in %1</translation>
    </message>
    <message id="strlocPatientDataWriteFailed">
        <source>strlocPatientDataWriteFailed</source>
        <translation>Il file non è stato scritto: %1</translation>
    </message>
    <message id="strlocPatientDataNoMail">
        <source>strlocPatientDataNoMail</source>
        <translation>Su questo dispositivo non c'è un programma di posta.</translation>
    </message>
    <message id="strlocReportTitle">
        <source>strlocReportTitle</source>
        <translation>Resoconto per il medico</translation>
    </message>
    <message id="strlocReportPatient">
        <source>strlocReportPatient</source>
        <translation>Paziente: %1</translation>
    </message>
    <message id="strlocReportPeriod">
        <source>strlocReportPeriod</source>
        <translation>Periodo: %1 – %2</translation>
    </message>
    <message id="strlocReportMade">
        <source>strlocReportMade</source>
        <translation>Creato il %1 con l'app Curavia</translation>
    </message>
    <message id="strlocReportEmpty">
        <source>strlocReportEmpty</source>
        <translation>Nessuna terapia e nessun episodio in questo periodo.</translation>
    </message>
    <message id="strlocReportTherapies">
        <source>strlocReportTherapies</source>
        <translation>Terapie</translation>
    </message>
    <message id="strlocReportStripNote">
        <source>strlocReportStripNote</source>
        <translation>Ogni riquadro è una settimana del periodo: in verde le assunzioni fatte, in rosso quelle mancate.</translation>
    </message>
    <message id="strlocReportTherapyDates">
        <source>strlocReportTherapyDates</source>
        <translation>Dal %1 al %2</translation>
    </message>
    <message id="strlocReportTimes">
        <source>strlocReportTimes</source>
        <translation>Orari di assunzione: %1</translation>
    </message>
    <message id="strlocReportFigures">
        <source>strlocReportFigures</source>
        <translation>Intera terapia fino a oggi: previste %1, assunte %2, aderenza %3</translation>
    </message>
    <message id="strlocReportPeriodFigures">
        <source>strlocReportPeriodFigures</source>
        <translation>Nel periodo: previste %1, assunte %2</translation>
    </message>
    <message id="strlocReportEpisodes">
        <source>strlocReportEpisodes</source>
        <translation>Episodi</translation>
    </message>
    <message id="strlocReportEpisodeCount">
        <source>strlocReportEpisodeCount</source>
        <translation>Episodi nel periodo: %1</translation>
    </message>
    <message id="strlocReportDay">
        <source>strlocReportDay</source>
        <translation>Giorno</translation>
    </message>
    <message id="strlocReportNoTherapy">
        <source>strlocReportNoTherapy</source>
        <translation>Nessuna terapia in questo periodo</translation>
    </message>
    <message id="strlocEpisodes_Menu_Delete_Confirm">
        <source>strlocEpisodes_Menu_Delete_Confirm</source>
        <translation>Vuoi davvero eliminare questo episodio?</translation>
    </message>
    <message id="strlocEpisodes_FutureDate">
        <source>strlocEpisodes_FutureDate</source>
        <translation>Un episodio non può avere una data futura: scegli oggi o un giorno passato.</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleEndBeforeStart">
        <source>strlocEpisodesPCOS_CycleEndBeforeStart</source>
        <translation>La fine del ciclo non può essere prima del suo inizio.</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message id="strlocA11yClearText">
        <source>strlocA11yClearText</source>
        <translation>Cancella il testo</translation>
    </message>
    <message id="strlocA11yDismiss">
        <source>strlocA11yDismiss</source>
        <translation>Chiudi</translation>
    </message>
    <message id="strlocA11yDay">
        <source>strlocA11yDay</source>
        <translation>Giorno</translation>
    </message>
    <message id="strlocA11yMonth">
        <source>strlocA11yMonth</source>
        <translation>Mese</translation>
    </message>
    <message id="strlocA11yYear">
        <source>strlocA11yYear</source>
        <translation>Anno</translation>
    </message>
    <message id="strlocA11yHour">
        <source>strlocA11yHour</source>
        <translation>Ora</translation>
    </message>
    <message id="strlocA11yMinute">
        <source>strlocA11yMinute</source>
        <translation>Minuti</translation>
    </message>
    <message id="strlocA11yFavoriteAdd">
        <source>strlocA11yFavoriteAdd</source>
        <translation>Segna %1 tra i preferiti</translation>
    </message>
    <message id="strlocA11yFavoriteRemove">
        <source>strlocA11yFavoriteRemove</source>
        <translation>Togli %1 dai preferiti</translation>
    </message>
    <message id="strlocA11yWebSite">
        <source>strlocA11yWebSite</source>
        <translation>Apri il sito dell'associazione</translation>
    </message>
    <message id="strlocA11yAddTherapy">
        <source>strlocA11yAddTherapy</source>
        <translation>Aggiungi una terapia</translation>
    </message>
    <message id="strlocA11yAddEpisode">
        <source>strlocA11yAddEpisode</source>
        <translation>Aggiungi un episodio</translation>
    </message>
    <message id="strlocA11yEpisodeChart">
        <source>strlocA11yEpisodeChart</source>
        <translation>Grafico di %1: %2 episodi</translation>
    </message>
    <message id="strlocA11yEpisodeChartHighest">
        <source>strlocA11yEpisodeChartHighest</source>
        <translation>%1 fino a %2</translation>
    </message>
    <message id="strlocA11yProduct">
        <source>strlocA11yProduct</source>
        <translation>Prodotto</translation>
    </message>
</context>
</TS>
