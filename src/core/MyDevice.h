#pragma once

#include <optional>
#include <string>

namespace curavia {

// The device's time zone and locale. They come from the environment (TZ, LC_ALL / LC_MESSAGES /
// LANG) and can be set explicitly, as tests do (Europe/Rome and it_IT are the reference).
class MyDevice {
  public:
    // IANA id such as "Europe/Rome".
    static std::string timeZoneId();
    // ICU locale id such as "it_IT"; "en_US" when the environment names none.
    static std::string localeId();
    // Two-letter language of the locale ("it", "en").
    static std::string language();

    static void setTimeZoneId(std::optional<std::string> zone);
    static void setLocaleId(std::optional<std::string> locale);
};

}  // namespace curavia
