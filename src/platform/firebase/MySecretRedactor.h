#pragma once

#include <string>
#include <string_view>

namespace curavia {

// Blanks the secrets that requests to the cloud carry, so that a text can be logged or shown: the
// values of query and form parameters such as auth=, key= and refresh_token=, and of JSON fields such
// as "idToken", "refreshToken" and "password".
class MySecretRedactor {
  public:
    static std::string redact(std::string_view text);

    static constexpr std::string_view kMask = "<redacted>";
};

}  // namespace curavia
