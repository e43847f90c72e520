#pragma once
// A reference to one stored member of a component: a field or property its field table lists, read as
// its own type, written when asked for a value of exactly that type. A file gives it as
//   {"component": "<component id>", "member": "<field name>"}
// or with an object in place of the component id ({"object": "<id>", "path"?, "member"}, the path reaching
// into a template instance): the object's first component whose table lists the member. A member the
// component's table does not list (or one without a getter) refuses the file; so does, for
// Codecs::WritableMember<V>(), a member of another type.
// Instances of a template refer into their own copy. Main thread, like the components it reads.
#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

class ComponentRemap;
class MemberReference;

template <>
struct CodecOf<MemberReference> {
    static ValueCodec<MemberReference> Make();
};

namespace Codecs {
// A member of exactly `type` (a setter is always there: tables write every field they list).
ValueCodec<MemberReference> WritableMember(TypeId type);
template <class V>
ValueCodec<MemberReference> WritableMember() {
    return WritableMember(TypeId::Of<V>());
}
} // namespace Codecs

class MemberReference {
public:
    MemberReference() = default;
    // ArgumentException when no field table of the component's type lists a member of that name with a
    // getter.
    MemberReference(Component& component, std::string_view member);

    // Null when none is set or it was destroyed.
    Component* component() const noexcept { return _component.Get(); }
    // The member's name as the table lists it; empty when none is set.
    const std::string& member() const noexcept;
    // The member's type; the null type when none is set or the component is gone.
    TypeId type() const noexcept;
    bool IsBound() const noexcept { return _field != nullptr && _component.Get() != nullptr; }

    // The current value; empty when not bound.
    std::any Read() const;
    // The value when the member is exactly a V; nullopt otherwise or when not bound.
    template <class V>
    std::optional<V> ReadAs() const {
        if (type() != TypeId::Of<V>()) return std::nullopt;
        std::any value = Read();
        if (const V* typed = std::any_cast<V>(&value)) return *typed;
        return std::nullopt;
    }
    // Writes a V when the member is exactly a V and bound; false (nothing written) otherwise.
    template <class V>
    bool Write(V value) const {
        if (type() != TypeId::Of<V>()) return false;
        return WriteAny(std::any(std::move(value)));
    }

    // After a tree is cloned: a reference to a component of the original tree goes to its copy.
    void RemapComponents(const ComponentRemap& remap);

private:
    friend struct CodecOf<MemberReference>;
    friend ValueCodec<MemberReference> Codecs::WritableMember(TypeId type);
    MemberReference(Component* component, const FieldTable* table, const FieldInfo* field);
    bool WriteAny(const std::any& value) const;

    Handle<Component> _component;
    const FieldTable* _table = nullptr;  // a table of the component's type (or a base) listing the member
    const FieldInfo* _field = nullptr;   // an entry of that table
};

} // namespace Engine
