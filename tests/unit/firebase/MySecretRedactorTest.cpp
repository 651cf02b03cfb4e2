/*
 * Checks, case by case, that `redact` replaces with "<redacted>" the values of the secret query
 * parameters (`auth`, `key`, `refresh_token`) and secret JSON fields (`password` and the ID and
 * refresh tokens), and leaves all other text unchanged.
 */
#include <gtest/gtest.h>

#include "platform/firebase/MySecretRedactor.h"

namespace curavia {
namespace {

// A query value ends at "&", "#" or the end of the text. A JSON value ends at an unescaped quote.
// Spaces around a redacted field's colon are dropped. Names must match whole, so "monkey",
// "author" and "keyword" stay. A bare word, or empty text, is left alone. An unterminated value is
// blanked to the end and given a closing quote.
TEST(MySecretRedactorTest, SecretsAreBlankedAndTheRestKept) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"GET https://db.example/prod/users/u1.json?auth=eyJ.abc.def failed",
         "GET https://db.example/prod/users/u1.json?auth=<redacted> failed"},
        {"http://h/x.json?ns=demo&auth=T0K&shallow=true",
         "http://h/x.json?ns=demo&auth=<redacted>&shallow=true"},
        {"POST https://h/v1/accounts:lookup?key=AIzaK#frag",
         "POST https://h/v1/accounts:lookup?key=<redacted>#frag"},
        {"grant_type=refresh_token&refresh_token=R1-secret",
         "grant_type=refresh_token&refresh_token=<redacted>"},
        {R"({"email":"a@b.it","password":"p\"w d","returnSecureToken":true})",
         R"({"email":"a@b.it","password":"<redacted>","returnSecureToken":true})"},
        {R"({"idToken" : "I1", "refreshToken":"R1", "localId":"u1"})",
         R"({"idToken":"<redacted>", "refreshToken":"<redacted>", "localId":"u1"})"},
        {R"({"id_token":"I2","refresh_token":"R2","user_id":"u1"})",
         R"({"id_token":"<redacted>","refresh_token":"<redacted>","user_id":"u1"})"},
        {"monkey=1&author=2&keyword=3", "monkey=1&author=2&keyword=3"},
        {"password", "password"},
        {R"({"password":"unterminated)", R"({"password":"<redacted>")"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MySecretRedactor::redact(c.text), c.expected);
    }
}

}  // namespace
}  // namespace curavia
