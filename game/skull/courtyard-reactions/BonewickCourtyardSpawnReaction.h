#pragma once
// The skull's greeting when it turns up in the courtyard. On the skull's template; the skull entity is
// that of its object or the nearest parent with one.
//
// Implements BonewickCourtyardSpawnEvent on the skull (During band, order 0). A skull made just after a
// return from a teleport scene (the run's outcome was not None when the skull was injected) leaves the
// event alone: the return has its own line. Otherwise the event is consumed: a first spawn after the
// scene load greets _delayUntilReaction scaled seconds later with the portal circle's or the courtyard
// centre's first line (none at the train stop); a later spawn or respawn says its kind's respawn line
// at once. Lines are immediate; a missing one says nothing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/skull/courtyard-reactions/ReturnFromTeleportSceneSessionSaveData.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickCourtyardSpawnReaction final : public Verrin::Common::WiredComponent<BonewickCourtyardSpawnReaction>,
                                             public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickCourtyardSpawnReaction::_entity));
    }

    BonewickCourtyardSpawnReaction();
    static void CopyFields(const BonewickCourtyardSpawnReaction& from, BonewickCourtyardSpawnReaction& to);
    // The outcome is read here, before any component of the skull wakes and the return reaction clears it.
    void InjectMembers(Engine::DI::Injector& in) override;

    float _delayUntilReaction = 3.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _trainstopRespawn;
    Engine::Handle<Verrin::Audio::AudioAsset> _initialCourtyardSpawn;
    Engine::Handle<Verrin::Audio::AudioAsset> _courtyardRespawn;
    Engine::Handle<Verrin::Audio::AudioAsset> _initialPortalCircleSpawn;
    Engine::Handle<Verrin::Audio::AudioAsset> _portalCircleRespawn;

    ReturnFromTeleportSceneFlag flag() const noexcept { return _flag; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSpawned(BonewickCourtyardSpawnEvent& spawned);

    Verrin::Entities::Entity _entity;
    std::shared_ptr<ReturnFromTeleportSceneSessionSaveData> _sessionSaveData;
    ReturnFromTeleportSceneFlag _flag = ReturnFromTeleportSceneFlag::None;
    Verrin::Common::DelayedInvoke _greeting;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
