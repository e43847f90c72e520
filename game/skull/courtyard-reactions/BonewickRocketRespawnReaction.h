#pragma once
// The skull's line when it is made again after flying off in a rocket or being blown up in one. On the
// skull's template; the skull entity is that of its object or the nearest parent with one.
//
// Implements BonewickCourtyardSpawnEvent on the skull (During band, order -5), before the greeting, which
// its consumption silences. A first spawn after a scene load is left alone. When the scene entity has
// BonewickHadSuccessfulRocketLaunchComponent, the mark is removed, the event consumed and, after
// _delayUntilReaction pause-aware unscaled seconds, the line of the first _successReturnAudios entry of
// that rocket kind is said (none matching: nothing). Else when it has an enabled
// BonewickExplodedInRocketComponent, the mark is removed, the event consumed, the explosion line said
// after the same delay, and one of _burnDecals is drawn over the skull's whole decal surface at the next
// frame (without a decal renderer or decals, no scorch). Otherwise the event goes on. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickRocketRespawnReaction final : public Verrin::Common::WiredComponent<BonewickRocketRespawnReaction> {
public:
    static constexpr int32_t Order = -5;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&BonewickRocketRespawnReaction::_entity),
                          GetComponentInChildrenAttribute(&BonewickRocketRespawnReaction::_litDecalRenderer));
    }

    struct SuccessReturnAudio {
        Engine::Handle<Verrin::Audio::AudioAsset> RespawnAudio;
        int32_t RocketIndex = 0;
    };

    BonewickRocketRespawnReaction();
    static void CopyFields(const BonewickRocketRespawnReaction& from, BonewickRocketRespawnReaction& to);

    float _delayUntilReaction = 0.75f;
    Engine::Handle<Verrin::Audio::AudioAsset> _respawnAfterExplosionAudio;
    std::vector<SuccessReturnAudio> _successReturnAudios;
    std::vector<Engine::Handle<Engine::Material>> _burnDecals;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSpawned(BonewickCourtyardSpawnEvent& spawned);
    void SayLater(Engine::Handle<Verrin::Audio::AudioAsset> line);

    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer> _litDecalRenderer;
    Verrin::Common::DelayedInvoke _line;
    Verrin::Common::DelayedInvoke _scorch;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
