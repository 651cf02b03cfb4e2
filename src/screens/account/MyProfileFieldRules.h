#pragma once

#include <QString>

namespace curavia {

class MyTextField;

// The rule of one profile field, the same wherever the patient types it: on the sign-up form and
// in the profile's editor. Lengths count UTF-16 units, as the text fields do.
struct MyProfileFieldRule {
    int minLength;
    int maxLength;
    // The message for a value shorter than minLength.
    const char* errorKey;
    // Whether the profile may hold none: an emptied value is removed, not refused. A new account
    // still gives it.
    bool mayBeRemoved;

    // The alert text for a value the rule refuses; empty for one it takes.
    QString errorFor(const QString& value, bool signingUp) const;
    // The field takes no edit that leaves more than maxLength units.
    void limit(MyTextField* field) const;

    static const MyProfileFieldRule name;
    static const MyProfileFieldRule surname;
    static const MyProfileFieldRule phone;
};

// An address a new account may be made with: one "@" between a local part and a domain of dotted
// names ending in a top-level name of two letters or more ("local@domain.tld"), no blanks, at most
// 254 units. It catches the slips of typing ("a@b", "anna@gmail"), not whether the mailbox exists.
bool isPlausibleEmailAddress(const QString& email);

}  // namespace curavia
