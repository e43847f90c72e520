#pragma once
// A graph asset: nodes, edges, stack nodes and exposed parameters, loaded from JSON and owned by the
// engine (an Object: Object::Destroy releases it at the end of the frame, DestroyImmediate at once;
// keep Handle<GraphAsset> across frames).
//
// Stored form:
//   { "type": "<graph class>" (optional),
//     "nodes": [ { "type": "<node class>", "guid": "...", "name": "...", "position": [x, y],
//                  "fields": { "<stored field or port>": value, ... }, ... } ],
//     "edges": [ { "guid": "...", "outputNode": "...", "outputPort": "...", "outputIdentifier": "",
//                  "inputNode": "...", "inputPort": "...", "inputIdentifier": "" } ],
//     "stackNodes": [ { "type": "<stack class>" (optional), "position": [x, y], "title": "...",
//                       "acceptDrop": true, "acceptNewNode": true, "nodes": ["<guid>", ...] } ],
//     "parameters": [ { "type": "<parameter class>", "guid": "...", "name": "...", "value": ...,
//                       "settings": { ... } } ] }
//
// Enabling (after loading, after cloning, or by hand after building in code) builds every node's ports,
// checks every edge and computes the compute order; a graph that cannot be processed fails with
// GraphLoadException naming the node at fault, and nothing of it is used.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/graphs/ClassRegistry.h"
#include "engine/graphs/Edge.h"
#include "engine/graphs/ExposedParameter.h"
#include "engine/graphs/GraphLoadException.h"
#include "engine/graphs/Node.h"
#include "engine/graphs/StackNode.h"

namespace Engine::Graphs {

class GraphInstance;

class GraphAsset : public Object {
public:
    GraphAsset();
    ~GraphAsset() override;

    // ---- Loading and saving ----
    // A new engine-owned, enabled graph of the stored class (GraphAsset when "type" is absent).
    // GraphLoadException for anything that cannot be used, with nothing left behind.
    // defaultType is the class of a stored graph without "type".
    static GraphAsset* Load(const nlohmann::json& stored, std::string name = {},
                            std::string_view defaultType = "Engine.Graphs.GraphAsset");
    static GraphAsset* LoadText(std::string_view text, std::string name = {});
    static GraphAsset* LoadFile(const std::string& path);
    nlohmann::json Save() const;

    // An enabled copy of what is stored with this graph (run-time state is not copied).
    GraphAsset* Clone() const;
    // A new instance over a clone of this graph.
    GraphInstance CreateInstance() const;

    // ---- Contents ----
    const std::vector<std::unique_ptr<Node>>& nodes() const noexcept { return _nodes; }
    const std::vector<Edge>& edges() const noexcept { return _edges; }
    const std::vector<std::unique_ptr<StackNode>>& stackNodes() const noexcept { return _stackNodes; }
    const std::vector<std::shared_ptr<ExposedParameter>>& exposedParameters() const noexcept { return _parameters; }

    Node* FindNode(std::string_view guid) const noexcept;
    ExposedParameter* FindParameter(std::string_view guid) const noexcept;
    // The first parameter with that name, in parameter order; null when there is none.
    ExposedParameter* FindParameterByName(std::string_view name) const noexcept;

    // Building in code (the graph must be enabled again before it is processed). A node of a
    // registered type; an empty GUID gets a fresh one. InvalidOperationException for a duplicate GUID.
    template <class T>
    T& AddNode(std::string guid = {}) {
        auto node = std::make_unique<T>();
        T& ref = *node;
        AdoptNode(std::move(node), std::move(guid));
        return ref;
    }
    Node& AdoptNode(std::unique_ptr<Node> node, std::string guid = {});
    void AddEdge(Edge edge);
    // Joins output `fromField` of `from` to input `toField` of `to` (plain field ports).
    void Connect(const Node& from, std::string fromField, const Node& to, std::string toField);
    // InvalidOperationException for a parameter that another graph holds.
    ExposedParameter& AddParameter(std::shared_ptr<ExposedParameter> parameter);
    StackNode& AddStackNode(std::unique_ptr<StackNode> stack);

    // Builds ports, checks edges, computes the compute order, then OnEnabled. GraphLoadException on faults.
    void Enable();
    bool isEnabled() const noexcept { return _enabled; }
    // Bumped by every change of structure; processing passes rebuild when it moved.
    uint64_t structureVersion() const noexcept { return _version; }

    // Resolved edges, valid while enabled.
    struct Link {
        Node* output;
        const PortInfo* outputPort;
        Node* input;
        const PortInfo* inputPort;
        const Edge* edge;
    };
    const std::vector<Link>& links() const noexcept { return _links; }

protected:
    // After the graph was enabled (loading and cloning included).
    virtual void OnEnabled() {}
    // After the stored data was read, before the graph is enabled.
    virtual void OnAfterDeserialize() {}
    // Stored data of subclasses ("graph" is the whole stored object).
    virtual void ReadExtra(const nlohmann::json& /*graph*/) {}
    virtual void WriteExtra(nlohmann::json& /*graph*/) const {}

private:
    void Read(const nlohmann::json& stored);
    void ComputeOrder();
    std::string Describe(const Node& node) const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<Edge> _edges;
    std::vector<std::unique_ptr<StackNode>> _stackNodes;
    std::vector<std::shared_ptr<ExposedParameter>> _parameters;
    std::vector<Link> _links;
    bool _enabled = false;
    uint64_t _version = 1;
};

using GraphTypes = ClassRegistry<GraphAsset>;

// Registers the built-in classes (GraphAsset, StackNode, ParameterNode and the plain parameters
// "Engine.Graphs.FloatParameter", IntParameter, BoolParameter, StringParameter, Vector2Parameter,
// Vector3Parameter, Vector4Parameter, QuaternionParameter, ColorParameter). Loading calls it; safe to
// call again.
void RegisterBuiltInTypes();

using FloatParameter = ExposedParameterOf<float>;
using IntParameter = ExposedParameterOf<int32_t>;
using BoolParameter = ExposedParameterOf<bool>;
using StringParameter = ExposedParameterOf<std::string>;
using Vector2Parameter = ExposedParameterOf<Vector2>;
using Vector3Parameter = ExposedParameterOf<Vector3>;
using Vector4Parameter = ExposedParameterOf<Vector4>;
using QuaternionParameter = ExposedParameterOf<Quaternion>;
using ColorParameter = ExposedParameterOf<Color>;

} // namespace Engine::Graphs
