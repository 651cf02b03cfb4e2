/*
 * Holds the length rules of the profile fields and the address check, shared by the sign-up form
 * and the profile editor. errorFor judges a finished value, limit stops typing past the maximum,
 * and isPlausibleEmailAddress screens a new account's address.
 */
#include "screens/account/MyProfileFieldRules.h"

#include <QRegularExpression>

#include "screens/account/MyModifierStringOneLineViewController.h"
#include "ui/MyTextField.h"
#include "ui/MyTexts.h"

namespace curavia {

const MyProfileFieldRule MyProfileFieldRule::name{3, 100, "strlocRegistrationNameError", false};
const MyProfileFieldRule MyProfileFieldRule::surname{3, 100, "strlocRegistrationSurnameError", false};
// A patient may take the phone number back out of the profile.
const MyProfileFieldRule MyProfileFieldRule::phone{3, 100, "strlocRegistrationPhoneError", true};

QString MyProfileFieldRule::errorFor(const QString& value, bool signingUp) const {
    // Example: a phone emptied in the profile editor gets no error, so it is removed; the same
    // empty phone on sign-up falls through to 0 < 3 and gets its error.
    if (value.isEmpty() && mayBeRemoved && !signingUp) return {};
    if (value.size() < minLength) return MyTexts::text(errorKey);
    if (value.size() > maxLength) return MyTexts::text("strlocProfileFieldTooLong").arg(maxLength);
    return {};
}

void MyProfileFieldRule::limit(MyTextField* field) const {
    const int longest = maxLength;
    field->setShouldChange([field, longest](int start, int length, const QString& replacement) {
        return MyModifierStringOneLineViewController::shouldChange(int(field->text().size()), start, length,
                                                                   replacement, longest);
    });
}

bool isPlausibleEmailAddress(const QString& email) {
    static const QRegularExpression plausible(
        QStringLiteral("^[^@\\s]{1,64}@(?:[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?\\.)+(?:\\p{L}{2,}"
                       "|xn--[a-z0-9-]+)$"));
    // The length test runs first, so overlong text never reaches the pattern, which also takes an
    // "xn--" encoded top-level name.
    return email.size() <= 254 && plausible.match(email).hasMatch();
}

}  // namespace curavia
