#pragma once
// A node of a graph: a GUID, a custom name, a position, typed ports (declared per class, see Port.h)
// and a process step that the graph's processing pass runs after filling the node's inputs.
//
// A node class is registered once at start-up: NodeTypes::Register<MyNode>("Game.MyNode", {"Old.Name"}).
// A class may name where editors list it and the title a node of it shows, as static members
//     static constexpr const char* MenuPath = "Math/Add";
//     static constexpr const char* Title = "Add";
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphs/ClassRegistry.h"
#include "engine/graphs/Port.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine::Graphs {

class GraphAsset;
class GraphProcessor;

struct NodeTypeInfo {
    TypeId id;
    std::string storedName;
    PortTable ports;
    // From the class's MenuPath and Title; empty when it declares none.
    std::string menuPath;
    std::string title;
};

class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& GUID() const noexcept { return _guid; }
    const std::string& customName() const noexcept { return _customName; }
    void SetCustomName(std::string name) { _customName = std::move(name); }
    Vector2 position() const noexcept { return _position; }
    void SetPosition(Vector2 position) noexcept { _position = position; }
    // 0 for a node that nothing feeds, else one more than its highest feeder; set when the graph is enabled.
    int computeOrder() const noexcept { return _computeOrder; }
    // The graph that holds the node.
    GraphAsset* graph() const noexcept { return _graph; }
    const NodeTypeInfo& nodeType() const noexcept { return *_type; }

    // What editors show: whether the user may give the node a custom name, and the node's colour
    // (clear: the editor's own colour).
    virtual bool isRenamable() const { return false; }
    virtual Color color() const { return Color::clear(); }

    // The ports, built when the graph is enabled: declared ports first, then dynamic ones.
    const std::vector<PortInfo>& ports() const noexcept { return _ports; }
    const PortInfo* FindPort(std::string_view fieldName, std::string_view identifier = {}) const noexcept;

    // Sets a declared port or stored field by name to a value of `type` (through a registered
    // conversion when the types differ). False when the node has no such member; InvalidCastException
    // when the value cannot be converted.
    bool SetFieldValue(std::string_view name, const void* value, TypeId type);
    template <class V>
    bool SetFieldValue(std::string_view name, const V& value) {
        return SetFieldValue(name, &value, TypeId::Of<V>());
    }

protected:
    // Runs once per processing pass, after the inputs were filled.
    virtual void Process() {}
    // Dynamic ports: appended after the declared ones whenever the node's ports are built.
    virtual void AddDynamicPorts(std::vector<PortInfo>& /*ports*/) {}
    // For each dynamic input field without an address: called once per pass before its edges arrive,
    // then once per connected edge with the edge's input identifier and the (converted) value.
    virtual void BeginDynamicInput(std::string_view /*fieldName*/) {}
    virtual void ReceiveDynamicInput(std::string_view /*fieldName*/, std::string_view /*identifier*/, const void* /*value*/,
                                     TypeId /*type*/) {}
    // Stored data beyond the declared fields ("fields" is the node's JSON object).
    virtual void ReadExtra(const nlohmann::json& /*node*/) {}
    virtual void WriteExtra(nlohmann::json& /*node*/) const {}
    // After the node's stored data was read (also for clones), before its ports are built.
    virtual void OnAfterDeserialize() {}
    // Before its stored data is written.
    virtual void OnBeforeSerialize() {}

private:
    friend class GraphAsset;
    friend class GraphProcessor;
    friend class NodeTypes;

    void BuildPorts();

    std::string _guid;
    std::string _customName;
    Vector2 _position;
    int _computeOrder = 0;
    GraphAsset* _graph = nullptr;
    const NodeTypeInfo* _type = nullptr;
    std::vector<PortInfo> _ports;
};

class NodeTypes {
public:
    // InvalidOperationException when T is registered already.
    template <class T>
    static const NodeTypeInfo& Register(std::string fullName, std::vector<std::string> aliases = {}) {
        const auto& entry = ClassRegistry<Node>::Register<T>(std::move(fullName), std::move(aliases));
        NodeTypeInfo info{entry.id, entry.storedName, {}, {}, {}};
        if constexpr (requires(PortTable& t) { T::DeclarePorts(t); }) T::DeclarePorts(info.ports);
        if constexpr (requires { std::string(T::MenuPath); }) info.menuPath = T::MenuPath;
        if constexpr (requires { std::string(T::Title); }) info.title = T::Title;
        return Add(std::move(info));
    }
    static const NodeTypeInfo* Find(std::string_view storedName);
    template <class T>
    static const NodeTypeInfo* Get() {
        return Get(TypeId::Of<T>());
    }
    static const NodeTypeInfo* Get(TypeId id);
    // A new node of the stored type; null when the name is not a registered node type.
    static std::unique_ptr<Node> Create(std::string_view storedName);

private:
    static const NodeTypeInfo& Add(NodeTypeInfo info);
};

} // namespace Engine::Graphs
