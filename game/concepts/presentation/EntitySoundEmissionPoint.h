#pragma once
// Makes the sounds of an entity come from this child object and follow it. While enabled it overrides
// the entity's DefaultSoundEmissionPointComponent (order 0): every read gives this object's world
// position (IsWorld) and its transform as the parent. Disabled, the override and the component go.
//
// The entity is that of the proxy set as _entityProxy, or else of the nearest proxy on this object or
// its parents when the component wakes. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/DefaultSoundEmissionPointComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class EntitySoundEmissionPoint : public Engine::SceneComponent {
public:
    ~EntitySoundEmissionPoint() override;

    // Editor data.
    void SetEntityProxy(Verrin::Entities::EntityProxy* proxy) { _entityProxy = Engine::Handle<Verrin::Entities::EntityProxy>(proxy); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Override(DefaultSoundEmissionPointComponent& component);

    Engine::Handle<Verrin::Entities::EntityProxy> _entityProxy;
    // The entity overridden while enabled.
    Verrin::Entities::Entity _entity;
    bool _overriding = false;
};

} // namespace WildWeave
