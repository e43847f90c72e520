/*
 * Fits a particle system to a target renderer and restyles its live particles as the target's
 * charge changes. OnEnable resolves this object's entity, reads the target from it and subscribes
 * to charge events. OnSpawned reads the target again before configuring and playing the system.
 * The charge handler hears events for other entities too, so it compares each one with the stored
 * target. The property block is shared state: a spawn clears it and the handler refills it.
 */
#include "game/magic/telekinesis/TelekinesisParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
const Engine::ShaderPropertyId& TintColor() {
    // Built on first call, not during static initialisation.
    static const Engine::ShaderPropertyId id("_TintColor");
    return id;
}
} // namespace

TelekinesisParticleEffect::TelekinesisParticleEffect() {
    static const bool registered =
        (Engine::ComponentTypes::Register<TelekinesisParticleEffect>(&TelekinesisParticleEffect::CopyFields), true);
    (void)registered;
}

// Ends any remaining subscription so that no event reaches a destroyed object; after a normal
// disable it does nothing.
TelekinesisParticleEffect::~TelekinesisParticleEffect() { OnDisable(); }

// _listening is left out as well: a copy that took true would leave OnEnable early and never
// subscribe.
void TelekinesisParticleEffect::CopyFields(const TelekinesisParticleEffect& from, TelekinesisParticleEffect& to) {
    to._boundsSizeRange = from._boundsSizeRange;
    to._particleCountForBoundsSize = from._particleCountForBoundsSize;
    to._sizeMultiplierRange = from._sizeMultiplierRange;
    to._colorGradient = from._colorGradient;
    to._grabbedColor = from._grabbedColor;
}

void TelekinesisParticleEffect::OnEnable() {
    // References already set win over the lookup.
    if (_particleSystem.Get() == nullptr) _particleSystem = GetComponent<Engine::ParticleSystem>();
    if (_particleSystemRenderer.Get() == nullptr) _particleSystemRenderer = GetComponent<Engine::ParticleSystemRenderer>();
    // Without an entity there is no target to read, so the component stays unsubscribed.
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _thisEntity)) return;
    _thisEntity.TryGet(_targetEntity);
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&TelekinesisParticleEffect::OnTelekinesisChargeChanged>(this, 0);
}

void TelekinesisParticleEffect::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&TelekinesisParticleEffect::OnTelekinesisChargeChanged>(this);
}

void TelekinesisParticleEffect::OnSpawned(bool) {
    // Drops the tint left by an earlier spawn.
    _propertyBlock = Engine::MaterialPropertyBlock();
    // Picks up a target that was attached or changed after OnEnable ran.
    if (!_thisEntity.IsNull()) _thisEntity.TryGet(_targetEntity);
    Engine::ParticleSystem* system = _particleSystem.Get();
    Engine::Renderer* renderer = _targetEntity.Renderer.Get();
    if (system == nullptr || renderer == nullptr) return;

    const Engine::Vector3 size = renderer->bounds().size();
    const float largest = std::max({size.x, size.y, size.z});
    // With the default bounds range of 0.1 to 2.0, a largest side of 1.05 gives 0.5, and the count
    // range is read there.
    const float count = _particleCountForBoundsSize.Lerp(Verrin::Common::InverseLerp(_boundsSizeRange, largest));
    // Halves go to the even count.
    system->main().maxParticles = std::max(0, static_cast<int32_t>(std::nearbyint(count)));

    const Engine::Vector3 scale = renderer->transform().localScale();
    const float largestScale = std::max({scale.x, scale.y, scale.z});
    if (largestScale != 0.0f) system->shape().normalOffset /= largestScale;
    // A renderer of neither kind leaves the shape as it was, and the system still plays.
    if (auto* mesh = dynamic_cast<Engine::MeshRenderer*>(renderer)) {
        system->shape().shapeType = Engine::ParticleSystemShapeType::MeshRenderer;
        system->shape().meshRenderer = mesh;
    } else if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer)) {
        system->shape().shapeType = Engine::ParticleSystemShapeType::SkinnedMeshRenderer;
        system->shape().skinnedMeshRenderer = skinned;
    }
    system->Play();
}

void TelekinesisParticleEffect::OnTelekinesisChargeChanged(
    Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisChargeComponent>& changed, Entity target, Entity) {
    // A null target could equal a target entity that was never set, so it is rejected separately.
    if (target != _targetEntity.Entity || target.IsNull()) return;
    const float charge = changed.Component.Charge;
    if (Engine::ParticleSystem* system = _particleSystem.Get()) {
        // The sizes are edited in a copy, so they take effect only once SetParticles writes the
        // same count back.
        const int32_t count = system->GetParticles(std::span<Engine::Particle>(_particles));
        const float startSize = _sizeMultiplierRange.Lerp(charge);
        for (int32_t i = 0; i < count; ++i) _particles[static_cast<std::size_t>(i)].startSize = startSize;
        system->SetParticles(std::span<const Engine::Particle>(_particles.data(), static_cast<std::size_t>(count)));
    }
    // Holding is checked only here, so a grab or release shows its colour at the next charge
    // change.
    const Engine::Color color = target.Has<TelekinesisGrabbedComponent>() ? _grabbedColor : _colorGradient.Evaluate(charge);
    _propertyBlock.SetColor(TintColor(), color);
    if (Engine::ParticleSystemRenderer* renderer = _particleSystemRenderer.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace WildWeave
