/*
 * Parses a predicate format into attribute and argument pairs with a small cursor-based Parser,
 * then tests entities against them. withFormat pairs the n-th "%@" with the n-th argument and
 * fails unless the whole text is read and every argument is used; matches requires every pair to
 * hold.
 */
#include "store/MyPredicate.h"

namespace curavia {

namespace {

// A reader over the predicate text that accepts only: name == %@ (&& name == %@)*.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Whitespace is skipped first; substr stops at the end of the text, so a token cut short there
    // fails and is not consumed.
    bool literal(std::string_view token) {
        skipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // An attribute name: a letter or "_", then letters, digits or "_".
    std::optional<std::string> name() {
        skipSpace();
        const std::size_t start = pos_;
        auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (pos_ >= text_.size() || !isAlpha(text_[pos_])) return std::nullopt;
        while (pos_ < text_.size() && (isAlpha(text_[pos_]) || isDigit(text_[pos_]))) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    bool atEnd() {
        skipSpace();
        return pos_ == text_.size();
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<MyPredicate> MyPredicate::withFormat(std::string_view format,
                                                   std::vector<MyAttributeValue> arguments) {
    Parser parser(format);
    MyPredicate predicate;
    // A do-while, so an empty format, having no first name, fails. For example, "a == %@ && b ==
    // %@" with two arguments gives two comparisons, and with three it fails at the final check.
    do {
        auto attribute = parser.name();
        if (!attribute || !parser.literal("==") || !parser.literal("%@")) return std::nullopt;
        // More placeholders than arguments fail here, before the argument vector is indexed past
        // its end.
        if (predicate.comparisons_.size() == arguments.size()) return std::nullopt;
        predicate.comparisons_.push_back(
            {std::move(*attribute), std::move(arguments[predicate.comparisons_.size()])});
    } while (parser.literal("&&"));
    if (!parser.atEnd() || predicate.comparisons_.size() != arguments.size()) return std::nullopt;
    return predicate;
}

bool MyPredicate::matches(const MyManagedObject& object) const {
    for (const auto& comparison : comparisons_) {
        const int index = object.description().indexOf(comparison.attribute);
        // Numbers compare by value across kinds (1 == 1.0 == true), as they do in the store.
        if (index < 0 || !(object.value(index) == comparison.value)) return false;
    }
    // An empty comparison list matches every object.
    return true;
}

}  // namespace curavia
