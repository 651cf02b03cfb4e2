/*
 * Compiles a rules file into a tree of levels that hold parsed read and write expressions, then
 * answers access questions by walking a path down that tree. Loading passes the document to
 * nodeFrom for each level, then to ruleFrom for each rule, then to Parser for each expression
 * text. Every problem met is appended to problems_ instead of stopping the load. A check evaluates
 * the rule at each level from the root down, with the wildcard bindings gathered so far, and the
 * first rule that yields true grants. Any recorded problem makes every check refuse, and the
 * shipped rules are parsed once and shared.
 */
#include "platform/embedded/MyEmbeddedRules.h"

#include <cctype>

#include "core/MyJson.h"
#include "platform/embedded/MyEmbeddedRulesText.h"

namespace curavia {

namespace {

// A value met while evaluating a rule. Evaluation errors (a member of null, a comparison of an
// error) make the whole rule refuse, as the hosted service does.
struct Value {
    // Auth and Token are opaque markers for `auth` and `auth.token`: members can be taken from
    // them, but they never compare equal, not even to themselves. flag is meaningful only for
    // Bool, text only for Text.
    enum class Kind { Null, Bool, Text, Auth, Token, Error };
    Kind kind = Kind::Null;
    bool flag = false;
    std::string text;

    // The default is Null with an empty text, so two nulls compare equal.
    static Value null() { return {}; }
    static Value boolean(bool b) { return {Kind::Bool, b, {}}; }
    static Value string(std::string s) { return {Kind::Text, false, std::move(s)}; }
    static Value error() { return {Kind::Error, false, {}}; }
};

using Bindings = std::map<std::string, std::string, std::less<>>;

}  // namespace

// One node of a parsed expression. Member and Not use operands[0], the binary ops use operands[0]
// and operands[1], and a Literal carries its value in literal.
struct MyEmbeddedRules::Expression {
    enum class Op { Literal, Variable, Auth, Member, Not, And, Or, Equal, NotEqual };
    Op op = Op::Literal;
    Value literal;
    std::string name;  // variable or member name
    std::vector<std::unique_ptr<Expression>> operands;

    Value evaluate(const std::optional<MyEmbeddedPrincipal>& auth, const Bindings& bindings) const {
        switch (op) {
            case Op::Literal:
                return literal;
            case Op::Variable: {
                // Only a wildcard already passed on the way down binds a variable; one not yet
                // bound at this depth is an error, so the rule refuses.
                const auto found = bindings.find(name);
                return found == bindings.end() ? Value::error() : Value::string(found->second);
            }
            case Op::Auth:
                // Signed out, auth is null, so `auth != null` is the test for a signed-in user,
                // and any member of it such as `auth.uid` is an error.
                return auth ? Value{Value::Kind::Auth, false, {}} : Value::null();
            case Op::Member:
                return member(operands[0]->evaluate(auth, bindings), auth);
            case Op::Not: {
                const Value v = operands[0]->evaluate(auth, bindings);
                // `!` of a non-boolean, such as `!auth`, is an error, not a truthiness test.
                return v.kind == Value::Kind::Bool ? Value::boolean(!v.flag) : Value::error();
            }
            case Op::And:
            case Op::Or: {
                const bool isAnd = op == Op::And;
                Value left = operands[0]->evaluate(auth, bindings);
                if (left.kind != Value::Kind::Bool) return Value::error();
                // The left side decides when it is false for && or true for ||, and the right side
                // is then not evaluated. Signed out, `auth != null && auth.uid == $uid` therefore
                // yields false instead of an error.
                if (left.flag != isAnd) return left;  // short circuit
                const Value right = operands[1]->evaluate(auth, bindings);
                // Both sides must be booleans; a text or null on either side is an error.
                return right.kind == Value::Kind::Bool ? right : Value::error();
            }
            case Op::Equal:
            case Op::NotEqual: {
                const Value a = operands[0]->evaluate(auth, bindings);
                const Value b = operands[1]->evaluate(auth, bindings);
                if (a.kind == Value::Kind::Error || b.kind == Value::Kind::Error) return Value::error();
                // Kinds must match, so the text 'true' is not equal to true, and null equals only
                // null.
                const bool same = a.kind == b.kind && a.flag == b.flag && a.text == b.text &&
                                  a.kind != Value::Kind::Auth && a.kind != Value::Kind::Token;
                return Value::boolean(op == Op::Equal ? same : !same);
            }
        }
        // Reached only for an op value outside the enumeration.
        return Value::error();
    }

    // Only `auth` and `auth.token` have members, and unknown names on them give null. A member of
    // anything else, null included, is an error.
    Value member(const Value& base, const std::optional<MyEmbeddedPrincipal>& auth) const {
        if (base.kind == Value::Kind::Auth && auth) {
            if (name == "uid") return Value::string(auth->uid);
            if (name == "token") return {Value::Kind::Token, false, {}};
            return Value::null();
        }
        if (base.kind == Value::Kind::Token && auth) {
            // admin is true or null, never false: `auth.token.admin == true` works, but
            // `auth.token.admin == false` is false even for a non-admin.
            if (name == "admin") return auth->admin ? Value::boolean(true) : Value::null();
            if (name == "email") return Value::string(auth->email);
            if (name == "email_verified") return Value::boolean(auth->emailVerified);
            if (name == "sub" || name == "user_id") return Value::string(auth->uid);
            return Value::null();
        }
        return Value::error();
    }
};

namespace {

using Expression = MyEmbeddedRules::Expression;
using Op = Expression::Op;

// Recursive-descent parser of one rule expression.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Succeeds only when the whole text is consumed. Leftover text fails with its position unless
    // an earlier failure already recorded a message.
    std::unique_ptr<Expression> parse(std::string& problem) {
        auto result = parseOr();
        skipSpace();
        if (!result || pos_ != text_.size()) {
            problem = error_.empty() ? "unexpected text at " + std::to_string(pos_) : error_;
            return nullptr;
        }
        return result;
    }

  private:
    static std::unique_ptr<Expression> node(Op op) {
        auto e = std::make_unique<Expression>();
        e->op = op;
        return e;
    }

    static std::unique_ptr<Expression> binary(Op op, std::unique_ptr<Expression> a,
                                              std::unique_ptr<Expression> b) {
        auto e = node(op);
        e->operands.push_back(std::move(a));
        e->operands.push_back(std::move(b));
        return e;
    }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Tokens are matched as raw text after spaces, so callers must try longer tokens before their
    // prefixes.
    bool accept(std::string_view token) {
        skipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // '$' is allowed only as the first character, and a word may begin with a digit; an empty
    // result means no identifier starts here.
    std::string identifier() {
        skipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                       text_[pos_] == '_' || (pos_ == start && text_[pos_] == '$')))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Only the first message is kept, so the earliest failure is the one reported.
    std::unique_ptr<Expression> fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return nullptr;
    }

    // Precedence from lowest: ||, &&, a single comparison, !, member access, primary. || and &&
    // group to the left.
    std::unique_ptr<Expression> parseOr() {
        auto left = parseAnd();
        while (left && accept("||")) {
            auto right = parseAnd();
            if (!right) return nullptr;
            left = binary(Op::Or, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Expression> parseAnd() {
        auto left = parseComparison();
        while (left && accept("&&")) {
            auto right = parseComparison();
            if (!right) return nullptr;
            left = binary(Op::And, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Expression> parseComparison() {
        auto left = parseUnary();
        if (!left) return nullptr;
        Op op;
        // === is tried before == and !== before !=; otherwise the shorter token would match and
        // leave '=' behind as unexpected text. Strict and loose forms mean the same here.
        if (accept("===") || accept("==")) {
            op = Op::Equal;
        } else if (accept("!==") || accept("!=")) {
            op = Op::NotEqual;
        } else {
            return left;
        }
        // Only one comparison per operand: in `$uid == auth.uid == true` the second == is left
        // over, and the whole parse fails.
        auto right = parseUnary();
        if (!right) return nullptr;
        return binary(op, std::move(left), std::move(right));
    }

    std::unique_ptr<Expression> parseUnary() {
        skipSpace();
        // A '!' that begins '!=' is not a negation, so a stray `!= x` reaches parsePrimary and
        // fails there as an unexpected character.
        if (pos_ < text_.size() && text_[pos_] == '!' && text_.substr(pos_, 2) != "!=") {
            ++pos_;
            auto operand = parseUnary();
            if (!operand) return nullptr;
            auto e = node(Op::Not);
            e->operands.push_back(std::move(operand));
            return e;
        }
        return parsePostfix();
    }

    std::unique_ptr<Expression> parsePostfix() {
        auto base = parsePrimary();
        while (base && accept(".")) {
            const std::string name = identifier();
            // Member names can't be empty or variables: `auth.` and `auth.$uid` both fail.
            if (name.empty() || name[0] == '$')
                return fail("member name expected at " + std::to_string(pos_));
            auto e = node(Op::Member);
            e->name = name;
            e->operands.push_back(std::move(base));
            base = std::move(e);
        }
        return base;
    }

    std::unique_ptr<Expression> parsePrimary() {
        skipSpace();
        if (pos_ >= text_.size()) return fail("expression expected at the end");
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            auto inner = parseOr();
            if (!inner) return nullptr;
            if (!accept(")")) return fail("')' expected at " + std::to_string(pos_));
            return inner;
        }
        if (c == '\'' || c == '"') {
            // Quoted texts have no escapes: a text ends at the next quote of the same kind, so the
            // other kind may appear inside.
            const std::size_t end = text_.find(c, pos_ + 1);
            if (end == std::string_view::npos) return fail("unterminated text");
            auto e = node(Op::Literal);
            e->literal = Value::string(std::string(text_.substr(pos_ + 1, end - pos_ - 1)));
            pos_ = end + 1;
            return e;
        }
        const std::size_t start = pos_;
        const std::string word = identifier();
        if (word.empty()) return fail("unexpected character at " + std::to_string(start));
        if (word[0] == '$') {
            auto e = node(Op::Variable);
            e->name = word;
            return e;
        }
        // Only auth, true, false and null are known words. Any other word fails the parse, and the
        // recorded problem then makes the whole rule set refuse.
        if (word == "auth") return node(Op::Auth);
        if (word == "true" || word == "false") {
            auto e = node(Op::Literal);
            e->literal = Value::boolean(word == "true");
            return e;
        }
        // A default node is a Literal holding Null.
        if (word == "null") return node(Op::Literal);
        return fail("unsupported name '" + word + "'");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// One level of the rules tree. Literal child keys are looked up before the wildcard, and read or
// write is null when the level has no such rule.
struct MyEmbeddedRules::Node {
    std::unique_ptr<Expression> read;
    std::unique_ptr<Expression> write;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> children;
    std::string wildcardName;  // "$uid"; empty when the level has no wildcard
    std::unique_ptr<Node> wildcard;
};

namespace {

std::unique_ptr<Expression> ruleFrom(const MyJson& value, const std::string& where,
                                     std::vector<std::string>& problems) {
    // A boolean rule becomes a Literal, the default op; anything but a boolean or a text is a
    // problem and leaves no rule.
    if (value.is_boolean()) {
        auto e = std::make_unique<Expression>();
        e->literal = Value::boolean(value.get<bool>());
        return e;
    }
    if (!value.is_string()) {
        problems.push_back(where + ": a rule must be a boolean or an expression text");
        return nullptr;
    }
    std::string problem;
    auto e = Parser(value.get_ref<const std::string&>()).parse(problem);
    // The problem is prefixed with its location, e.g. `rules/users/$uid/.read: unsupported name
    // 'now'`.
    if (!e) problems.push_back(where + ": " + problem);
    return e;
}

std::unique_ptr<MyEmbeddedRules::Node> nodeFrom(const MyJson& value, const std::string& where,
                                                std::vector<std::string>& problems) {
    // A node is returned even for a malformed level, so the tree never holds null children; the
    // recorded problem is what makes checks refuse.
    auto node = std::make_unique<MyEmbeddedRules::Node>();
    if (!value.is_object()) {
        problems.push_back(where + ": a rules level must be a map");
        return node;
    }
    for (const auto& [key, child] : value.items()) {
        std::string at = where;
        at += '/';
        at += key;
        if (key == ".read") {
            node->read = ruleFrom(child, at, problems);
        } else if (key == ".write") {
            node->write = ruleFrom(child, at, problems);
        } else if (key == ".indexOn") {
            // Indexes change nothing about access.
        } else if (!key.empty() && key[0] == '.') {
            // Any other dotted key, such as `.validate`, is reported rather than skipped, so a
            // rule that isn't enforced never loads silently.
            problems.push_back(at + ": unsupported rule");
        } else if (key[0] == '$') {
            // A second wildcard replaces the first, but the reported problem already makes every
            // check refuse.
            if (node->wildcard) problems.push_back(at + ": a level may have one wildcard only");
            node->wildcardName = key;
            node->wildcard = nodeFrom(child, at, problems);
        } else {
            node->children[key] = nodeFrom(child, at, problems);
        }
    }
    return node;
}

}  // namespace

MyEmbeddedRules::MyEmbeddedRules(std::string_view rulesJson) {
    const MyJson document = parseJsonOrDiscarded(rulesJson);
    // Anything but a JSON map with a "rules" member leaves an empty root and one problem.
    if (document.is_discarded() || !document.is_object() || !document.contains("rules")) {
        problems_.push_back("the text is not a rules file (a map with \"rules\")");
        root_ = std::make_unique<Node>();
        return;
    }
    root_ = nodeFrom(document["rules"], "rules", problems_);
}

MyEmbeddedRules::~MyEmbeddedRules() = default;
MyEmbeddedRules::MyEmbeddedRules(MyEmbeddedRules&&) noexcept = default;
MyEmbeddedRules& MyEmbeddedRules::operator=(MyEmbeddedRules&&) noexcept = default;

const MyEmbeddedRules& MyEmbeddedRules::shipped() {
    // Built on the first call and kept for the program's life; C++ runs this initialization once
    // even when threads race to it.
    static const MyEmbeddedRules rules(kEmbeddedDatabaseRules);
    return rules;
}

bool MyEmbeddedRules::canRead(const std::optional<MyEmbeddedPrincipal>& auth,
                              const std::vector<std::string>& path) const {
    return allows(auth, path, false);
}

bool MyEmbeddedRules::canWrite(const std::optional<MyEmbeddedPrincipal>& auth,
                               const std::vector<std::string>& path) const {
    return allows(auth, path, true);
}

bool MyEmbeddedRules::allows(const std::optional<MyEmbeddedPrincipal>& auth,
                             const std::vector<std::string>& path, bool write) const {
    // Rules that could not be understood grant nothing at all rather than something unintended.
    if (!problems_.empty()) return false;
    Bindings bindings;
    const Node* node = root_.get();
    // At each level the rule is evaluated with the bindings gathered so far. True grants the path
    // and everything under it; false, null or an error only means this level grants nothing, and
    // the walk goes on.
    for (std::size_t depth = 0;; ++depth) {
        const auto& rule = write ? node->write : node->read;
        if (rule) {
            const Value v = rule->evaluate(auth, bindings);
            if (v.kind == Value::Kind::Bool && v.flag) return true;
        }
        // The walk stops at the asked location, so a rule below it never grants it: `users` is
        // refused even if every `users/$uid` is readable. An empty path consults only the root's
        // rule.
        if (depth == path.size()) return false;
        const std::string& key = path[depth];
        // A literal key wins over the wildcard. The wildcard binds its name to the key for the
        // rules below. With `users/$uid/.read` set to `auth.uid == $uid`, path [users, u1] and uid
        // u1: root and users have no rule, $uid becomes u1, and the rule is true at depth 2.
        if (const auto found = node->children.find(key); found != node->children.end()) {
            node = found->second.get();
        } else if (node->wildcard) {
            bindings[node->wildcardName] = key;
            node = node->wildcard.get();
        } else {
            // A key that is neither listed nor matched by a wildcard has no rules below it, so it
            // is refused.
            return false;
        }
    }
}

}  // namespace curavia
