#pragma once
// A compiled regular expression (ECMAScript syntax, std::regex) for the text clean-ups of displays,
// such as stripping rich-text tags. Compile once and keep it: compiling is slow, matching is not.
//
// Text is matched as UTF-8 bytes: '.' matches one byte (never a line break), so a pattern that matches
// runs of any characters ("<.+?>") treats multi-byte letters as it should, while a pattern that
// counts single characters would count bytes.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Regex {
public:
    // ArgumentException naming the pattern when it does not parse.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const std::string& Pattern() const noexcept { return _pattern; }
    bool IsMatch(std::string_view text) const;
    // Every non-overlapping match replaced by `replacement` ("$&" and "$1".. refer to the match).
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::string _pattern;
    std::unique_ptr<Compiled> _compiled;
};

} // namespace Engine
