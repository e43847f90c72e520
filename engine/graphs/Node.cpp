/*
 * Keeps the registry of node types and turns a type's declarations into live nodes. Create makes a
 * node by stored name and attaches its NodeTypeInfo; SetFieldValue and BuildPorts then use that
 * info to find members inside the particular node. BuildPorts therefore needs a node whose type
 * has been set.
 */
#include "engine/graphs/Node.h"

#include <map>

#include "engine/graphs/TypeAdaptors.h"

namespace Engine::Graphs {

namespace {
std::map<TypeId, NodeTypeInfo>& Infos() {
    static std::map<TypeId, NodeTypeInfo> infos;
    return infos;
}

// Equal types are copied without consulting the conversions; otherwise one must be registered for
// exactly this pair. The throw comes before any write, so the member keeps its value.
void Assign(const ValueOps& target, void* address, const void* value, TypeId type, std::string_view name) {
    if (type == target.type) {
        target.copy(address, value);
        return;
    }
    if (const TypeAdaptors::Convert* convert = TypeAdaptors::Find(type, target.type)) {
        (*convert)(value, address);
        return;
    }
    throw InvalidCastException("Field '" + std::string(name) + "' is of type '" + target.Name() +
                               "' and cannot take a value of type '" + std::string(type.CompilerName()) + "'.");
}
} // namespace

const PortInfo* Node::FindPort(std::string_view fieldName, std::string_view identifier) const noexcept {
    for (const PortInfo& p : _ports)
        if (p.fieldName == fieldName && p.identifier == identifier) return &p;
    return nullptr;
}

bool Node::SetFieldValue(std::string_view name, const void* value, TypeId type) {
    if (_type == nullptr) return false;
    // Ports are searched before stored fields, so a port hides a field of the same name.
    for (const PortDeclaration& p : _type->ports.ports())
        if (p.fieldName == name) {
            Assign(*p.ops, p.address(*this), value, type, name);
            return true;
        }
    for (const FieldDeclaration& f : _type->ports.fields())
        if (f.name == name) {
            Assign(*f.ops, f.address(*this), value, type, name);
            return true;
        }
    return false;
}

// Rebuilds the list from scratch, which invalidates PortInfo pointers obtained earlier, including
// those from FindPort.
void Node::BuildPorts() {
    _ports.clear();
    for (const PortDeclaration& d : _type->ports.ports()) {
        PortInfo p;
        p.fieldName = d.fieldName;
        p.displayName = d.options.displayName.empty() ? d.fieldName : d.options.displayName;
        p.direction = d.direction;
        p.ops = d.ops;
        // The declaration is shared by all nodes of the type; the accessor resolves it to the
        // member of this node.
        p.address = d.address(*this);
        p.multiple = d.direction == PortDirection::Output;
        _ports.push_back(std::move(p));
    }
    AddDynamicPorts(_ports);
}

const NodeTypeInfo& NodeTypes::Add(NodeTypeInfo info) {
    // Copied out first, because info is moved from in the same call that needs the key.
    TypeId id = info.id;
    // Map entries do not move when others are added, so the returned reference and the _type
    // pointers of existing nodes stay valid.
    return Infos().insert_or_assign(id, std::move(info)).first->second;
}

const NodeTypeInfo* NodeTypes::Get(TypeId id) {
    auto it = Infos().find(id);
    return it == Infos().end() ? nullptr : &it->second;
}

const NodeTypeInfo* NodeTypes::Find(std::string_view storedName) {
    const auto* entry = ClassRegistry<Node>::Find(storedName);
    return entry == nullptr ? nullptr : Get(entry->id);
}

std::unique_ptr<Node> NodeTypes::Create(std::string_view storedName) {
    const auto* entry = ClassRegistry<Node>::Find(storedName);
    if (entry == nullptr) return nullptr;
    std::unique_ptr<Node> node = entry->create();
    // The factory only yields the object; without this step SetFieldValue would return false for
    // every name.
    node->_type = Get(entry->id);
    return node;
}

} // namespace Engine::Graphs
