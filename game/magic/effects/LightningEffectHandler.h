#pragma once
// The after-shock of a lightning strike: a hit entity with a physics body gets a torque kick at once,
// glowing particles at its body, and twitches every physics step (torque along one random vector for
// every struck body, redrawn after a random time from the time range, times the force strength and
// sin(3 × game time)). When its effect is older than the effect duration (scaled game time, standing
// still while paused) its marker is removed, which ends the effect, and it takes the damage amount as
// Generic damage from the user, passed on to its parents. A later bolt can strike it again. An entity
// without a physics body gets nothing. Physics-modification magic.
//
// The end forgets the body, destroys the particles and removes the entity's LightningDataComponent.
// Nothing runs per step while no body is struck. Main thread only. The settings, the particles, the
// expiry and the damage are ParticleEffectHandler's.
#include <string_view>

#include "engine/math/Vector3.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "game/magic/effects/ParticleEffectHandler.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class LightningEffectHandler final : public ParticleEffectHandler<LightningEffectHandler, LightningEffectComponent> {
public:
    static constexpr std::string_view HandlerName = "LightningEffectHandler";

    // When the effect began on the entity, in scaled game time.
    struct LightningDataComponent {
        float TimeWhenStarted = 0.0f;
    };
    using DataComponent = LightningDataComponent;

    LightningEffectHandler() noexcept : ParticleEffectHandler(Engine::Vector3(1.0f, 1.0f, 1.0f)) {}

    // Whether the entity's body twitches now.
    bool IsTwitching(Verrin::Entities::Entity entity) const { return IsTracked(entity); }

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void Move(float now) override;
};

} // namespace WildWeave
