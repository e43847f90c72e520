/*
 * Each update first sets the ring's speed limit, then moves one stored colour toward the active
 * settings' colour and stamps it on the ring's particles. The speed step comes before the settings
 * check, so it works without a held magic.
 */
#include "game/magic/held/WildWeaveLoop.h"

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void WildWeaveLoop::Awake() { _wildWeave = GetComponentInParent<WildWeaveBehavior>(true); }

void WildWeaveLoop::Update() {
    Engine::ParticleSystem* ring = _particleRingWorld.Get();
    if (ring == nullptr) return;
    const bool telekinesis =
        Verrin::Entities::Components::EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities().Any();
    ring->limitVelocityOverLifetime().SetLimitMultiplier(telekinesis ? TelekinesisLimitMultiplier : 1.0f);

    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    const WildWeaveSettings* settings = wildWeave != nullptr ? wildWeave->GetSettings() : nullptr;
    if (settings == nullptr) return;
    // At 0.02 s per frame t is 0.06, so a channel going from 1 to 0 passes 0.94, then 0.8836. A
    // frame longer than a third of a second clamps t to 1 and lands on the target.
    const float t = Engine::Mathf::Clamp01(ColorSpeed * Verrin::Common::VerrinTime::deltaTime().Value);
    _currentParticleColor = Engine::Color::Lerp(_currentParticleColor, settings->ParticleDefaultColor(), t);
    std::span<Engine::Particle> buffer(_particles);
    // Checked after the fade step, so the stored colour keeps moving while the ring is too full.
    if (ring->particleCount() > static_cast<int32_t>(buffer.size())) {
        if (!_warnedTooManyParticles)
            Engine::Log::Warning("The particle ring holds more particles than the held magic's buffer (" +
                                     std::to_string(buffer.size()) + "); it keeps its colour.",
                                 &sceneObject());
        _warnedTooManyParticles = true;
        return;
    }
    const int32_t count = ring->GetParticles(buffer);
    const Engine::Color32 color(_currentParticleColor);
    // Entries from count on may be left over from earlier frames, so they are neither coloured nor
    // written back.
    for (int32_t i = 0; i < count; ++i) buffer[static_cast<std::size_t>(i)].startColor = color;
    ring->SetParticles(buffer, count);
}

} // namespace WildWeave
