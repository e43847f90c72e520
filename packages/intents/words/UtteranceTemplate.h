#pragma once
// A phrase template: a format text with numbered holes ("make {0} bigger") and the arguments that fill
// them. An argument is a grammar word (appended as it is), a nested template (becomes a formattable
// word), nothing (nullptr: adds nothing), or text and numbers, which are lower-cased into the text
// around them ("make{0}bigger" with "Big" is the one word "makebigbigger").
//
//   UtteranceTemplate("make {0} {1}", opt("it"), either({"bigger", "larger"}))
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packages/intents/words/UtteranceFwd.h"

namespace Engine {
class Hash128;
}

namespace Verrin::Intents {

class UtteranceTemplate;

// One argument of a template.
struct TemplateArgument {
    enum class Kind { Null, Word, Text };
    Kind kind = Kind::Null;
    WordPtr word;
    std::string text;

    TemplateArgument(std::nullptr_t) noexcept {}
    template <class W>
        requires std::is_base_of_v<UtteranceWord, W>
    TemplateArgument(std::shared_ptr<W> w) : kind(w ? Kind::Word : Kind::Null), word(std::move(w)) {}
    TemplateArgument(const char* value);
    TemplateArgument(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    TemplateArgument(std::string_view value) : kind(Kind::Text), text(value) {}
    TemplateArgument(int32_t value);
    TemplateArgument(double value);
    // A nested template becomes a formattable word.
    TemplateArgument(const UtteranceTemplate& value);
};

class UtteranceTemplate {
public:
    UtteranceTemplate() = default;
    UtteranceTemplate(const char* format) : _format(format == nullptr ? "" : format) {}
    UtteranceTemplate(std::string format) : _format(std::move(format)) {}
    template <class First, class... Rest>
    UtteranceTemplate(std::string_view format, First&& first, Rest&&... rest) : _format(format) {
        _arguments.reserve(1 + sizeof...(Rest));
        _arguments.emplace_back(std::forward<First>(first));
        (_arguments.emplace_back(std::forward<Rest>(rest)), ...);
    }

    const std::string& Format() const noexcept { return _format; }
    const std::vector<TemplateArgument>& Arguments() const noexcept { return _arguments; }
    std::size_t ArgumentCount() const noexcept { return _arguments.size(); }

    // The raw format text, then each argument: a word's hash, a text's text (as written); nothing for null.
    void AppendHash(Engine::Hash128& hash) const;

private:
    std::string _format;
    std::vector<TemplateArgument> _arguments;
};

} // namespace Verrin::Intents
