#pragma once
// A value typed into an unconnected input of a gesture-graph node, stored with the node and made into
// a variable of the rule language when the node is loaded. FieldName names the input it fills.
//
// The variable reads the stored Value by reference on every evaluation, so changing Value changes what
// the graph computes from the next evaluation on, without a new compile. It keeps the stored value
// alive, also past the node.
//
// Stored in the node's JSON as {"type": "<class>", "fieldName": "...", "value": ...} (the value's form:
// detail/StoredValues.h). Classes are registered by name (SerializedVariableTypes).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/graphs/ClassRegistry.h"
#include "engine/graphs/Node.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/StoredValues.h"

namespace Verrin::Gestures {

class SerializedVariable : public std::enable_shared_from_this<SerializedVariable> {
public:
    virtual ~SerializedVariable() = default;

    std::string FieldName;

    // A new variable over the stored value. The serialized variable must be held by a shared pointer.
    virtual std::shared_ptr<IVariable<>> GetVariable() = 0;
    // Sets the node's field named FieldName to a new variable over the stored value; false when the
    // node has no such field. InvalidCastException when the field takes another kind of variable that
    // no port type adaptor reaches.
    virtual bool AssignTo(Engine::Graphs::Node& node) = 0;

    virtual void Read(const nlohmann::json& stored) { FieldName = stored.value("fieldName", std::string{}); }
    virtual void Write(nlohmann::json& stored) const { stored["fieldName"] = FieldName; }
};

template <class T>
class SerializedVariableOf : public SerializedVariable {
public:
    T Value{};

    VariablePtr<T> GetTypedVariable() {
        auto self = std::static_pointer_cast<SerializedVariableOf>(shared_from_this());
        return Variable::Create([self](const UserFrame&) -> const T& { return self->Value; });
    }
    std::shared_ptr<IVariable<>> GetVariable() override { return GetTypedVariable(); }
    bool AssignTo(Engine::Graphs::Node& node) override { return node.SetFieldValue(FieldName, GetTypedVariable()); }

    void Read(const nlohmann::json& stored) override {
        SerializedVariable::Read(stored);
        if (auto it = stored.find("value"); it != stored.end()) Detail::ReadStored(*it, Value);
    }
    void Write(nlohmann::json& stored) const override {
        SerializedVariable::Write(stored);
        Detail::WriteStored(stored["value"], Value);
    }
};

using SerializedVariableTypes = Engine::Graphs::ClassRegistry<SerializedVariable>;

} // namespace Verrin::Gestures
