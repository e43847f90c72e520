#include "packages/intents/words/RemoveComponentWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/CompiledUtterancesFormatException.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

void RemoveComponentWord::AddComponents(const SplitUtterance&, Intent& intent, Match) const {
    if (_componentType != nullptr) _componentType->remove(intent);
}

bool RemoveComponentWord::Equals(const ComponentWord& other) const {
    const auto* remove = dynamic_cast<const RemoveComponentWord*>(&other);
    return remove != nullptr && remove->_componentType == _componentType;
}

void RemoveComponentWord::AppendHash(Engine::Hash128& hash) const {
    ComponentWord::AppendHash(hash);
    if (_componentType != nullptr) hash.Append(std::string_view(_componentType->fullTypeName));
}

void RemoveComponentWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const {
    fields["Word"] = words.Add(Word);
    if (_componentType != nullptr) fields["_componentType"] = _componentType->fullTypeName;
}

void RemoveComponentWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Word = words.Get(fields.at("Word").get<int32_t>());
    _componentType = nullptr;
    if (!fields.contains("_componentType")) return;
    const std::string typeName = fields.at("_componentType").get<std::string>();
    _componentType = IntentComponentTypes::Find(typeName);
    if (_componentType == nullptr)
        throw CompiledUtterancesFormatException("The intent component type \"" + typeName + "\" is not registered.");
}

} // namespace Verrin::Intents
