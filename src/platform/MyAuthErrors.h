#pragma once

#include <string_view>

#include "core/MyError.h"
#include "platform/MyAuthService.h"

namespace curavia {

// The one table of sign-in errors for every backend: the authentication service's error text
// ("WEAK_PASSWORD : Password should be at least 6 characters") becomes kAuthErrorDomain with the
// numeric code the screens test, and a description for people followed by the service's text.
// An unknown text is kAuthErrorInternal.
MyError authErrorFromServerMessage(std::string_view message);

// The reason of a service's error text: "WEAK_PASSWORD : Password should ..." -> "WEAK_PASSWORD".
std::string_view authErrorReason(std::string_view message);

}  // namespace curavia
