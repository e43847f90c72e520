#pragma once
// Declares its object's entity part of an enclosing entity, so that root-parent lookups and propagated
// damage treat it as part of the whole. When enabled it takes the entity proxy on `_parentEntityObject`
// when that has one; otherwise the first proxy found upward from `_parentEntityObject` (when set) or from
// this object's parent, and makes its own entity a child of that proxy's entity (an earlier parent lets go
// of it). Without such a proxy, or without an entity of its own, nothing changes. Runs before ordinary
// components, beside an entity proxy. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
// The resolver that wires an entity field.
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ChildEntity final : public Verrin::Common::WiredComponent<ChildEntity> {
public:
    static constexpr int ExecutionOrder = -999;
    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ChildEntity::_entity)); }

    ChildEntity();

    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Editor data: "If null, this script will search for a parent entity up the hierarchy."
    Engine::Handle<Engine::SceneObject> _parentEntityObject;

protected:
    void OnEnable() override;

private:
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
