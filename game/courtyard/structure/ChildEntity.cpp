/*
 * Links the entity under the enclosing one on each enable; nothing here undoes the link on
 * disable.
 */
#include "game/courtyard/structure/ChildEntity.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

ChildEntity::ChildEntity() {
    static const bool registered = (Engine::ComponentTypes::Register<ChildEntity>(), true);
    (void)registered;
}

void ChildEntity::OnEnable() {
    if (_entity.IsNull()) return;
    const Engine::SceneObject* start = _parentEntityObject.Get();
    // With nothing set, the search starts one level up: from this object it would find its own
    // proxy first.
    if (start == nullptr) {
        const Engine::Transform* parent = transform().parent();
        start = parent == nullptr ? nullptr : &parent->sceneObject();
    }
    // Upward from the start, the start included: a set object with a proxy is its own answer.
    Verrin::Entities::EntityProxy* proxy = start == nullptr ? nullptr : start->GetComponentInParent<Verrin::Entities::EntityProxy>(true);
    if (proxy == nullptr) return;
    const Verrin::Entities::Entity parent = proxy->Entity();
    // An object set at or below this one can lead back to its own proxy, and an entity must not
    // become its own parent.
    if (parent.IsNull() || parent == _entity) return;
    _entity.MakeChildOf(parent);
}

} // namespace WildWeave
