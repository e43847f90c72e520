#pragma once
// The trigger at the bottom of a cup. An object of an entity entering it on layer GolfLayers::Cup (a ball
// that dropped in) plays _audioReward at the object, parented to the rewards' entity's object, plays
// _particleReward and raises ObjectUsedEvent on the rewards' entity from the ball. Any other layer gives
// nothing. `_entity` is wired from the own object or its nearest parent. Physics steps.
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class GolfRewards final : public Verrin::Common::WiredComponent<GolfRewards> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&GolfRewards::_entity));
    }

    GolfRewards();
    static void CopyFields(const GolfRewards& from, GolfRewards& to);

    Verrin::Entities::Entity Entity() const noexcept { return _entity; }

    Engine::Handle<Verrin::Audio::AudioAsset> _audioReward;
    Engine::Handle<Engine::ParticleSystem> _particleReward;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
