/*
 * Turns a component plus a member name into a reference that can be read and written later, either
 * at once from code or in two steps from JSON. Decode checks the JSON against the field tables and
 * returns a function; that function runs during the build, when a BuildContext can turn the
 * planned link into a component. Both ways accept a member only through ReadableField. A reference
 * holds a component handle and raw pointers to a table and its entry, and each access looks the
 * handle up again, so a destroyed component gives an empty result.
 */
#include "engine/scene/data/MemberReference.h"

#include <functional>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Null both for an unlisted name and for a field without a getter, so callers treat the two alike.
const FieldInfo* ReadableField(const FieldTable& table, std::string_view name) {
    const FieldInfo* field = table.FindField(name);
    return field != nullptr && field->get ? field : nullptr;
}

// Lists what ReadableField would accept, for example "health, speed", or "none" when no field has
// a getter.
std::string MembersOf(const FieldTable& table) {
    std::string list;
    for (const FieldInfo& field : table.fields())
        if (field.get) list += (list.empty() ? "" : ", ") + field.name;
    return list.empty() ? "none" : list;
}

// Falls back to the compiler's name because the registry gives an empty one for some types.
std::string TypeName(TypeId type) {
    std::string name = TypeRegistry::FullName(type);
    return name.empty() ? std::string(type.CompilerName()) : name;
}

// Reads {"component"|"object", "path"?, "member"}; `wanted` is the member's required type (null: any).
Planned<MemberReference> Decode(const nlohmann::json& json, DecodeContext& ctx, TypeId wanted,
                                MemberReference (*make)(Component*, const FieldTable*, const FieldInfo*)) {
    if (json.is_null()) return Codecs::Constant(MemberReference());
    if (!json.is_object()) {
        ctx.Error("expected a member {\"component\": <component id>, \"member\": <name>}");
        return {};
    }
    // Only the keys that locate the component are copied, so the resolver gets a target without
    // "member".
    nlohmann::json target = nlohmann::json::object();
    for (const auto& [key, value] : json.items()) {
        if (key == "component" || key == "object" || key == "path") {
            target[key] = value;
        } else if (key != "member") {
            DecodeContext::MemberScope scope(ctx, key);
            ctx.Error("not a member of a member reference (component, object, path, member)");
            return {};
        }
    }
    auto member = json.find("member");
    if (member == json.end() || !member->is_string() || member->get_ref<const std::string&>().empty()) {
        DecodeContext::MemberScope scope(ctx, "member");
        ctx.Error("a member reference names its member by a non-empty string");
        return {};
    }
    // Reached for input such as {"member": "speed"}, where nothing was copied into target.
    if (target.empty()) {
        ctx.Error("a member reference names its component");
        return {};
    }
    const std::string name = member->get<std::string>();
    // The predicate lets the choice of table depend on the member: a table without a readable one
    // of this name does not qualify.
    std::optional<DecodeContext::CallTarget> resolved = ctx.ResolveCallTarget(
        target, [&name](const FieldTable& table) { return ReadableField(table, name) != nullptr; },
        "a member '" + name + "'");
    if (!resolved) return {};
    const FieldInfo* field = ReadableField(*resolved->table, name);
    DecodeContext::MemberScope scope(ctx, "member");
    if (field == nullptr) {
        ctx.Error(resolved->table->storedName() + " has no member '" + name + "' (its members: " + MembersOf(*resolved->table) +
                  ")");
        return {};
    }
    // The match is exact, with no conversion: an int member is refused where a float is wanted.
    if (wanted && field->valueType != wanted) {
        ctx.Error("the member '" + field->name + "' of " + resolved->table->storedName() + " is a " + TypeName(field->valueType) +
                  ", not a " + TypeName(wanted));
        return {};
    }
    // The returned function keeps raw table and field pointers, so the tables must outlive the
    // plan.
    const FieldTable* table = resolved->table;
    ComponentLink link = std::move(resolved->link);
    return [link = std::move(link), table, field, make](const BuildContext& build) {
        Component* component = nullptr;
        // A link with a component index names one planned component; otherwise the object's first
        // component matching the table is taken.
        if (link.component >= 0) {
            component = build.Resolve(link);
        } else if (SceneObject* object = build.Resolve(link.object)) {
            for (std::size_t i = 0; i < object->componentCount() && component == nullptr; ++i)
                if (table->Matches(object->GetComponentAtIndex(i))) component = &object->GetComponentAtIndex(i);
        }
        // If nothing resolved, component is null: the reference still knows its member name but
        // IsBound() is false.
        return make(component, table, field);
    };
}

} // namespace

// Checks nothing; field must be an entry of table, and table must fit the component.
MemberReference::MemberReference(Component* component, const FieldTable* table, const FieldInfo* field)
    : _component(component), _table(table), _field(field) {}

// When several matching tables list the name, the first in FieldTables::All() order wins.
MemberReference::MemberReference(Component& component, std::string_view member) {
    for (const FieldTable* table : FieldTables::All()) {
        if (!table->isComponent() || !table->Matches(component)) continue;
        if (const FieldInfo* field = ReadableField(*table, member)) {
            _component = Handle<Component>(&component);
            _table = table;
            _field = field;
            return;
        }
    }
    throw ArgumentException("No field table of '" + component.typeInfo().name + "' lists a readable member '" +
                                std::string(member) + "'.",
                            "member");
}

// The static empty string gives the returned reference something lasting to point at when no field
// is set.
const std::string& MemberReference::member() const noexcept {
    static const std::string none;
    return _field == nullptr ? none : _field->name;
}

TypeId MemberReference::type() const noexcept { return IsBound() ? _field->valueType : TypeId(); }

std::any MemberReference::Read() const {
    Component* component = _component.Get();
    if (component == nullptr || _field == nullptr) return {};
    const void* instance = _table->Cast(*component);
    if (instance == nullptr) return {};
    return _field->get(instance);
}

// Does not compare types itself; Write<V> has already made sure that value holds exactly the
// field's type.
bool MemberReference::WriteAny(const std::any& value) const {
    Component* component = _component.Get();
    if (component == nullptr || _field == nullptr) return false;
    void* instance = _table->Cast(*component);
    if (instance == nullptr) return false;
    _field->set(instance, value);
    return true;
}

// Table and field stay as they are, since they describe the type and not the instance.
void MemberReference::RemapComponents(const ComponentRemap& remap) {
    if (Component* component = _component.Get()) _component = Handle<Component>(remap.Map(component));
}

ValueCodec<MemberReference> CodecOf<MemberReference>::Make() {
    return ValueCodec<MemberReference>{[](const nlohmann::json& json, DecodeContext& ctx) {
        return Decode(json, ctx, TypeId(), [](Component* c, const FieldTable* t, const FieldInfo* f) { return MemberReference(c, t, f); });
    }};
}

namespace Codecs {
ValueCodec<MemberReference> WritableMember(TypeId type) {
    // Decode takes a null type to mean any type, so letting one through would switch off the type
    // check.
    if (!type) throw ArgumentNullException("type");
    return ValueCodec<MemberReference>{[type](const nlohmann::json& json, DecodeContext& ctx) {
        return Decode(json, ctx, type, [](Component* c, const FieldTable* t, const FieldInfo* f) { return MemberReference(c, t, f); });
    }};
}
} // namespace Codecs

} // namespace Engine
