<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<!-- Texts are found by id (qtTrId). Each room keeps its messages in its own context. -->
<context>
    <name>account</name>
    <message id="strlocAlertErrorTitle">
        <source>strlocAlertErrorTitle</source>
        <translation>Attention</translation>
    </message>
    <message id="strlocAlertSuccessTitle">
        <source>strlocAlertSuccessTitle</source>
        <translation>Done</translation>
    </message>
    <message id="strlocAlertButtonCancel">
        <source>strlocAlertButtonCancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="strlocErrorConnection">
        <source>strlocErrorConnection</source>
        <translation>We could not connect. Please check your connection and try again.</translation>
    </message>
    <message id="strlocSave">
        <source>strlocSave</source>
        <translation>Save</translation>
    </message>
    <message id="strlocLoginEmailPlaceHolder">
        <source>strlocLoginEmailPlaceHolder</source>
        <translation>E-mail address</translation>
    </message>
    <message id="strlocLoginPwdPlaceHolder">
        <source>strlocLoginPwdPlaceHolder</source>
        <translation>Password</translation>
    </message>
    <message id="strlocLoginButton">
        <source>strlocLoginButton</source>
        <translation>Sign in</translation>
    </message>
    <message id="strlocLoginForgotPasswordButton">
        <source>strlocLoginForgotPasswordButton</source>
        <translation>Forgot your password?</translation>
    </message>
    <message id="strlocLoginNotHaveAccountButton">
        <source>strlocLoginNotHaveAccountButton</source>
        <translation>No account yet? Sign up</translation>
    </message>
    <message id="strlocLoginEmailInvalid">
        <source>strlocLoginEmailInvalid</source>
        <translation>Please enter a valid e-mail address.</translation>
    </message>
    <message id="strlocLoginPasswordInvalid">
        <source>strlocLoginPasswordInvalid</source>
        <translation>The password must be %1 to %2 characters long.</translation>
    </message>
    <message id="strlocLoginErrorPasswordWrong">
        <source>strlocLoginErrorPasswordWrong</source>
        <translation>The password is not correct.</translation>
    </message>
    <message id="strlocLoginErrorAccountNotFound">
        <source>strlocLoginErrorAccountNotFound</source>
        <translation>There is no account with this e-mail address.</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertTitle">
        <source>strlocLoginForgotPasswordAlertTitle</source>
        <translation>Reset your password</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertMessage">
        <source>strlocLoginForgotPasswordAlertMessage</source>
        <translation>Enter your account's e-mail address: we will send you a message to choose a new password.</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertButtonRecover">
        <source>strlocLoginForgotPasswordAlertButtonRecover</source>
        <translation>Send</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertSuccessMessage">
        <source>strlocLoginForgotPasswordAlertSuccessMessage</source>
        <translation>We have sent you a message: follow its instructions to choose a new password.</translation>
    </message>
    <message id="strlocLoginForgotPasswordAlertButtonHaveCode">
        <source>strlocLoginForgotPasswordAlertButtonHaveCode</source>
        <translation>I have a code</translation>
    </message>
    <message id="strlocLoginErrorFirstSignInNeedsNetwork">
        <source>strlocLoginErrorFirstSignInNeedsNetwork</source>
        <translation>Signing in needs the internet the first time on this device and after logging out. Connect and try again.</translation>
    </message>
    <message id="strlocPasswordResetNotificationTitle">
        <source>strlocPasswordResetNotificationTitle</source>
        <translation>Code for your new password</translation>
    </message>
    <message id="strlocPasswordResetNotificationBody">
        <source>strlocPasswordResetNotificationBody</source>
        <translation>Your code is %1. Enter it in the app by %2 to choose a new password.</translation>
    </message>
    <message id="strlocNewPasswordTitle">
        <source>strlocNewPasswordTitle</source>
        <translation>New password</translation>
    </message>
    <message id="strlocNewPasswordMessageNotification">
        <source>strlocNewPasswordMessageNotification</source>
        <translation>The code has arrived as a notification on this device. Enter it here and choose your new password.</translation>
    </message>
    <message id="strlocNewPasswordMessageMail">
        <source>strlocNewPasswordMessageMail</source>
        <translation>If an account has this address, we have sent it a mail with a link. Paste the link, or the code it holds, here and choose your new password.</translation>
    </message>
    <message id="strlocNewPasswordMessageOperator">
        <source>strlocNewPasswordMessageOperator</source>
        <translation>This test service sends no mail: the code is on its operator's console. Ask for it, enter it here and choose your new password.</translation>
    </message>
    <message id="strlocNewPasswordMessageCode">
        <source>strlocNewPasswordMessageCode</source>
        <translation>Enter the code you received and choose your new password.</translation>
    </message>
    <message id="strlocNewPasswordCodeLabel">
        <source>strlocNewPasswordCodeLabel</source>
        <translation>Code</translation>
    </message>
    <message id="strlocNewPasswordCodePlaceHolder">
        <source>strlocNewPasswordCodePlaceHolder</source>
        <translation>Code or link you received</translation>
    </message>
    <message id="strlocNewPasswordPwdLabel">
        <source>strlocNewPasswordPwdLabel</source>
        <translation>New password</translation>
    </message>
    <message id="strlocNewPasswordPwdPlaceHolder">
        <source>strlocNewPasswordPwdPlaceHolder</source>
        <translation>6 to 15 characters</translation>
    </message>
    <message id="strlocNewPasswordRepeatLabel">
        <source>strlocNewPasswordRepeatLabel</source>
        <translation>Repeat the new password</translation>
    </message>
    <message id="strlocNewPasswordButton">
        <source>strlocNewPasswordButton</source>
        <translation>Change password</translation>
    </message>
    <message id="strlocNewPasswordCodeMissing">
        <source>strlocNewPasswordCodeMissing</source>
        <translation>Enter the code you received.</translation>
    </message>
    <message id="strlocNewPasswordMismatch">
        <source>strlocNewPasswordMismatch</source>
        <translation>The two passwords differ.</translation>
    </message>
    <message id="strlocNewPasswordErrorCodeInvalid">
        <source>strlocNewPasswordErrorCodeInvalid</source>
        <translation>The code is wrong or was already used. Check it or ask for a new one.</translation>
    </message>
    <message id="strlocNewPasswordErrorCodeExpired">
        <source>strlocNewPasswordErrorCodeExpired</source>
        <translation>The code has expired: ask for a new one.</translation>
    </message>
    <message id="strlocNewPasswordErrorTooManyAttempts">
        <source>strlocNewPasswordErrorTooManyAttempts</source>
        <translation>Too many wrong codes. Try again later.</translation>
    </message>
    <message id="strlocNewPasswordSuccess">
        <source>strlocNewPasswordSuccess</source>
        <translation>Your password has been changed: sign in with the new one.</translation>
    </message>
    <message id="strlocRegistrationRegisterTitle">
        <source>strlocRegistrationRegisterTitle</source>
        <translation>Sign up</translation>
    </message>
    <message id="strlocRegistrationNameLabel">
        <source>strlocRegistrationNameLabel</source>
        <translation>Name</translation>
    </message>
    <message id="strlocRegistrationSurnameLabel">
        <source>strlocRegistrationSurnameLabel</source>
        <translation>Surname</translation>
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
        <translation>Phone</translation>
    </message>
    <message id="strlocRegistrationNamePlaceHolder">
        <source>strlocRegistrationNamePlaceHolder</source>
        <translation>Your name</translation>
    </message>
    <message id="strlocRegistrationSurnamePlaceHolder">
        <source>strlocRegistrationSurnamePlaceHolder</source>
        <translation>Your surname</translation>
    </message>
    <message id="strlocRegistrationEmailPlaceHolder">
        <source>strlocRegistrationEmailPlaceHolder</source>
        <translation>name@example.com</translation>
    </message>
    <message id="strlocRegistrationPwdPlaceHolder">
        <source>strlocRegistrationPwdPlaceHolder</source>
        <translation>6 to 15 characters</translation>
    </message>
    <message id="strlocRegistrationPhonePlaceHolder">
        <source>strlocRegistrationPhonePlaceHolder</source>
        <translation>Your phone number</translation>
    </message>
    <message id="strlocRegistrationNameError">
        <source>strlocRegistrationNameError</source>
        <translation>The name must be at least 3 characters long.</translation>
    </message>
    <message id="strlocRegistrationSurnameError">
        <source>strlocRegistrationSurnameError</source>
        <translation>The surname must be at least 3 characters long.</translation>
    </message>
    <message id="strlocRegistrationEmailError">
        <source>strlocRegistrationEmailError</source>
        <translation>Please enter a valid e-mail address.</translation>
    </message>
    <message id="strlocRegistrationPhoneError">
        <source>strlocRegistrationPhoneError</source>
        <translation>The phone number must be at least 3 characters long.</translation>
    </message>
    <message id="strlocRegistrationError_EmailAlreadyInUse">
        <source>strlocRegistrationError_EmailAlreadyInUse</source>
        <translation>An account with this e-mail address already exists.</translation>
    </message>
    <message id="strlocRegistrationError_WeakPassword">
        <source>strlocRegistrationError_WeakPassword</source>
        <translation>The password is too weak: choose a longer or more varied one.</translation>
    </message>
    <message id="strlocRegistrationError_EmailNotValid">
        <source>strlocRegistrationError_EmailNotValid</source>
        <translation>The e-mail address is not valid.</translation>
    </message>
    <message id="strlocRegistrationSuccess">
        <source>strlocRegistrationSuccess</source>
        <translation>Sign-up complete. Welcome!</translation>
    </message>
    <message id="strlocRegistrationButton">
        <source>strlocRegistrationButton</source>
        <translation>Sign up</translation>
    </message>
    <message id="strlocRegistrationAlreadyHaveAccountButton">
        <source>strlocRegistrationAlreadyHaveAccountButton</source>
        <translation>Already have an account? Sign in</translation>
    </message>
    <message id="strlocRegistrationPrivacyPolicyButton">
        <source>strlocRegistrationPrivacyPolicyButton</source>
        <translation>Read the privacy policy</translation>
    </message>
    <message id="strlocPageTitle_Profile">
        <source>strlocPageTitle_Profile</source>
        <translation>Profile</translation>
    </message>
    <message id="strlocProfileNameLabel">
        <source>strlocProfileNameLabel</source>
        <translation>Name</translation>
    </message>
    <message id="strlocProfileSurnameLabel">
        <source>strlocProfileSurnameLabel</source>
        <translation>Surname</translation>
    </message>
    <message id="strlocProfilePhoneLabel">
        <source>strlocProfilePhoneLabel</source>
        <translation>Phone</translation>
    </message>
    <message id="strlocProfileEmailLabel">
        <source>strlocProfileEmailLabel</source>
        <translation>E-mail</translation>
    </message>
    <message id="strlocProfileTextSizeLabel">
        <source>strlocProfileTextSizeLabel</source>
        <translation>Text size</translation>
    </message>
    <message id="strlocTextSizeNormal">
        <source>strlocTextSizeNormal</source>
        <translation>Normal</translation>
    </message>
    <message id="strlocTextSizeLarge">
        <source>strlocTextSizeLarge</source>
        <translation>Large</translation>
    </message>
    <message id="strlocTextSizeExtraLarge">
        <source>strlocTextSizeExtraLarge</source>
        <translation>Extra large</translation>
    </message>
    <message id="strlocProfileNamePlaceHolder">
        <source>strlocProfileNamePlaceHolder</source>
        <translation>Enter your name</translation>
    </message>
    <message id="strlocProfileSurnamePlaceHolder">
        <source>strlocProfileSurnamePlaceHolder</source>
        <translation>Enter your surname</translation>
    </message>
    <message id="strlocProfilePhonePlaceHolder">
        <source>strlocProfilePhonePlaceHolder</source>
        <translation>Enter your phone number</translation>
    </message>
    <message id="strlocLoginErrorTooManyAttempts">
        <source>strlocLoginErrorTooManyAttempts</source>
        <translation>Too many failed sign-in attempts. Try again in a few minutes.</translation>
    </message>
    <message id="strlocProfileFieldTooLong">
        <source>strlocProfileFieldTooLong</source>
        <translation>The text can be at most %1 characters long.</translation>
    </message>
    <message id="strlocBack">
        <source>strlocBack</source>
        <translation>Back</translation>
    </message>
    <message id="strlocAlertButtonOk">
        <source>strlocAlertButtonOk</source>
        <translation>Ok</translation>
    </message>
    <message id="strlocProfileLogout">
        <source>strlocProfileLogout</source>
        <translation>Logout</translation>
    </message>
    <message id="strlocPrivacyPolicyTitle">
        <source>strlocPrivacyPolicyTitle</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="strlocBarButtonDone">
        <source>strlocBarButtonDone</source>
        <translation>Done</translation>
    </message>
    <message id="strlocBarButtonEdit">
        <source>strlocBarButtonEdit</source>
        <translation>Edit</translation>
    </message>
    <message id="strlocProfileLogout_Confirm">
        <source>strlocProfileLogout_Confirm</source>
        <translation>Do you want to log out? To come back you will need to sign in again.</translation>
    </message>
    <message id="strlocProfileNoticesLabel">
        <source>strlocProfileNoticesLabel</source>
        <translation>Notices</translation>
    </message>
    <message id="strlocProfileNoticesRow">
        <source>strlocProfileNoticesRow</source>
        <translation>Recent notices</translation>
    </message>
    <message id="strlocProfileNoticesNone">
        <source>strlocProfileNoticesNone</source>
        <translation>No notices since you opened the app.</translation>
    </message>
</context>
<context>
    <name>catalogue</name>
    <message id="strlocPageTitle_Categories">
        <source>strlocPageTitle_Categories</source>
        <translation>Conditions</translation>
    </message>
    <message id="strlocPageTitle_Products">
        <source>strlocPageTitle_Products</source>
        <translation>Products</translation>
    </message>
    <message id="strlocPageTitle_Favorites">
        <source>strlocPageTitle_Favorites</source>
        <translation>Favourites</translation>
    </message>
    <message id="strlocCategory_Info_Tool_NewTherapy">
        <source>strlocCategory_Info_Tool_NewTherapy</source>
        <translation>New therapy</translation>
    </message>
    <message id="strlocCategory_Info_Tool_Episode">
        <source>strlocCategory_Info_Tool_Episode</source>
        <translation>Episode diary</translation>
    </message>
    <message id="strlocCategory_Info_Desc_Whats">
        <source>strlocCategory_Info_Desc_Whats</source>
        <translation>What it is</translation>
    </message>
    <message id="strlocCategory_Info_Desc_BtnExpand">
        <source>strlocCategory_Info_Desc_BtnExpand</source>
        <translation>Read more</translation>
    </message>
    <message id="strlocCategory_Info_Desc_BtnClose">
        <source>strlocCategory_Info_Desc_BtnClose</source>
        <translation>Show less</translation>
    </message>
    <message id="strlocCategory_Info_Details_Title">
        <source>strlocCategory_Info_Details_Title</source>
        <translation>Good to know</translation>
    </message>
    <message id="strlocCategory_Info_Products_Title">
        <source>strlocCategory_Info_Products_Title</source>
        <translation>Helpful products</translation>
    </message>
    <message id="strlocProduct_Info_BtnActivateTherapy">
        <source>strlocProduct_Info_BtnActivateTherapy</source>
        <translation>Start a therapy</translation>
    </message>
    <message id="strlocFavoritesCategories">
        <source>strlocFavoritesCategories</source>
        <translation>Favourite conditions</translation>
    </message>
    <message id="strlocFavoritesCategories_NoElementsMessage">
        <source>strlocFavoritesCategories_NoElementsMessage</source>
        <translation>No favourite conditions yet. Tap the star of a condition to add it here.</translation>
    </message>
    <message id="strlocFavoritesProducts">
        <source>strlocFavoritesProducts</source>
        <translation>Favourite products</translation>
    </message>
    <message id="strlocFavoritesProducts_NoElementsMessage">
        <source>strlocFavoritesProducts_NoElementsMessage</source>
        <translation>No favourite products yet. Tap the star of a product to add it here.</translation>
    </message>
    <message id="strlocCategory_Info_Card_ReadMore">
        <source>strlocCategory_Info_Card_ReadMore</source>
        <translation>READ MORE &gt; </translation>
    </message>
</context>
<context>
    <name>therapy</name>
    <message id="strlocPageTitle_Therapies">
        <source>strlocPageTitle_Therapies</source>
        <translation>Therapies</translation>
    </message>
    <message id="strlocSyncSignInAgain">
        <source>strlocSyncSignInAgain</source>
        <translation>Sign in again to keep your changes in sync</translation>
    </message>
    <message id="strlocSyncOffline">
        <source>strlocSyncOffline</source>
        <translation>Offline: your changes are kept on this device</translation>
    </message>
    <message id="strlocSyncWaiting">
        <source>strlocSyncWaiting</source>
        <translation>Changes waiting to be sent: %1</translation>
    </message>
    <message id="strlocTherapyDeletedElsewhere">
        <source>strlocTherapyDeletedElsewhere</source>
        <translation>This therapy was deleted on another device.</translation>
    </message>
    <message id="strlocTherapyDeletedElsewhereClose">
        <source>strlocTherapyDeletedElsewhereClose</source>
        <translation>OK</translation>
    </message>
    <message id="strlocPageTitle_Therapy">
        <source>strlocPageTitle_Therapy</source>
        <translation>Therapy</translation>
    </message>
    <message id="strlocPageTitle_TherapyCreator">
        <source>strlocPageTitle_TherapyCreator</source>
        <translation>New therapy</translation>
    </message>
    <message id="strlocPageTitle_TherapyModifier">
        <source>strlocPageTitle_TherapyModifier</source>
        <translation>Change therapy</translation>
    </message>
    <message id="strlocPageTitle_Products_Chooser">
        <source>strlocPageTitle_Products_Chooser</source>
        <translation>Choose the product</translation>
    </message>
    <message id="strlocTherapies_NoTherapiesMessage">
        <source>strlocTherapies_NoTherapiesMessage</source>
        <translation>You have no active therapies yet.
Create one with the button below.</translation>
    </message>
    <message id="strlocTherapies_BtnCreateTherapy">
        <source>strlocTherapies_BtnCreateTherapy</source>
        <translation>Create a new therapy</translation>
    </message>
    <message id="strlocTherapies_Results_TotalTherapies">
        <source>strlocTherapies_Results_TotalTherapies</source>
        <translation>Active therapies</translation>
    </message>
    <message id="strlocTherapies_Results_TotalAdherence">
        <source>strlocTherapies_Results_TotalAdherence</source>
        <translation>Overall adherence</translation>
    </message>
    <message id="strlocTherapies_Results_TotalNotTaken">
        <source>strlocTherapies_Results_TotalNotTaken</source>
        <translation>Missed intakes</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyDayValue">
        <source>strlocTherapies_Cell_therapyDayValue</source>
        <translation>Day %1 of %2</translation>
    </message>
    <message id="strlocTherapies_Cell_interval">
        <source>strlocTherapies_Cell_interval</source>
        <translation>%1 - %2</translation>
    </message>
    <message id="strlocTherapies_Cell_intervalEnded">
        <source>strlocTherapies_Cell_intervalEnded</source>
        <translation>Ended on %1</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyDayValueEnded">
        <source>strlocTherapies_Cell_therapyDayValueEnded</source>
        <translation>%1-day therapy completed</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTimesDailyLabel">
        <source>strlocTherapies_Cell_therapyTimesDailyLabel</source>
        <translation>Times a day</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherenceDayLabel">
        <source>strlocTherapies_Cell_therapyAdherenceDayLabel</source>
        <translation>Intakes taken</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherenceDaysValue">
        <source>strlocTherapies_Cell_therapyAdherenceDaysValue</source>
        <translation>%1 of %2</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyAdherencePercentageLabel">
        <source>strlocTherapies_Cell_therapyAdherencePercentageLabel</source>
        <translation>adherence</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTakenOK">
        <source>strlocTherapies_Cell_therapyTakenOK</source>
        <translation>Taken</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyTakenNO">
        <source>strlocTherapies_Cell_therapyTakenNO</source>
        <translation>Not taken</translation>
    </message>
    <message id="strlocTherapies_Cell_therapyLaterToday">
        <source>strlocTherapies_Cell_therapyLaterToday</source>
        <translation>Later today</translation>
    </message>
    <message id="strlocTherapies_Modifier_MarksDroppedTitle">
        <source>strlocTherapies_Modifier_MarksDroppedTitle</source>
        <translation>Some marked intakes will be lost</translation>
    </message>
    <message id="strlocTherapies_Modifier_MarksDroppedMessage">
        <source>strlocTherapies_Modifier_MarksDroppedMessage</source>
        <translation>With this change %1 intakes marked as taken are no longer part of the therapy and are deleted. Do you want to go on?</translation>
    </message>
    <message id="strlocModify">
        <source>strlocModify</source>
        <translation>Change</translation>
    </message>
    <message id="strlocTherapies_Menu_Title">
        <source>strlocTherapies_Menu_Title</source>
        <translation>What do you want to do with this therapy?</translation>
    </message>
    <message id="strlocTherapies_Menu_Delete">
        <source>strlocTherapies_Menu_Delete</source>
        <translation>Delete the therapy</translation>
    </message>
    <message id="strlocTherapies_Menu_Change">
        <source>strlocTherapies_Menu_Change</source>
        <translation>Change the therapy</translation>
    </message>
    <message id="strlocTherapies_Menu_Delete_Confirm">
        <source>strlocTherapies_Menu_Delete_Confirm</source>
        <translation>Do you really want to delete this therapy?</translation>
    </message>
    <message id="strlocConfirm">
        <source>strlocConfirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="strlocChange">
        <source>strlocChange</source>
        <translation>Change</translation>
    </message>
    <message id="strlocTherapies_Modifier_BtnConfirm">
        <source>strlocTherapies_Modifier_BtnConfirm</source>
        <translation>Save the therapy</translation>
    </message>
    <message id="strlocTherapies_Modifier_NoProduct">
        <source>strlocTherapies_Modifier_NoProduct</source>
        <translation>No product is available to choose for the therapy.</translation>
    </message>
    <message id="strlocTherapies_StartDateLabel">
        <source>strlocTherapies_StartDateLabel</source>
        <translation>Start date</translation>
    </message>
    <message id="strlocTherapies_DayTherapyLabel">
        <source>strlocTherapies_DayTherapyLabel</source>
        <translation>Days of therapy</translation>
    </message>
    <message id="strlocTherapies_TimesDailyLabel">
        <source>strlocTherapies_TimesDailyLabel</source>
        <translation>Times a day</translation>
    </message>
    <message id="strlocTherapies_ReminderLabel">
        <source>strlocTherapies_ReminderLabel</source>
        <translation>Daily reminders</translation>
    </message>
    <message id="strlocTherapies_ReminderTitle">
        <source>strlocTherapies_ReminderTitle</source>
        <translation>Intake times</translation>
    </message>
    <message id="strlocTherapies_ReminderTitleDetails">
        <source>strlocTherapies_ReminderTitleDetails</source>
        <translation>Intake %1</translation>
    </message>
    <message id="strlocTherapies_ReminderMessage">
        <source>strlocTherapies_ReminderMessage</source>
        <translation>It is time to take %1</translation>
    </message>
    <message id="strlocProfileAdminButton">
        <source>strlocProfileAdminButton</source>
        <translation>Export the data (administrator)</translation>
    </message>
    <message id="strlocProfileDeleteAccountButton">
        <source>strlocProfileDeleteAccountButton</source>
        <translation>Delete my account</translation>
    </message>
    <message id="strlocDeleteAccountTitle">
        <source>strlocDeleteAccountTitle</source>
        <translation>Delete my account</translation>
    </message>
    <message id="strlocDeleteAccountMessage">
        <source>strlocDeleteAccountMessage</source>
        <translation>Your therapies, diaries, episodes, favourites and profile are removed from the association's servers, then your account, then everything of yours on this phone, reminders and saved sign-in included. This cannot be undone. To confirm, type your password.</translation>
    </message>
    <message id="strlocDeleteAccountPwdLabel">
        <source>strlocDeleteAccountPwdLabel</source>
        <translation>Password</translation>
    </message>
    <message id="strlocDeleteAccountButton">
        <source>strlocDeleteAccountButton</source>
        <translation>Delete for good</translation>
    </message>
    <message id="strlocDeleteAccountPwdMissing">
        <source>strlocDeleteAccountPwdMissing</source>
        <translation>Type your password to confirm.</translation>
    </message>
    <message id="strlocDeleteAccountErrorTryAgain">
        <source>strlocDeleteAccountErrorTryAgain</source>
        <translation>Your account could not be deleted: the service could not be reached. Nothing was removed from this phone. Please try again when you are connected.</translation>
    </message>
    <message id="strlocDeleteAccountDeviceDataKept">
        <source>strlocDeleteAccountDeviceDataKept</source>
        <translation>Your account has been deleted, but your data could not be removed from this phone. To remove them, clear the app's data in the phone's settings.</translation>
    </message>
    <message id="strlocDeleteAccountDone">
        <source>strlocDeleteAccountDone</source>
        <translation>Your account and your data have been deleted.</translation>
    </message>
    <message id="strlocDeleteAccountFinishedAtSignIn">
        <source>strlocDeleteAccountFinishedAtSignIn</source>
        <translation>The deletion of this account that you confirmed earlier has now been completed. Your account and your data have been deleted.</translation>
    </message>
    <message id="strlocExportTitle">
        <source>strlocExportTitle</source>
        <translation>Export</translation>
    </message>
    <message id="strlocExportProfilesButton">
        <source>strlocExportProfilesButton</source>
        <translation>Export the profiles</translation>
    </message>
    <message id="strlocExportTherapiesButton">
        <source>strlocExportTherapiesButton</source>
        <translation>Export the therapies</translation>
    </message>
    <message id="strlocExportEpisodesButton">
        <source>strlocExportEpisodesButton</source>
        <translation>Export the episodes</translation>
    </message>
    <message id="strlocExportFavoritesButton">
        <source>strlocExportFavoritesButton</source>
        <translation>Export the favourites</translation>
    </message>
    <message id="strlocExportReadFailed">
        <source>strlocExportReadFailed</source>
        <translation>The users' data could not be read (%1): no file can be sent.</translation>
    </message>
    <message id="strlocExportWriteFailed">
        <source>strlocExportWriteFailed</source>
        <translation>The file could not be written. Check the free space and try again.</translation>
    </message>
    <message id="strlocExportReadStale">
        <source>strlocExportReadStale</source>
        <translation>The users' data could not be brought up to date from the cloud (%1): the files will hold this device's data, which may not be the latest.</translation>
    </message>
    <message id="strlocExportRetryButton">
        <source>strlocExportRetryButton</source>
        <translation>Try reading the data again</translation>
    </message>
    <message id="strlocExportKept">
        <source>strlocExportKept</source>
        <translation>No mail program took the message: the file was saved in %1</translation>
    </message>
    <message id="strlocExportMailFailed">
        <source>strlocExportMailFailed</source>
        <translation>The message could not be prepared: %1</translation>
    </message>
    <message id="strlocTherapies_Modifier_MinimumError">
        <source>strlocTherapies_Modifier_MinimumError</source>
        <translation>A therapy lasts at least one day, with at least one intake a day.</translation>
    </message>
    <message id="strlocTherapies_ReminderNotificationTitle">
        <source>strlocTherapies_ReminderNotificationTitle</source>
        <translation>Therapy reminder</translation>
    </message>
    <message id="strlocTherapies_ReminderNotificationBody">
        <source>strlocTherapies_ReminderNotificationBody</source>
        <translation>At %2: it is time to take %1</translation>
    </message>
    <message id="strlocReminderActionTaken">
        <source>strlocReminderActionTaken</source>
        <translation>Taken</translation>
    </message>
    <message id="strlocReminderActionSnooze">
        <source>strlocReminderActionSnooze</source>
        <translation>Snooze 10 min</translation>
    </message>
    <message id="strlocReminderSummaryTitle">
        <source>strlocReminderSummaryTitle</source>
        <translation>Yesterday's intakes</translation>
    </message>
    <message id="strlocReminderSummaryBody">
        <source>strlocReminderSummaryBody</source>
        <translation>Intakes of yesterday not marked as taken: %1. Tap to see your therapies.</translation>
    </message>
    <message id="strlocRemindersMissedBody">
        <source>strlocRemindersMissedBody</source>
        <translation>Reminders that came while the app was closed: %1. Tap to see your therapies.</translation>
    </message>
    <message id="strlocProfile_ReminderNudge">
        <source>strlocProfile_ReminderNudge</source>
        <translation>Remind me again until I answer</translation>
    </message>
</context>
<context>
    <name>episodes</name>
    <message id="strlocPageTitle_Episodes">
        <source>strlocPageTitle_Episodes</source>
        <translation>Episode diary</translation>
    </message>
    <message id="strlocEpisodes_History">
        <source>strlocEpisodes_History</source>
        <translation>History</translation>
    </message>
    <message id="strlocEpisodes_MenuTitle">
        <source>strlocEpisodes_MenuTitle</source>
        <translation>What do you want to do with this episode?</translation>
    </message>
    <message id="strlocEpisodes_Menu_Change">
        <source>strlocEpisodes_Menu_Change</source>
        <translation>Change</translation>
    </message>
    <message id="strlocEpisodes_Menu_Delete">
        <source>strlocEpisodes_Menu_Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="strlocEpisodes_Yes">
        <source>strlocEpisodes_Yes</source>
        <translation>YES</translation>
    </message>
    <message id="strlocEpisodes_No">
        <source>strlocEpisodes_No</source>
        <translation>NO</translation>
    </message>
    <message id="strlocEpisodesArtrosi_RigidityMorning">
        <source>strlocEpisodesArtrosi_RigidityMorning</source>
        <translation>Morning stiffness</translation>
    </message>
    <message id="strlocEpisodesArtrosi_PainMorning">
        <source>strlocEpisodesArtrosi_PainMorning</source>
        <translation>Morning pain</translation>
    </message>
    <message id="strlocEpisodesArtrosi_PainDay">
        <source>strlocEpisodesArtrosi_PainDay</source>
        <translation>Daytime pain</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Antiinflammatory">
        <source>strlocEpisodesArtrosi_Antiinflammatory</source>
        <translation>Anti-inflammatories</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_EpisodeDate">
        <source>strlocEpisodesArtrosi_Creator_EpisodeDate</source>
        <translation>Date of the episode</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainMorning">
        <source>strlocEpisodesArtrosi_Creator_PainMorning</source>
        <translation>Pain in the morning</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainMorning_Details">
        <source>strlocEpisodesArtrosi_Creator_PainMorning_Details</source>
        <translation>How strong the pain was on waking, from 0 (no pain) to 10 (the worst pain).</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_RigidityMorning">
        <source>strlocEpisodesArtrosi_Creator_RigidityMorning</source>
        <translation>Stiffness in the morning</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_RigidityMorning_Details">
        <source>strlocEpisodesArtrosi_Creator_RigidityMorning_Details</source>
        <translation>How stiff the joints were on waking, from 0 (not at all) to 10 (completely stiff).</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainDay">
        <source>strlocEpisodesArtrosi_Creator_PainDay</source>
        <translation>Pain during the day</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_PainDay_Details">
        <source>strlocEpisodesArtrosi_Creator_PainDay_Details</source>
        <translation>How strong the pain was during the rest of the day, from 0 to 10.</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_Antiinflammatory">
        <source>strlocEpisodesArtrosi_Creator_Antiinflammatory</source>
        <translation>Did you take anti-inflammatories?</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_BtnConfirm">
        <source>strlocEpisodesArtrosi_Creator_BtnConfirm</source>
        <translation>Save episode</translation>
    </message>
    <message id="strlocEpisodesArtrosi_Creator_BtnConfirmChange">
        <source>strlocEpisodesArtrosi_Creator_BtnConfirmChange</source>
        <translation>Save changes</translation>
    </message>
    <message id="strlocEpisodes_Antiinflammatory">
        <source>strlocEpisodes_Antiinflammatory</source>
        <translation>Anti-inflammatories</translation>
    </message>
    <message id="strlocEpisodes_Creator_Antiinflammatory">
        <source>strlocEpisodes_Creator_Antiinflammatory</source>
        <translation>Did you take anti-inflammatories?</translation>
    </message>
    <message id="strlocEpisodes_Creator_EpisodeDate">
        <source>strlocEpisodes_Creator_EpisodeDate</source>
        <translation>Date of the episode</translation>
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
        <translation>Previous month: %1</translation>
    </message>
    <message id="strlocEpisodes_NextMonth">
        <source>strlocEpisodes_NextMonth</source>
        <translation>Next month: %1</translation>
    </message>
    <message id="strlocA11yLess">
        <source>strlocA11yLess</source>
        <translation>Less: %1</translation>
    </message>
    <message id="strlocA11yMore">
        <source>strlocA11yMore</source>
        <translation>More: %1</translation>
    </message>
    <message id="strlocA11yChange">
        <source>strlocA11yChange</source>
        <translation>Change: %1</translation>
    </message>
    <message id="strlocEpisodes_NotSet">
        <source>strlocEpisodes_NotSet</source>
        <translation>Not set</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Pain">
        <source>strlocEpisodesEmicrania_Pain</source>
        <translation>Pain</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Pain">
        <source>strlocEpisodesEmicrania_Creator_Pain</source>
        <translation>How strong was the pain?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Pain_Details">
        <source>strlocEpisodesEmicrania_Creator_Pain_Details</source>
        <translation>From 0 (no pain) to 10 (the worst pain).</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Duration">
        <source>strlocEpisodesEmicrania_Duration</source>
        <translation>Duration</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Duration">
        <source>strlocEpisodesEmicrania_Creator_Duration</source>
        <translation>How long did it last?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Duration_Details">
        <source>strlocEpisodesEmicrania_Creator_Duration_Details</source>
        <translation>In hours, up to 72.</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Disability">
        <source>strlocEpisodesEmicrania_Disability</source>
        <translation>Disability</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Disability">
        <source>strlocEpisodesEmicrania_Creator_Disability</source>
        <translation>How much did it hold you back?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Disability_Details">
        <source>strlocEpisodesEmicrania_Creator_Disability_Details</source>
        <translation>From 0 (your usual day) to 10 (you could do nothing).</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site">
        <source>strlocEpisodesEmicrania_Site</source>
        <translation>Where</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Site">
        <source>strlocEpisodesEmicrania_Creator_Site</source>
        <translation>Where did it hurt?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_OneSide">
        <source>strlocEpisodesEmicrania_Site_OneSide</source>
        <translation>One side</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_BothSides">
        <source>strlocEpisodesEmicrania_Site_BothSides</source>
        <translation>Both sides</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_Forehead">
        <source>strlocEpisodesEmicrania_Site_Forehead</source>
        <translation>Forehead</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Site_BackOfHead">
        <source>strlocEpisodesEmicrania_Site_BackOfHead</source>
        <translation>Back of the head</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura">
        <source>strlocEpisodesEmicrania_Aura</source>
        <translation>Aura</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Aura">
        <source>strlocEpisodesEmicrania_Creator_Aura</source>
        <translation>Did you have an aura?</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Creator_Aura_Details">
        <source>strlocEpisodesEmicrania_Creator_Aura_Details</source>
        <translation>Disturbances before the pain: of sight, of feeling or of speech.</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_None">
        <source>strlocEpisodesEmicrania_Aura_None</source>
        <translation>None</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Visual">
        <source>strlocEpisodesEmicrania_Aura_Visual</source>
        <translation>Sight</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Sensory">
        <source>strlocEpisodesEmicrania_Aura_Sensory</source>
        <translation>Tingling</translation>
    </message>
    <message id="strlocEpisodesEmicrania_Aura_Speech">
        <source>strlocEpisodesEmicrania_Aura_Speech</source>
        <translation>Speech</translation>
    </message>
    <message id="strlocEpisodesCistite_Burning">
        <source>strlocEpisodesCistite_Burning</source>
        <translation>Burning</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Burning">
        <source>strlocEpisodesCistite_Creator_Burning</source>
        <translation>How strong was the burning?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Burning_Details">
        <source>strlocEpisodesCistite_Creator_Burning_Details</source>
        <translation>From 0 (none) to 10 (the worst).</translation>
    </message>
    <message id="strlocEpisodesCistite_Urgency">
        <source>strlocEpisodesCistite_Urgency</source>
        <translation>Urgency</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Urgency">
        <source>strlocEpisodesCistite_Creator_Urgency</source>
        <translation>How strong was the urge to urinate?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Urgency_Details">
        <source>strlocEpisodesCistite_Creator_Urgency_Details</source>
        <translation>From 0 (as usual) to 10 (constant and pressing).</translation>
    </message>
    <message id="strlocEpisodesCistite_Emptying">
        <source>strlocEpisodesCistite_Emptying</source>
        <translation>Emptying</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Emptying">
        <source>strlocEpisodesCistite_Creator_Emptying</source>
        <translation>Did the bladder feel not empty?</translation>
    </message>
    <message id="strlocEpisodesCistite_Creator_Emptying_Details">
        <source>strlocEpisodesCistite_Creator_Emptying_Details</source>
        <translation>From 0 (not at all) to 10 (always, even right after urinating).</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_Date">
        <source>strlocEpisodesPCOS_Creator_Date</source>
        <translation>Date of this entry</translation>
    </message>
    <message id="strlocEpisodesPCOS_Weight">
        <source>strlocEpisodesPCOS_Weight</source>
        <translation>Weight</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_Weight">
        <source>strlocEpisodesPCOS_Creator_Weight</source>
        <translation>Your current weight</translation>
    </message>
    <message id="strlocEpisodesPCOS_QualityOfLife">
        <source>strlocEpisodesPCOS_QualityOfLife</source>
        <translation>Quality of life</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_QualityOfLife">
        <source>strlocEpisodesPCOS_Creator_QualityOfLife</source>
        <translation>How is your quality of life?</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_QualityOfLife_Details">
        <source>strlocEpisodesPCOS_Creator_QualityOfLife_Details</source>
        <translation>From 0 (very poor) to 10 (very good).</translation>
    </message>
    <message id="strlocEpisodesPCOS_HairAtypical">
        <source>strlocEpisodesPCOS_HairAtypical</source>
        <translation>Hair, unusual areas</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairAtypical">
        <source>strlocEpisodesPCOS_Creator_HairAtypical</source>
        <translation>Hair in unusual areas</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairAtypical_Details">
        <source>strlocEpisodesPCOS_Creator_HairAtypical_Details</source>
        <translation>Face, chest, back, belly: from 0 (none) to 10 (a lot).</translation>
    </message>
    <message id="strlocEpisodesPCOS_HairTypical">
        <source>strlocEpisodesPCOS_HairTypical</source>
        <translation>Hair, usual areas</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairTypical">
        <source>strlocEpisodesPCOS_Creator_HairTypical</source>
        <translation>Hair in the usual areas</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_HairTypical_Details">
        <source>strlocEpisodesPCOS_Creator_HairTypical_Details</source>
        <translation>Legs, arms, armpits: from 0 (little) to 10 (a lot).</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleStart">
        <source>strlocEpisodesPCOS_CycleStart</source>
        <translation>Period start</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_CycleStart">
        <source>strlocEpisodesPCOS_Creator_CycleStart</source>
        <translation>First day of the period</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleEnd">
        <source>strlocEpisodesPCOS_CycleEnd</source>
        <translation>Period end</translation>
    </message>
    <message id="strlocEpisodesPCOS_Creator_CycleEnd">
        <source>strlocEpisodesPCOS_Creator_CycleEnd</source>
        <translation>Last day of the period</translation>
    </message>
    <message id="strlocEpisodes_EmptyMonth">
        <source>strlocEpisodes_EmptyMonth</source>
        <translation>No episodes this month. Tap + to add one.</translation>
    </message>
    <message id="strlocProfilePatientDataButton">
        <source>strlocProfilePatientDataButton</source>
        <translation>Report for my doctor and my data</translation>
    </message>
    <message id="strlocPatientDataTitle">
        <source>strlocPatientDataTitle</source>
        <translation>My data</translation>
    </message>
    <message id="strlocPatientDataReportNote">
        <source>strlocPatientDataReportNote</source>
        <translation>Report for my doctor: a PDF of your therapies and episodes in the period you choose. It stays on this phone unless you send it.</translation>
    </message>
    <message id="strlocPatientDataLast30Days">
        <source>strlocPatientDataLast30Days</source>
        <translation>Last 30 days</translation>
    </message>
    <message id="strlocPatientDataLast3Months">
        <source>strlocPatientDataLast3Months</source>
        <translation>Last 3 months</translation>
    </message>
    <message id="strlocPatientDataBetween">
        <source>strlocPatientDataBetween</source>
        <translation>Between two dates</translation>
    </message>
    <message id="strlocPatientDataFrom">
        <source>strlocPatientDataFrom</source>
        <translation>First day of the report</translation>
    </message>
    <message id="strlocPatientDataTo">
        <source>strlocPatientDataTo</source>
        <translation>Last day of the report</translation>
    </message>
    <message id="strlocPatientDataOpenReport">
        <source>strlocPatientDataOpenReport</source>
        <translation>Open the report</translation>
    </message>
    <message id="strlocPatientDataMailReport">
        <source>strlocPatientDataMailReport</source>
        <translation>Send the report by e-mail</translation>
    </message>
    <message id="strlocPatientDataCopyNote">
        <source>strlocPatientDataCopyNote</source>
        <translation>Download my data: your profile, therapies with their diaries, episodes and favourites, as one JSON file and one CSV file per kind.</translation>
    </message>
    <message id="strlocPatientDataDownload">
        <source>strlocPatientDataDownload</source>
        <translation>Download my data</translation>
    </message>
    <message id="strlocPatientDataMailCopy">
        <source>strlocPatientDataMailCopy</source>
        <translation>Send my data by e-mail</translation>
    </message>
    <message id="strlocPatientDataCopySubject">
        <source>strlocPatientDataCopySubject</source>
        <translation>My Curavia data</translation>
    </message>
    <message id="strlocPatientDataChooseFolder">
        <source>strlocPatientDataChooseFolder</source>
        <translation>Choose where to save your data</translation>
    </message>
    <message id="strlocPatientDataSaved">
        <source>strlocPatientDataSaved</source>
        <translation>Saved in %1</translation>
    </message>
    <message id="strlocPatientDataWriteFailed">
        <source>strlocPatientDataWriteFailed</source>
        <translation>The file could not be written: %1</translation>
    </message>
    <message id="strlocPatientDataNoMail">
        <source>strlocPatientDataNoMail</source>
        <translation>No mail program is available on this device.</translation>
    </message>
    <message id="strlocReportTitle">
        <source>strlocReportTitle</source>
        <translation>Report for my doctor</translation>
    </message>
    <message id="strlocReportPatient">
        <source>strlocReportPatient</source>
        <translation>Patient: %1</translation>
    </message>
    <message id="strlocReportPeriod">
        <source>strlocReportPeriod</source>
        <translation>Period: %1 – %2</translation>
    </message>
    <message id="strlocReportMade">
        <source>strlocReportMade</source>
        <translation>Made on %1 with the Curavia app</translation>
    </message>
    <message id="strlocReportEmpty">
        <source>strlocReportEmpty</source>
        <translation>No therapy and no episode in this period.</translation>
    </message>
    <message id="strlocReportTherapies">
        <source>strlocReportTherapies</source>
        <translation>Therapies</translation>
    </message>
    <message id="strlocReportStripNote">
        <source>strlocReportStripNote</source>
        <translation>Each box is a week of the period: green the intakes taken, red those missed.</translation>
    </message>
    <message id="strlocReportTherapyDates">
        <source>strlocReportTherapyDates</source>
        <translation>From %1 to %2</translation>
    </message>
    <message id="strlocReportTimes">
        <source>strlocReportTimes</source>
        <translation>Intake times: %1</translation>
    </message>
    <message id="strlocReportFigures">
        <source>strlocReportFigures</source>
        <translation>Whole therapy up to today: due %1, taken %2, adherence %3</translation>
    </message>
    <message id="strlocReportPeriodFigures">
        <source>strlocReportPeriodFigures</source>
        <translation>In the period: due %1, taken %2</translation>
    </message>
    <message id="strlocReportEpisodes">
        <source>strlocReportEpisodes</source>
        <translation>Episodes</translation>
    </message>
    <message id="strlocReportEpisodeCount">
        <source>strlocReportEpisodeCount</source>
        <translation>Episodes in the period: %1</translation>
    </message>
    <message id="strlocReportDay">
        <source>strlocReportDay</source>
        <translation>Day</translation>
    </message>
    <message id="strlocReportNoTherapy">
        <source>strlocReportNoTherapy</source>
        <translation>No therapy in this period</translation>
    </message>
    <message id="strlocEpisodes_Menu_Delete_Confirm">
        <source>strlocEpisodes_Menu_Delete_Confirm</source>
        <translation>Do you really want to delete this episode?</translation>
    </message>
    <message id="strlocEpisodes_FutureDate">
        <source>strlocEpisodes_FutureDate</source>
        <translation>An episode cannot have a future date: choose today or a past day.</translation>
    </message>
    <message id="strlocEpisodesPCOS_CycleEndBeforeStart">
        <source>strlocEpisodesPCOS_CycleEndBeforeStart</source>
        <translation>The end of the period cannot be before its start.</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message id="strlocA11yClearText">
        <source>strlocA11yClearText</source>
        <translation>Clear the text</translation>
    </message>
    <message id="strlocA11yDismiss">
        <source>strlocA11yDismiss</source>
        <translation>Close</translation>
    </message>
    <message id="strlocA11yDay">
        <source>strlocA11yDay</source>
        <translation>Day</translation>
    </message>
    <message id="strlocA11yMonth">
        <source>strlocA11yMonth</source>
        <translation>Month</translation>
    </message>
    <message id="strlocA11yYear">
        <source>strlocA11yYear</source>
        <translation>Year</translation>
    </message>
    <message id="strlocA11yHour">
        <source>strlocA11yHour</source>
        <translation>Hour</translation>
    </message>
    <message id="strlocA11yMinute">
        <source>strlocA11yMinute</source>
        <translation>Minute</translation>
    </message>
    <message id="strlocA11yFavoriteAdd">
        <source>strlocA11yFavoriteAdd</source>
        <translation>Mark %1 as favourite</translation>
    </message>
    <message id="strlocA11yFavoriteRemove">
        <source>strlocA11yFavoriteRemove</source>
        <translation>Remove %1 from favourites</translation>
    </message>
    <message id="strlocA11yWebSite">
        <source>strlocA11yWebSite</source>
        <translation>Open the association's web site</translation>
    </message>
    <message id="strlocA11yAddTherapy">
        <source>strlocA11yAddTherapy</source>
        <translation>Add a therapy</translation>
    </message>
    <message id="strlocA11yAddEpisode">
        <source>strlocA11yAddEpisode</source>
        <translation>Add an episode</translation>
    </message>
    <message id="strlocA11yEpisodeChart">
        <source>strlocA11yEpisodeChart</source>
        <translation>Chart of %1: %2 episodes</translation>
    </message>
    <message id="strlocA11yEpisodeChartHighest">
        <source>strlocA11yEpisodeChartHighest</source>
        <translation>%1 up to %2</translation>
    </message>
    <message id="strlocA11yProduct">
        <source>strlocA11yProduct</source>
        <translation>Product</translation>
    </message>
</context>
</TS>
