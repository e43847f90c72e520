#pragma once
// The base of every node of a gesture graph. Its ports are fields that hold variables of the rule
// language (VariablePtr<T>) or conditions (ConditionPtr), declared in DeclarePorts as for any graph
// node. Its process step runs once per compile and builds the node's output variables from the
// variables in its inputs; the variables do the per-frame work afterwards. The base's own step does
// nothing.
//
// Values typed into unconnected inputs are kept as serialized variables (SerializedVariable.h), stored
// with the node under "serializedVariables"; after the node is loaded (and cloned) each one in list
// order sets the input field it names, and one that names no field of the node is skipped. A subclass
// that overrides ReadExtra, WriteExtra or OnAfterDeserialize calls the base's first.
//
// Nodes may be renamed in editors.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphs/Node.h"
#include "packages/gestures/nodes/SerializedVariable.h"

namespace Verrin::Gestures {

class BehaviorGraphNode : public Engine::Graphs::Node {
public:
    bool isRenamable() const override { return true; }

    const std::vector<std::shared_ptr<SerializedVariable>>& serializedVariables() const noexcept {
        return _serializedVariables;
    }
    // Types a value into an input (what an editor does): the entry is kept and assigned at once.
    template <class TSerialized, class V>
    TSerialized& TypeIn(std::string fieldName, V value) {
        auto entry = std::make_shared<TSerialized>();
        entry->FieldName = std::move(fieldName);
        entry->Value = std::move(value);
        AddSerializedVariable(entry);
        return *entry;
    }
    void AddSerializedVariable(std::shared_ptr<SerializedVariable> entry);

protected:
    BehaviorGraphNode() = default;

    void ReadExtra(const nlohmann::json& node) override;
    void WriteExtra(nlohmann::json& node) const override;
    void OnAfterDeserialize() override { AssignSerializedVariables(); }

private:
    void AssignSerializedVariables();

    std::vector<std::shared_ptr<SerializedVariable>> _serializedVariables;
};

} // namespace Verrin::Gestures
