#pragma once
// Ports: the typed fields of a node that edges connect. A node class declares its ports once, in
//
//     static void DeclarePorts(Engine::Graphs::PortTable& ports) {
//         ports.Input("A", &AddNode::A, {.stored = true});   // a typed-in value is kept with the graph
//         ports.Output("Result", &AddNode::Result);
//         ports.Field("Clamp", &AddNode::Clamp);             // a stored setting, not a port
//     }
//
// (a derived class calls its base's DeclarePorts first). Dynamic ports, whose list depends on the
// node's state, come from Node::AddDynamicPorts.
#include <functional>
#include <string>
#include <vector>

#include "engine/graphs/ValueOps.h"

namespace Engine::Graphs {

class Node;

enum class PortDirection { Input, Output };

struct PortOptions {
    // Shown in editors; the field name when empty.
    std::string displayName{};
    // An input that accepts several edges (dynamic gathering inputs only) or an output (always may).
    bool multiple = false;
    // The input's own value is saved with the graph (a value typed into an unconnected input).
    bool stored = false;
};

struct PortDeclaration {
    std::string fieldName;
    PortDirection direction = PortDirection::Input;
    PortOptions options;
    const ValueOps* ops = nullptr;
    std::function<void*(Node&)> address;
};

struct FieldDeclaration {
    std::string name;
    const ValueOps* ops = nullptr;
    std::function<void*(Node&)> address;
};

class PortTable {
public:
    template <class N, class V>
    PortTable& Input(std::string fieldName, V N::*member, PortOptions options = {}) {
        return Add(std::move(fieldName), PortDirection::Input, std::move(options), member);
    }
    template <class N, class V>
    PortTable& Output(std::string fieldName, V N::*member, PortOptions options = {}) {
        options.multiple = true;
        return Add(std::move(fieldName), PortDirection::Output, std::move(options), member);
    }
    // A stored setting of the node (written and read with the graph, reachable by name).
    template <class N, class V>
    PortTable& Field(std::string name, V N::*member) {
        static_assert(ValueCodec<V>::available, "a stored field needs a JSON form");
        _fields.push_back(FieldDeclaration{std::move(name), &ValueOpsOf<V>(), Accessor(member)});
        return *this;
    }

    const std::vector<PortDeclaration>& ports() const noexcept { return _ports; }
    const std::vector<FieldDeclaration>& fields() const noexcept { return _fields; }

private:
    template <class N, class V>
    static std::function<void*(Node&)> Accessor(V N::*member) {
        return [member](Node& node) -> void* { return &(static_cast<N&>(node).*member); };
    }
    template <class N, class V>
    PortTable& Add(std::string fieldName, PortDirection direction, PortOptions options, V N::*member) {
        if (options.stored && !ValueCodec<V>::available) throw InvalidOperationException("Port '" + fieldName + "' cannot be stored: its type has no JSON form.");
        _ports.push_back(PortDeclaration{std::move(fieldName), direction, std::move(options), &ValueOpsOf<V>(), Accessor(member)});
        return *this;
    }

    std::vector<PortDeclaration> _ports;
    std::vector<FieldDeclaration> _fields;
};

// One port of one node, as the graph sees it once the node's ports are built.
struct PortInfo {
    std::string fieldName;
    // Tells apart the ports a dynamic field makes; empty for plain field ports.
    std::string identifier;
    std::string displayName;
    PortDirection direction = PortDirection::Input;
    const ValueOps* ops = nullptr;
    // Where the value lives; null for a dynamic input that gathers its edges (Node::ReceiveDynamicInput).
    void* address = nullptr;
    bool multiple = false;

    TypeId type() const noexcept { return ops == nullptr ? TypeId() : ops->type; }
};

} // namespace Engine::Graphs
