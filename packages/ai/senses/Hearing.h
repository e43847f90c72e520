#pragma once
// The sense that remembers which player-caused entity made a loud enough sound near the agent. While
// enabled it listens to EntityHeardSoundEvent on the agent's entity (after band, order 0). A sound
// counts when its source is the player's or caused by the player, or a co-op player's (or spawned by
// one), and its perceived loudness multiplier × loudness × (1 − clamp01(distance / range)) is above
// 0.25 (a range of 0 does not attenuate). Then the source's root spawner, or the most interesting point
// of interest of its body, is remembered for _hearingMemoryCooldown seconds of game time; while
// remembering, every other sound is ignored. Direction and directionality do not count.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace Verrin::AI::SensorySystem::Hearing {

class Hearing : public BaseSense, public Engine::IInjectableComponent {
public:
    static constexpr float HeardLoudness = 0.25f;

    Hearing();
    Hearing(const Hearing& other);
    ~Hearing() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void UpdateSense() override;

    Verrin::Entities::Entity GetFirstObjectHeard() const noexcept { return _objectHeard; }
    // _objectHeard until the memory runs out, then the null entity; its argument is not used.
    Verrin::Entities::Entity CanHearUser(Verrin::Entities::Entity user) const;

    void OnEntityHeardSound(EntityHeardSoundEvent& heard, Verrin::Entities::Entity target,
                            Verrin::Entities::Entity source);

    float _hearingMultiplier = 1.0f;
    float _hearingMemoryCooldown = 5.0f;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntity;
    // The agent's own entity; when not bound, the entity of this object or its nearest parent with one.
    Verrin::Entities::Entity _agentEntity;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister() noexcept;

    Verrin::Entities::Entity _objectHeard;
    float _userHeardTimer = 0.0f;
    Verrin::Entities::Entity _registeredOn;
};

} // namespace Verrin::AI::SensorySystem::Hearing
