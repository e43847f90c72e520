/*
 * Supplies an entity's default sound position through an override callback tied to this object's
 * enabled time. Awake settles the proxy, OnEnable resolves the entity and registers Override, and
 * OnDisable, also run by the destructor, takes it back once, guarded by _overriding.
 */
#include "game/concepts/presentation/EntitySoundEmissionPoint.h"

#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::EntityProxy;

EntitySoundEmissionPoint::~EntitySoundEmissionPoint() { OnDisable(); }

void EntitySoundEmissionPoint::Awake() {
    if (_entityProxy.Get() == nullptr)
        _entityProxy = Engine::Handle<EntityProxy>(GetComponentInParent<EntityProxy>(true));
}

void EntitySoundEmissionPoint::OnEnable() {
    if (_overriding) return;
    _entity = EntityProxy::ToEntity(_entityProxy);
    if (_entity.IsNull()) return;
    _overriding = true;
    _entity.AddOverride<DefaultSoundEmissionPointComponent>(
        Engine::Delegate<void(DefaultSoundEmissionPointComponent&)>::From<&EntitySoundEmissionPoint::Override>(this), 0);
}

void EntitySoundEmissionPoint::OnDisable() {
    if (!_overriding) return;
    _overriding = false;
    // The delegate is built from the same method and object as in OnEnable, which is how the
    // registered override is found again. It must go before this object dies, since it holds a raw
    // this.
    _entity.RemoveOverride<DefaultSoundEmissionPointComponent>(
        Engine::Delegate<void(DefaultSoundEmissionPointComponent&)>::From<&EntitySoundEmissionPoint::Override>(this));
    _entity.Remove<DefaultSoundEmissionPointComponent>();
}

void EntitySoundEmissionPoint::Override(DefaultSoundEmissionPointComponent& component) {
    component.IsWorld = true;
    component.Position = transform().position();
    component.Parent = Engine::Handle<Engine::Transform>(&transform());
}

} // namespace WildWeave
