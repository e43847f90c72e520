#include "packages/intents/words/SetComponentWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/CompiledUtterancesFormatException.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

void SetComponentWord::AddComponents(const SplitUtterance&, Intent& intent, Match) const {
    if (_component) _component->SetOn(intent);
}

bool SetComponentWord::Equals(const ComponentWord& other) const {
    const auto* set = dynamic_cast<const SetComponentWord*>(&other);
    return set != nullptr && set->_component == _component;
}

void SetComponentWord::AppendHash(Engine::Hash128& hash) const {
    ComponentWord::AppendHash(hash);
    if (!_component) return;
    hash.Append(_component->FullTypeName());
    _component->AppendHash(hash);
}

std::string SetComponentWord::ToString() const {
    if (!_component) return "SetComponent<>:\n";
    return "SetComponent<" + std::string(_component->FullTypeName()) + ">:\n" + _component->ToJson().dump(4);
}

void SetComponentWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const {
    fields["Word"] = words.Add(Word);
    if (_component) fields["_component"] = {{"type", _component->FullTypeName()}, {"value", _component->ToJson()}};
}

void SetComponentWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Word = words.Get(fields.at("Word").get<int32_t>());
    _component.reset();
    if (!fields.contains("_component")) return;
    const auto& component = fields.at("_component");
    const std::string typeName = component.at("type").get<std::string>();
    const IntentComponentType* type = IntentComponentTypes::Find(typeName);
    if (type == nullptr) throw CompiledUtterancesFormatException("The intent component type \"" + typeName + "\" is not registered.");
    _component = type->read(component.at("value"));
}

} // namespace Verrin::Intents
