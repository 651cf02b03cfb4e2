#pragma once

#include <functional>
#include <string>

#include "core/MyError.h"

namespace curavia {

// Errors of a deletion, beside the services' own.
inline constexpr const char* kAccountDeletionDomain = "CuraviaAccountDeletion";
enum MyAccountDeletionCode : long {
    // A deletion confirmed earlier on this device was finished at this sign-in: the account is gone.
    kAccountDeletionFinished = 1,
    // The account is gone from the cloud, but the device's copy of the user's data could not be
    // removed (the store refused the change).
    kAccountDeletionDeviceDataKept = 2,
};

// Deleting the signed-in user's account for good. The password is asked again and only used to sign
// the account in once more. Then, in this order: the user's cloud node is removed, then the account
// at the authentication service, then the device's data of the user (entities, reminders, stored
// credentials, the kept session, pending cloud writes and record bases), and the user is signed out.
// While the cloud has not done both, nothing of the device is removed: a failure leaves the user
// signed in with the data, to try again.
//
// Once the password is confirmed the outbox sends nothing more of the user's, and the removal waits
// until a write already on its way was answered: landing after the removal, it would bring the node
// back. A removal that failed and surely removed nothing (or the node reads as still there) lets the
// user's writes and live updates go on at once.
//
// The device marks the user before it asks the cloud for anything, and clears the mark when it is
// done. A deletion that broke off after the node went (the connection dropped) is finished at the
// user's next sign-in on this device: a marked user whose node reads null is deleted before
// anything else of the sign-in happens (before the pending writes, which would bring the node back).
// A marked user whose node is still there never reached the cloud's deletion: the mark is cleared
// and the sign-in goes on. A new account has no mark, so its missing node means no deletion.
class MyAccountDeletion {
  public:
    using Completion = std::function<void(MyOptionalError error)>;

    // The whole deletion for the signed-in user; the completion (main queue) gets the error of the
    // step that failed (a wrong password is the authentication service's refusal), or absent once
    // the user was deleted and signed out.
    static void deleteSignedInAccount(const std::string& password, Completion completion);

    // Whether a deletion of the user was confirmed on this device and not finished.
    static bool isPending(const std::string& userId);
    // At sign-in of a marked user: finishes the deletion when the node reads null (the completion
    // then gets kAccountDeletionFinished, and the user is signed out), or clears the mark when the
    // node is there (`goOn` is then called instead, with nothing changed). A read that fails is
    // handed to the completion; the mark stays.
    static void resumePending(const std::string& userId, std::function<void()> goOn, Completion completion);

    // The device's part: the user's entities, the files written from them in the app's folders
    // (reports, mail attachments, exports), scheduled
    // reminders, pending cloud writes, record bases, stored credentials and kept session; then the
    // user is signed out. Answers kAccountDeletionDeviceDataKept when the store kept the entities.
    static MyOptionalError removeDeviceData(const std::string& userId);
};

}  // namespace curavia
