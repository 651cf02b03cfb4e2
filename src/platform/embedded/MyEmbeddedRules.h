#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curavia {

// Who asks: absent when nobody is signed in.
struct MyEmbeddedPrincipal {
    std::string uid;
    std::string email;
    bool emailVerified = false;
    bool admin = false;  // the admin claim of the ID token
};

// The access rules of the database, read from the hosted service's rules file format: ".read" and
// ".write" expressions on a tree of literal keys and "$variable" wildcards. A grant at a location
// covers everything below it; whatever no rule grants is refused.
//
// The expressions understood are the ones the rules file needs: `auth`, `auth.uid`,
// `auth.token.<claim>`, `$variables`, `true`, `false`, `null`, quoted texts, `==`, `===`, `!=`,
// `!==`, `!`, `&&`, `||` and parentheses. Anything else never grants (and is reported by `problems`),
// so an unsupported rule fails closed.
class MyEmbeddedRules {
  public:
    // Rules from the text of a rules file; a text that is not such a file grants nothing.
    explicit MyEmbeddedRules(std::string_view rulesJson);
    ~MyEmbeddedRules();
    MyEmbeddedRules(MyEmbeddedRules&&) noexcept;
    MyEmbeddedRules& operator=(MyEmbeddedRules&&) noexcept;

    // The rules shipped with the app (resources/cloud/database.rules.json).
    static const MyEmbeddedRules& shipped();

    bool canRead(const std::optional<MyEmbeddedPrincipal>& auth, const std::vector<std::string>& path) const;
    bool canWrite(const std::optional<MyEmbeddedPrincipal>& auth, const std::vector<std::string>& path) const;

    // What could not be understood while reading the rules; empty when all is well.
    const std::vector<std::string>& problems() const { return problems_; }

    struct Expression;
    struct Node;

  private:
    bool allows(const std::optional<MyEmbeddedPrincipal>& auth, const std::vector<std::string>& path,
                bool write) const;

    std::unique_ptr<Node> root_;
    std::vector<std::string> problems_;
};

}  // namespace curavia
