/*
 * Wraps std::regex behind a private struct, so users of the header do not include <regex>. The
 * constructor compiles the pattern, and matching and replacing then use that one compiled
 * expression.
 */
#include "engine/text/Regex.h"

#include <regex>

#include "engine/base/Exceptions.h"

namespace Engine {

struct Regex::Compiled {
    std::regex expression;
};

Regex::Regex(std::string_view pattern) : _pattern(pattern) {
    try {
        _compiled = std::make_unique<Compiled>(Compiled{std::regex(_pattern, std::regex::ECMAScript)});
    } catch (const std::regex_error& error) {
        throw ArgumentException("The regular expression \"" + _pattern + "\" does not parse: " + error.what(), "pattern");
    }
}

Regex::~Regex() = default;

bool Regex::IsMatch(std::string_view text) const {
    // Searches, so a match anywhere in the text is enough.
    return std::regex_search(text.begin(), text.end(), _compiled->expression);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string result;
    result.reserve(text.size());
    // Copied to a std::string because regex_replace does not take a string_view.
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), _compiled->expression, std::string(replacement));
    return result;
}

} // namespace Engine
