/*
 * Turns stored JSON into enabled graphs and back, and holds the checks a graph passes before it
 * can be processed. Loading fills the object through the same Adopt and Add methods that
 * code-built graphs use, so GUID rules and back pointers are set in one place. Those methods only
 * collect data: edges stay unresolved strings until Enable builds the ports, turns edges into
 * links and has ComputeOrder rank the nodes. Cloning is a save followed by a load, so whatever
 * Save leaves out is missing from clones too. Faults in the graph's data go through Fail, which
 * puts the graph's name in front.
 */
#include "engine/graphs/GraphAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/graphs/GraphInstance.h"
#include "engine/graphs/ParameterNode.h"
#include "engine/graphs/TypeAdaptors.h"

namespace Engine::Graphs {

namespace {

// The counter is shared by nodes, edges and parameters of all graphs in the process. The first
// call gives "generated-1", the next "generated-2".
std::string NewGuid() {
    static uint64_t next = 0;
    std::ostringstream s;
    s << "generated-" << ++next;
    return s.str();
}

// Looks up the exact dynamic type, so a subclass that was not registered itself throws here
// instead of being saved under its base's name and loaded back as the wrong class.
template <class Base>
std::string StoredNameOf(const Base& object, const char* kind) {
    const auto* entry = ClassRegistry<Base>::Of(object);
    if (entry == nullptr) throw InvalidOperationException(std::string("The ") + kind + " class '" + typeid(object).name() + "' is not registered.");
    return entry->storedName;
}

// A missing key, or an object that is not a JSON object at all, gives a shared null value. Looping
// over null runs zero times, which is why Read needs no test for absent sections. The result
// refers into the given object, which must outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty;
    auto it = object.find(key);
    return it == object.end() ? empty : *it;
}

} // namespace

void RegisterBuiltInTypes() {
    // ClassRegistry::Register throws for a type it already has, so a second run has to stop here.
    static bool done = false;
    if (done) return;
    done = true;
    // These names are written into stored graphs by Save and looked up by Load. Changing one
    // without registering the former name as an alias makes existing graphs fail with an unknown
    // type.
    GraphTypes::Register<GraphAsset>("Engine.Graphs.GraphAsset");
    StackNodeTypes::Register<StackNode>("Engine.Graphs.StackNode");
    NodeTypes::Register<ParameterNode>("Engine.Graphs.ParameterNode");
    ParameterTypes::Register<FloatParameter>("Engine.Graphs.FloatParameter");
    ParameterTypes::Register<IntParameter>("Engine.Graphs.IntParameter");
    ParameterTypes::Register<BoolParameter>("Engine.Graphs.BoolParameter");
    ParameterTypes::Register<StringParameter>("Engine.Graphs.StringParameter");
    ParameterTypes::Register<Vector2Parameter>("Engine.Graphs.Vector2Parameter");
    ParameterTypes::Register<Vector3Parameter>("Engine.Graphs.Vector3Parameter");
    ParameterTypes::Register<Vector4Parameter>("Engine.Graphs.Vector4Parameter");
    ParameterTypes::Register<QuaternionParameter>("Engine.Graphs.QuaternionParameter");
    ParameterTypes::Register<ColorParameter>("Engine.Graphs.ColorParameter");
}

// Registering here as well as in Load covers graphs built in code, which may add parameter nodes
// or be saved without any load having taken place.
GraphAsset::GraphAsset() { RegisterBuiltInTypes(); }
// Parameters that outlive the graph (kept by what processing built from them) no longer see it.
GraphAsset::~GraphAsset() {
    for (const auto& p : _parameters) p->_graph = nullptr;
}

// ---- Loading ----

GraphAsset* GraphAsset::Load(const nlohmann::json& stored, std::string name, std::string_view defaultType) {
    // The class lookup below runs before any graph is constructed, so the constructor's own
    // registration would come too late.
    RegisterBuiltInTypes();
    // Copied up front because name is moved into the graph before the messages below need it.
    const std::string label = name.empty() ? std::string("(unnamed)") : name;
    if (!stored.is_object()) throw GraphLoadException("Graph '" + label + "': the stored graph is not a JSON object.");
    const nlohmann::json& type = Member(stored, "type");
    // A "type" that is absent or not a string selects defaultType; only a string that names no
    // registered graph class fails.
    const GraphTypes::Entry* entry = GraphTypes::Find(type.is_string() ? type.get<std::string>() : std::string(defaultType));
    if (entry == nullptr) throw GraphLoadException("Graph '" + label + "': unknown graph class '" + type.dump() + "'.");
    std::unique_ptr<GraphAsset> graph = entry->create();
    graph->SetName(std::move(name));
    // OnAfterDeserialize sees the full contents but no built ports or links yet; those come with
    // Enable. If any of the three steps throws, the unique_ptr destroys the half-read graph.
    try {
        graph->Read(stored);
        graph->OnAfterDeserialize();
        graph->Enable();
    } catch (const GraphLoadException&) {
        // Passed on unchanged, since messages from Fail already begin with the graph's name and
        // the handlers below would add it again.
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw GraphLoadException("Graph '" + label + "': " + e.what());
    } catch (const std::exception& e) {
        throw GraphLoadException("Graph '" + label + "': " + e.what());
    }
    // From here the engine owns the graph, and callers release it through Object::Destroy or
    // DestroyImmediate.
    return graph.release();
}

GraphAsset* GraphAsset::LoadText(std::string_view text, std::string name) {
    // With exceptions turned off, a syntax error gives a discarded value, which is reported as a
    // GraphLoadException like the other load failures.
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_discarded())
        throw GraphLoadException("Graph '" + (name.empty() ? std::string("(unnamed)") : name) + "': the text is not valid JSON.");
    return Load(stored, std::move(name));
}

GraphAsset* GraphAsset::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GraphLoadException("Graph file '" + path + "' cannot be read.");
    std::ostringstream text;
    text << in.rdbuf();
    // The path becomes the graph's name, so later error messages name the file.
    return LoadText(text.str(), path);
}

// Entries of the wrong JSON kind make value() throw a json exception, which Load wraps. The order
// of sections matters: nodes need the parameters, and ReadExtra comes last so that subclasses find
// everything else in place.
void GraphAsset::Read(const nlohmann::json& stored) {
    // Parameters first: parameter nodes build their ports from them.
    for (const nlohmann::json& p : Member(stored, "parameters")) {
        const std::string typeName = p.value("type", std::string{});
        const ParameterTypes::Entry* entry = ParameterTypes::Find(typeName);
        if (entry == nullptr) Fail("parameter '" + p.value("name", std::string{}) + "' has unknown type '" + typeName + "'");
        std::unique_ptr<ExposedParameter> parameter = entry->create();
        parameter->guid = p.value("guid", std::string{});
        parameter->name = p.value("name", std::string{});
        parameter->settings = parameter->CreateSettings();
        try {
            // CreateSettings may be overridden to return null, in which case stored settings are
            // skipped.
            if (auto it = p.find("settings"); it != p.end() && parameter->settings) parameter->settings->Read(*it);
        } catch (const std::exception& e) {
            Fail("parameter '" + parameter->name + "' has settings that do not fit: " + e.what());
        }
        try {
            // An absent "value" arrives as null, which ExposedParameterOf ignores, so the
            // parameter keeps its initial value.
            parameter->ReadValue(Member(p, "value"));
        } catch (const std::exception& e) {
            Fail("parameter '" + parameter->name + "' has a stored value that does not fit: " + e.what());
        }
        AddParameter(std::move(parameter));
    }
    for (const nlohmann::json& n : Member(stored, "nodes")) {
        const std::string guid = n.value("guid", std::string{});
        const std::string typeName = n.value("type", std::string{});
        // The declarations used below come from node->_type, so the node has to be made through
        // NodeTypes::Create, before AdoptNode sees it.
        std::unique_ptr<Node> node = NodeTypes::Create(typeName);
        if (!node) Fail("node '" + guid + "' has unknown type '" + typeName + "'");
        node->_customName = n.value("name", std::string{});
        if (auto it = n.find("position"); it != n.end()) ValueCodec<Vector2>::Read(*it, node->_position);
        const nlohmann::json& fields = Member(n, "fields");
        // A field that is absent from the stored node keeps the value its constructor gave it, so
        // fields can be added to a node class without breaking older graphs. The same holds when
        // "fields" is not an object.
        auto readInto = [&](const std::string& fieldName, const ValueOps& ops, void* address) {
            auto it = fields.is_object() ? fields.find(fieldName) : fields.end();
            if (!fields.is_object() || it == fields.end()) return;
            try {
                ops.read(*it, address);
            } catch (const std::exception& e) {
                Fail("node '" + guid + "' (" + typeName + "): field '" + fieldName + "' does not fit: " + e.what());
            }
        };
        // Stored ports and plain fields share the one "fields" object, so their names must differ
        // within a node class.
        for (const PortDeclaration& d : node->_type->ports.ports())
            if (d.options.stored) readInto(d.fieldName, *d.ops, d.address(*node));
        for (const FieldDeclaration& f : node->_type->ports.fields()) readInto(f.name, *f.ops, f.address(*node));
        try {
            // Receives the whole stored node, not just "fields", and runs after the declared
            // fields are filled so that it can build on them.
            node->ReadExtra(n);
            node->OnAfterDeserialize();
        } catch (const GraphLoadException&) {
            throw;
        } catch (const std::exception& e) {
            Fail("node '" + guid + "' (" + typeName + ") cannot be read: " + e.what());
        }
        // From here the graph owns the node. An empty GUID is replaced by a fresh one, and a
        // repeated GUID fails the load.
        AdoptNode(std::move(node), guid);
    }
    for (const nlohmann::json& e : Member(stored, "edges")) {
        Edge edge;
        edge.guid = e.value("guid", std::string{});
        edge.outputNodeGUID = e.value("outputNode", std::string{});
        edge.outputFieldName = e.value("outputPort", std::string{});
        edge.outputIdentifier = e.value("outputIdentifier", std::string{});
        edge.inputNodeGUID = e.value("inputNode", std::string{});
        edge.inputFieldName = e.value("inputPort", std::string{});
        edge.inputIdentifier = e.value("inputIdentifier", std::string{});
        // Nothing is checked here; an edge to a missing node or port is reported by Enable.
        AddEdge(std::move(edge));
    }
    for (const nlohmann::json& s : Member(stored, "stackNodes")) {
        const std::string typeName = s.value("type", std::string("Engine.Graphs.StackNode"));
        const StackNodeTypes::Entry* entry = StackNodeTypes::Find(typeName);
        if (entry == nullptr) Fail("stack node '" + s.value("title", std::string{}) + "' has unknown type '" + typeName + "'");
        std::unique_ptr<StackNode> stack = entry->create();
        stack->Read(s);
        AddStackNode(std::move(stack));
    }
    ReadExtra(stored);
}

nlohmann::json GraphAsset::Save() const {
    nlohmann::json out = nlohmann::json::object();
    out["type"] = StoredNameOf<GraphAsset>(*this, "graph");
    nlohmann::json& parameters = out["parameters"] = nlohmann::json::array();
    for (const auto& p : _parameters) {
        nlohmann::json j;
        j["type"] = StoredNameOf<ExposedParameter>(*p, "parameter");
        j["guid"] = p->guid;
        j["name"] = p->name;
        // j["value"] starts out as null and stays so for a type without a codec; reading skips
        // null, so the round trip still works.
        p->WriteValue(j["value"]);
        if (p->settings) p->settings->Write(j["settings"]);
        parameters.push_back(std::move(j));
    }
    nlohmann::json& nodes = out["nodes"] = nlohmann::json::array();
    for (const auto& node : _nodes) {
        // The hook runs before any of this node's data is written, so it can still bring stored
        // fields up to date. It is not const, hence the cast in a const method.
        const_cast<Node&>(*node).OnBeforeSerialize();
        nlohmann::json j;
        j["type"] = node->_type->storedName;
        j["guid"] = node->_guid;
        j["name"] = node->_customName;
        ValueCodec<Vector2>::Write(j["position"], node->_position);
        nlohmann::json& fields = j["fields"] = nlohmann::json::object();
        // The declarations hand out addresses from a non-const node; ops->write takes the value at
        // that address into the JSON.
        Node& mutableNode = const_cast<Node&>(*node);
        for (const PortDeclaration& d : node->_type->ports.ports())
            if (d.options.stored) d.ops->write(fields[d.fieldName], d.address(mutableNode));
        for (const FieldDeclaration& f : node->_type->ports.fields()) f.ops->write(fields[f.name], f.address(mutableNode));
        node->WriteExtra(j);
        nodes.push_back(std::move(j));
    }
    nlohmann::json& edges = out["edges"] = nlohmann::json::array();
    for (const Edge& e : _edges)
        edges.push_back({{"guid", e.guid}, {"outputNode", e.outputNodeGUID}, {"outputPort", e.outputFieldName},
                         {"outputIdentifier", e.outputIdentifier}, {"inputNode", e.inputNodeGUID},
                         {"inputPort", e.inputFieldName}, {"inputIdentifier", e.inputIdentifier}});
    nlohmann::json& stacks = out["stackNodes"] = nlohmann::json::array();
    for (const auto& s : _stackNodes) {
        nlohmann::json j;
        j["type"] = StoredNameOf<StackNode>(*s, "stack node");
        s->Write(j);
        stacks.push_back(std::move(j));
    }
    // Runs last on the complete object, so a subclass can add its own keys, but using one of the
    // keys above would overwrite it.
    WriteExtra(out);
    return out;
}

// Nodes, edges and parameters keep their GUIDs in the copy, so an element of this graph can be
// found in the clone by the same GUID. The class is kept as well, because Save writes the
// registered name of the dynamic type.
GraphAsset* GraphAsset::Clone() const { return Load(Save(), name()); }

// The instance is built on the clone and also gets a pointer to this graph.
GraphInstance GraphAsset::CreateInstance() const { return GraphInstance(*Clone(), this); }

// ---- Contents ----

Node* GraphAsset::FindNode(std::string_view guid) const noexcept {
    // A linear search, run twice per edge in Enable and once per adopted node.
    for (const auto& n : _nodes)
        if (n->_guid == guid) return n.get();
    return nullptr;
}

ExposedParameter* GraphAsset::FindParameter(std::string_view guid) const noexcept {
    for (const auto& p : _parameters)
        if (p->guid == guid) return p.get();
    return nullptr;
}

ExposedParameter* GraphAsset::FindParameterByName(std::string_view name) const noexcept {
    for (const auto& p : _parameters)
        if (p->name == name) return p.get();
    return nullptr;
}

Node& GraphAsset::AdoptNode(std::unique_ptr<Node> node, std::string guid) {
    if (!node) throw ArgumentNullException("node");
    // Nodes made directly, as AddNode does, have no type record yet, while saving, port
    // declarations and Describe all read it. It is looked up from the dynamic type, and an
    // unregistered class is refused.
    if (node->_type == nullptr) {
        const auto* entry = ClassRegistry<Node>::Of(*node);
        node->_type = entry == nullptr ? nullptr : NodeTypes::Get(entry->id);
        if (node->_type == nullptr) throw InvalidOperationException(std::string("The node class '") + typeid(*node).name() + "' is not registered.");
    }
    if (guid.empty()) guid = NewGuid();
    // Checked before the graph changes, so a duplicate leaves the contents as they were.
    if (FindNode(guid) != nullptr) Fail("node '" + guid + "' appears twice");
    node->_guid = std::move(guid);
    node->_graph = this;
    _nodes.push_back(std::move(node));
    // The new node has no ports from Enable and no compute order, so the graph counts as disabled
    // until Enable runs again.
    _enabled = false;
    ++_version;
    return *_nodes.back();
}

void GraphAsset::AddEdge(Edge edge) {
    if (edge.guid.empty()) edge.guid = NewGuid();
    _edges.push_back(std::move(edge));
    // Growing _edges may move its elements, and each link points at one of them, so existing links
    // must not be used until Enable rebuilds them.
    _enabled = false;
    ++_version;
}

void GraphAsset::Connect(const Node& from, std::string fromField, const Node& to, std::string toField) {
    Edge e;
    e.outputNodeGUID = from.GUID();
    e.outputFieldName = std::move(fromField);
    e.inputNodeGUID = to.GUID();
    e.inputFieldName = std::move(toField);
    AddEdge(std::move(e));
}

ExposedParameter& GraphAsset::AddParameter(std::shared_ptr<ExposedParameter> parameter) {
    if (!parameter) throw ArgumentNullException("parameter");
    // A parameter whose former graph is gone has a null graph again and may be added here. Adding
    // one twice to the same graph passes this test but fails the GUID check below, because it
    // finds itself.
    if (parameter->_graph != nullptr && parameter->_graph != this)
        throw InvalidOperationException("Parameter '" + parameter->name + "' belongs to another graph.");
    if (parameter->guid.empty()) parameter->guid = NewGuid();
    if (FindParameter(parameter->guid) != nullptr) Fail("parameter GUID '" + parameter->guid + "' appears twice");
    if (!parameter->settings) parameter->settings = parameter->CreateSettings();
    parameter->_graph = this;
    _parameters.push_back(std::move(parameter));
    _enabled = false;
    ++_version;
    return *_parameters.back();
}

StackNode& GraphAsset::AddStackNode(std::unique_ptr<StackNode> stack) {
    if (!stack) throw ArgumentNullException("stack");
    _stackNodes.push_back(std::move(stack));
    // The graph stays enabled, since stack nodes play no part in ports, links or compute order;
    // the version still moves.
    ++_version;
    return *_stackNodes.back();
}

// ---- Enabling ----

std::string GraphAsset::Describe(const Node& node) const {
    // Needs node._type, which AdoptNode guarantees for every node in the graph.
    std::string text = "node '" + node._guid + "' (" + node._type->storedName;
    if (!node._customName.empty()) text += ", \"" + node._customName + "\"";
    return text + ")";
}

// Adds the closing full stop, so callers pass messages without one.
void GraphAsset::Fail(const std::string& message) const {
    throw GraphLoadException("Graph '" + (name().empty() ? std::string("(unnamed)") : name()) + "': " + message + ".");
}

void GraphAsset::Enable() {
    // Cleared first, so a graph that fails any check below stays disabled even if it was enabled
    // before.
    _enabled = false;
    _links.clear();
    ++_version;
    for (const auto& node : _nodes) {
        // Tested before BuildPorts because a parameter node takes its ports from its parameter.
        if (auto* p = dynamic_cast<ParameterNode*>(node.get()); p != nullptr && p->parameter() == nullptr)
            Fail(Describe(*node) + " refers to parameter '" + p->parameterGUID + "', which the graph does not have");
        node->BuildPorts();
    }
    // Edges are resolved in a second pass, when all nodes have their ports, because an edge may
    // join nodes in any list order. The links collect in a local vector and reach _links only once
    // every edge has passed.
    std::vector<Link> links;
    links.reserve(_edges.size());
    for (const Edge& e : _edges) {
        Node* out = FindNode(e.outputNodeGUID);
        Node* in = FindNode(e.inputNodeGUID);
        if (out == nullptr) Fail("edge '" + e.guid + "' starts at node '" + e.outputNodeGUID + "', which the graph does not have");
        if (in == nullptr) Fail("edge '" + e.guid + "' ends at node '" + e.inputNodeGUID + "', which the graph does not have");
        const PortInfo* outPort = out->FindPort(e.outputFieldName, e.outputIdentifier);
        const PortInfo* inPort = in->FindPort(e.inputFieldName, e.inputIdentifier);
        if (outPort == nullptr || outPort->direction != PortDirection::Output)
            Fail(Describe(*out) + " has no output port '" + e.outputFieldName + (e.outputIdentifier.empty() ? "" : "/" + e.outputIdentifier) + "'");
        if (inPort == nullptr || inPort->direction != PortDirection::Input)
            Fail(Describe(*in) + " has no input port '" + e.inputFieldName + (e.inputIdentifier.empty() ? "" : "/" + e.inputIdentifier) + "'");
        if (!TypeAdaptors::CanConnect(outPort->type(), inPort->type()))
            Fail("edge '" + e.guid + "' joins output '" + e.outputFieldName + "' of " + Describe(*out) + " (" + outPort->ops->Name() +
                 ") to input '" + e.inputFieldName + "' of " + Describe(*in) + " (" + inPort->ops->Name() + "), and no conversion exists between those types");
        // An input that does not accept several edges is compared with the links accepted so far,
        // so the second edge into it fails. Outputs have no such limit and may feed many inputs.
        if (!inPort->multiple)
            for (const Link& l : links)
                if (l.inputPort == inPort)
                    Fail("input '" + e.inputFieldName + "' of " + Describe(*in) + " has more than one edge");
        links.push_back(Link{out, outPort, in, inPort, &e});
    }
    // Has to come before ComputeOrder, which reads _links.
    _links = std::move(links);
    ComputeOrder();
    // Set before the hook, so OnEnabled already sees an enabled graph with links and compute
    // order.
    _enabled = true;
    OnEnabled();
}

void GraphAsset::ComputeOrder() {
    // Longest path from the nodes nothing feeds (Kahn's algorithm); what is left over lies on a cycle.
    std::unordered_map<const Node*, std::size_t> index;
    for (std::size_t i = 0; i < _nodes.size(); ++i) index[_nodes[i].get()] = i;
    std::vector<int> pending(_nodes.size(), 0);
    std::vector<int> order(_nodes.size(), 0);
    std::vector<std::vector<std::size_t>> feeds(_nodes.size());
    for (const Link& l : _links) {
        const std::size_t from = index[l.output], to = index[l.input];
        // Two edges between the same pair of nodes are entered twice in feeds and counted twice in
        // pending, so the countdown below still reaches zero.
        feeds[from].push_back(to);
        ++pending[to];
    }
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < _nodes.size(); ++i)
        if (pending[i] == 0) ready.push_back(i);
    std::size_t done = 0;
    while (!ready.empty()) {
        const std::size_t i = ready.back();
        ready.pop_back();
        ++done;
        for (std::size_t to : feeds[i]) {
            // The maximum keeps the longest path. With edges A to B, B to C and A to C, A gets 0
            // and B gets 1; C is first raised to 1 by A, then to 2 by B. A node becomes ready only
            // after its last feeder, so its order is final when popped, and which ready node goes
            // first does not matter.
            order[to] = std::max(order[to], order[i] + 1);
            if (--pending[to] == 0) ready.push_back(to);
        }
    }
    if (done != _nodes.size()) {
        // Every node left has a feeder that is left too; walking back along them must come round.
        std::vector<std::vector<std::size_t>> fedBy(_nodes.size());
        // Only feeders that are left over themselves are recorded, so the walk below cannot step
        // out to a node that was already ordered.
        for (std::size_t i = 0; i < _nodes.size(); ++i)
            for (std::size_t to : feeds[i])
                if (pending[i] > 0) fedBy[to].push_back(i);
        // The first node left may merely lie behind a cycle. With nodes C, A, B and edges A to B,
        // B to A and B to C, the walk starts at C, goes to B, then A, and stops on reaching B
        // again, which is the node reported. A node that feeds itself is found at once.
        std::size_t at = 0;
        while (pending[at] == 0) ++at;
        std::vector<bool> seen(_nodes.size(), false);
        while (!seen[at]) {
            seen[at] = true;
            at = fedBy[at].front();
        }
        Fail(Describe(*_nodes[at]) + " is part of a cycle");
    }
    // Written only after the cycle check, so a failure leaves the nodes' previous orders alone.
    // Each edge leads to a strictly higher order, so nodes of equal order never feed one another.
    for (std::size_t i = 0; i < _nodes.size(); ++i) _nodes[i]->_computeOrder = order[i];
}

} // namespace Engine::Graphs
