/*
 * Keeps a node's typed-in input values and moves them to and from JSON. Reading only rebuilds the
 * list; the input fields are set afterwards, when OnAfterDeserialize runs
 * AssignSerializedVariables. An entry added through AddSerializedVariable is assigned at once.
 */
#include "packages/gestures/nodes/BehaviorGraphNode.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures {

void BehaviorGraphNode::AddSerializedVariable(std::shared_ptr<SerializedVariable> entry) {
    // Rejected before the list changes, because the other methods dereference each entry without a
    // check.
    if (!entry) throw Engine::ArgumentNullException("entry");
    _serializedVariables.push_back(entry);
    entry->AssignTo(*this);
}

void BehaviorGraphNode::AssignSerializedVariables() {
    for (const auto& entry : _serializedVariables) entry->AssignTo(*this);
}

void BehaviorGraphNode::ReadExtra(const nlohmann::json& node) {
    // Cleared before the lookup, so reading again replaces the entries, and a node stored without
    // the key ends up with none.
    _serializedVariables.clear();
    auto list = node.find("serializedVariables");
    if (list == node.end()) return;
    if (!list->is_array()) throw Engine::InvalidCastException("\"serializedVariables\" is not a list.");
    for (const nlohmann::json& stored : *list) {
        // The is_object test comes first because value() throws nlohmann's own type error on
        // anything but an object.
        const std::string type = stored.is_object() ? stored.value("type", std::string{}) : std::string{};
        const SerializedVariableTypes::Entry* entry = SerializedVariableTypes::Find(type);
        if (entry == nullptr) throw Engine::InvalidCastException("a typed-in value has the unknown type '" + type + "'.");
        std::shared_ptr<SerializedVariable> variable = entry->create();
        variable->Read(stored);
        _serializedVariables.push_back(std::move(variable));
    }
}

void BehaviorGraphNode::WriteExtra(nlohmann::json& node) const {
    // Leaves the key out entirely; ReadExtra takes its absence as an empty list.
    if (_serializedVariables.empty()) return;
    nlohmann::json& list = node["serializedVariables"] = nlohmann::json::array();
    for (const auto& variable : _serializedVariables) {
        const SerializedVariableTypes::Entry* entry = SerializedVariableTypes::Of(*variable);
        if (entry == nullptr)
            throw Engine::InvalidOperationException(std::string("The typed-in value class '") + typeid(*variable).name() +
                                                    "' is not registered.");
        nlohmann::json stored = {{"type", entry->storedName}};
        variable->Write(stored);
        list.push_back(std::move(stored));
    }
}

} // namespace Verrin::Gestures
