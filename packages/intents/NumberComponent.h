#pragma once
// The spoken number of an intent: written by the number word (with where the number stands in the
// sentence) and by the amount words ("a lot", "tons"; with an empty character range).
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/classifier/SplitUtterance.h"

namespace Verrin::Intents {

struct NumberComponent {
    static constexpr std::string_view FullTypeName = "Verrin.Intents.NumberComponent";

    double Value = 0;
    SplitUtterance::CharacterSpan CharacterRange;

    // The value only: where a number stood is no part of the grammar.
    void AppendHash(Engine::Hash128& hash) const { hash.Append(Value); }

    friend bool operator==(const NumberComponent&, const NumberComponent&) = default;
};

inline void to_json(nlohmann::json& json, const NumberComponent& component) {
    json = nlohmann::json{{"Value", component.Value},
                          {"CharacterRange", {component.CharacterRange.Start, component.CharacterRange.End}}};
}
inline void from_json(const nlohmann::json& json, NumberComponent& component) {
    component = {};
    component.Value = json.at("Value").get<double>();
    if (json.contains("CharacterRange")) {
        const auto& range = json.at("CharacterRange");
        component.CharacterRange = {range.at(0).get<int32_t>(), range.at(1).get<int32_t>()};
    }
}

} // namespace Verrin::Intents
