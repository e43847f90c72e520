#pragma once
// Sets one intent component (adding or replacing that type) after its word. Equal only to a set
// word holding the very same component object: templates that share one static word share its node,
// while two words built with equal values make separate nodes.
#include <memory>

#include "packages/intents/words/ComponentWord.h"
#include "packages/intents/IntentComponentTypes.h"

namespace Verrin::Intents {

class SetComponentWord final : public ComponentWord {
public:
    SetComponentWord() = default;
    SetComponentWord(WordPtr word, std::shared_ptr<const IntentComponentValue> component)
        : ComponentWord(std::move(word)), _component(std::move(component)) {}

    const std::shared_ptr<const IntentComponentValue>& Component() const noexcept { return _component; }

    std::string_view FullTypeName() const override { return "Verrin.Intents.SetComponentWord"; }
    void AddComponents(const SplitUtterance& utterance, Intent& intent, Match match) const override;
    using ComponentWord::Equals;
    bool Equals(const ComponentWord& other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    // "SetComponent<" type name ">:\n" and the component as indented JSON.
    std::string ToString() const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;

private:
    std::shared_ptr<const IntentComponentValue> _component;
};

} // namespace Verrin::Intents
