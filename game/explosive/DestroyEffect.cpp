/*
 * Looks up the object's entity once at creation and, on enable, hands that entity a delayed
 * destroy request with itself as the source; an object without an entity is left alone.
 */
#include "game/explosive/DestroyEffect.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Explosive {

using Entities::Entity;

namespace {
void RegisterDestroyEffectCopy() {
    // The comma expression yields true after Register returns, so the static's one-time
    // initialisation registers the copy function on the first construction only.
    static const bool registered = (Engine::ComponentTypes::Register<DestroyEffect>(&DestroyEffect::CopyFields), true);
    (void)registered;
}
} // namespace

DestroyEffect::DestroyEffect() { RegisterDestroyEffectCopy(); }

void DestroyEffect::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void DestroyEffect::Run() {
    Entity entity;
    Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void DestroyEffect::OnEnable() {
    if (!_entity.IsNull()) _entity.DelayedDestroy(_entity, _delay, true);
}

} // namespace Verrin::WildWeave::Explosive
