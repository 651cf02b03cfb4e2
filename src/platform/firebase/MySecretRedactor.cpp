/*
 * Masks secret values in free text with two passes over the whole text: first name=value
 * parameters whose name is in kParameters, then JSON string fields whose name is in kJsonFields.
 * Each pass copies the text one character at a time. Where a listed name matches, it writes the
 * name with MySecretRedactor::kMask in place of the value and resumes after the value. Names match
 * case for case, so a differently cased name is copied unchanged.
 */
#include "platform/firebase/MySecretRedactor.h"

#include <array>
#include <cctype>

namespace curavia {

namespace {

constexpr std::array<std::string_view, 9> kParameters = {"auth",         "key",           "access_token",
                                                         "id_token",     "refresh_token", "idToken",
                                                         "refreshToken", "oobCode",       "password"};

constexpr std::array<std::string_view, 9> kJsonFields = {"idToken",      "refreshToken", "password",
                                                         "newPassword",  "id_token",     "refresh_token",
                                                         "access_token", "oobCode",      "auth"};

// A name counts only at the start of the text or right after a separator, so a listed name inside
// a longer one, such as key in monkey=1, is left alone.
bool startsParameter(std::string_view text, std::size_t at) {
    if (at == 0) return true;
    const char before = text[at - 1];
    return before == '?' || before == '&' || before == ';' ||
           std::isspace(static_cast<unsigned char>(before)) || before == '"' || before == '\'' ||
           before == '(';
}

// '=' is not among these, so in auth=a=b the whole of a=b is masked.
bool endsParameterValue(char c) {
    return c == '&' || c == '#' || c == '"' || c == '\'' || c == ';' || c == ')' ||
           std::isspace(static_cast<unsigned char>(c));
}

// name=value pairs of URLs and form bodies.
std::string redactParameters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool masked = false;
        if (startsParameter(text, i)) {
            for (const auto name : kParameters) {
                // The name must be followed directly by '='; an empty value at the very end still
                // masks, so "auth=" gives "auth=<redacted>".
                if (text.substr(i, name.size()) != name || i + name.size() >= text.size() ||
                    text[i + name.size()] != '=')
                    continue;
                std::size_t end = i + name.size() + 1;
                while (end < text.size() && !endsParameterValue(text[end])) ++end;
                out.append(name).append("=").append(MySecretRedactor::kMask);
                i = end;
                masked = true;
                break;
            }
        }
        if (!masked) out.push_back(text[i++]);
    }
    return out;
}

// "name": "value" pairs of JSON texts; the string value is replaced whole, escapes included.
std::string redactJsonFields(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool masked = false;
        if (text[i] == '"') {
            for (const auto name : kJsonFields) {
                // Only a string value is masked: after the quoted name come optional spaces, ':'
                // and a quote. A number or null after the colon is copied unchanged.
                if (text.substr(i + 1, name.size()) != name || i + 1 + name.size() >= text.size() ||
                    text[i + 1 + name.size()] != '"')
                    continue;
                std::size_t at = i + name.size() + 2;
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at >= text.size() || text[at] != ':') continue;
                ++at;
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at >= text.size() || text[at] != '"') continue;
                // A backslash skips the next character, so an escaped quote does not end the
                // value: "idToken" : "a\"b" becomes "idToken":"<redacted>", and the spaces around
                // the colon are dropped.
                std::size_t end = at + 1;
                while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                out.append("\"").append(name).append("\":\"").append(MySecretRedactor::kMask).append("\"");
                // A step of 2 may pass the end, and an unclosed value runs to the end; both stop
                // at text.size().
                i = end < text.size() ? end + 1 : text.size();
                masked = true;
                break;
            }
        }
        if (!masked) out.push_back(text[i++]);
    }
    return out;
}

}  // namespace

std::string MySecretRedactor::redact(std::string_view text) {
    // Parameters go first, so a URL quoted inside JSON is masked as well; the mask holds no quote
    // or '=' for the second pass to catch.
    return redactJsonFields(redactParameters(text));
}

}  // namespace curavia
