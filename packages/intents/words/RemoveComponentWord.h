#pragma once
// Removes one intent component type after its word. Equal to any remove word of the same type.
#include "packages/intents/words/ComponentWord.h"
#include "packages/intents/IntentComponentTypes.h"

namespace Verrin::Intents {

class RemoveComponentWord final : public ComponentWord {
public:
    RemoveComponentWord() = default;
    RemoveComponentWord(WordPtr word, const IntentComponentType& componentType)
        : ComponentWord(std::move(word)), _componentType(&componentType) {}

    // Registered types live for the whole program.
    const IntentComponentType* ComponentType() const noexcept { return _componentType; }

    std::string_view FullTypeName() const override { return "Verrin.Intents.RemoveComponentWord"; }
    void AddComponents(const SplitUtterance& utterance, Intent& intent, Match match) const override;
    using ComponentWord::Equals;
    bool Equals(const ComponentWord& other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;

private:
    const IntentComponentType* _componentType = nullptr;
};

} // namespace Verrin::Intents
