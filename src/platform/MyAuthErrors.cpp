/*
 * Turns the authentication service's error text into a MyError by matching its leading reason word
 * against a fixed table. authErrorFromServerMessage cuts that word with authErrorReason, scans
 * kKnownErrors in order, and appends the service's full text in parentheses to the table's
 * description. Several reasons share one code, so a screen that tests the code treats
 * INVALID_PASSWORD and MISSING_PASSWORD alike.
 */
#include "platform/MyAuthErrors.h"

#include <string>

namespace curavia {

namespace {

// One row: the reason word exactly as the service sends it, the code the screens test, and the
// text shown to people.
struct KnownError {
    std::string_view reason;
    MyAuthErrorCode code;
    std::string_view description;
};

// Matching is exact and case-sensitive; if a reason were listed twice, only its first row would
// ever be used, since the scan stops at the first match.
constexpr KnownError kKnownErrors[] = {
    {"INVALID_LOGIN_CREDENTIALS", kAuthErrorInvalidCredentials,
     "The e-mail address or the password is wrong."},
    {"USER_DISABLED", kAuthErrorUserDisabled, "The account has been disabled."},
    {"EMAIL_EXISTS", kAuthErrorEmailAlreadyInUse, "The e-mail address is already in use by another account."},
    {"INVALID_EMAIL", kAuthErrorInvalidEmail, "The e-mail address is badly formatted."},
    {"INVALID_PASSWORD", kAuthErrorWrongPassword, "The password is wrong."},
    {"MISSING_PASSWORD", kAuthErrorWrongPassword, "A password must be given."},
    {"TOO_MANY_ATTEMPTS_TRY_LATER", kAuthErrorTooManyRequests,
     "Too many failed sign-ins: the account is blocked for a while. Try again later or reset the password."},
    {"EMAIL_NOT_FOUND", kAuthErrorUserNotFound, "There is no account with this e-mail address."},
    {"USER_NOT_FOUND", kAuthErrorUserNotFound, "The account no longer exists."},
    {"WEAK_PASSWORD", kAuthErrorWeakPassword, "The password must be 6 to 4096 characters long."},
    {"MISSING_EMAIL", kAuthErrorMissingEmail, "An e-mail address must be given."},
    {"EXPIRED_OOB_CODE", kAuthErrorExpiredActionCode, "The password-reset code has expired."},
    {"INVALID_OOB_CODE", kAuthErrorInvalidActionCode,
     "The password-reset code is wrong or was already used."},
    {"MISSING_OOB_CODE", kAuthErrorInvalidActionCode, "A password-reset code must be given."},
    {"INVALID_REFRESH_TOKEN", kAuthErrorInvalidUserToken,
     "The saved session is no longer valid: sign in again."},
    {"INVALID_ID_TOKEN", kAuthErrorInvalidUserToken, "The session is no longer valid: sign in again."},
    {"TOKEN_EXPIRED", kAuthErrorInvalidUserToken, "The session has expired: sign in again."},
};

}  // namespace

// Cuts at the first space or colon: "WEAK_PASSWORD : Password..." stops at index 13 and gives
// "WEAK_PASSWORD"; a text with neither, such as "TOKEN_EXPIRED", comes back whole; an empty
// message gives an empty reason.
std::string_view authErrorReason(std::string_view message) {
    return message.substr(0, message.find_first_of(" :"));
}

MyError authErrorFromServerMessage(std::string_view message) {
    const std::string_view reason = authErrorReason(message);
    // For example, "EMAIL_EXISTS" gives kAuthErrorEmailAlreadyInUse with "The e-mail address is
    // already in use by another account. (EMAIL_EXISTS)".
    for (const auto& known : kKnownErrors)
        if (known.reason == reason)
            return {kAuthErrorDomain, known.code,
                    std::string(known.description) + " (" + std::string(message) + ")"};
    // No row matched, an empty or unknown reason included: the generic internal code, still
    // carrying the service's text.
    return {kAuthErrorDomain, kAuthErrorInternal,
            "The authentication service refused the request (" + std::string(message) + ")."};
}

}  // namespace curavia
