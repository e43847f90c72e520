#pragma once
// Brings the visiting skull once: the first delivered, unconsumed event of any listed type (post
// handlers, registered while enabled) starts the dialog; later ones are ignored for the component's
// lifetime. After _delayUntilSpawn s of real time standing still while paused, the skull's template is
// spawned at _spawnPosition (spawned by the null entity) and its BonewickDropIn (root or child) takes the
// look-speed override. Then, in game time: _delayBetweenSentences, and for each line a forced look when
// set, one clip of its asset, that clip's length plus _delayBetweenSentences; then DespawnBonewick.
//
// Disabling or destroying the component cancels a running dialog. A skull destroyed by someone else
// ends it quietly. A line whose asset gives no clip waits only the delay. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/modifiable/OverrideProperty.h"
#include "game/snippets/bonewick/BonewickDropIn.h"

namespace WildWeave {

// Tags the type references that name entity event types.
struct EntityEventKind {};

class BonewickGenericDropIn final : public Engine::SceneComponent {
public:
    struct BonewickVoiceLines {
        struct BonewickForceLookAt {
            Engine::Handle<Engine::Transform> PositionToLookAt;
            float Duration = 0.0f;
        };
        Engine::Handle<Verrin::Audio::AudioAsset> AudioAsset;
        Verrin::Common::OverrideProperty<BonewickForceLookAt> ForceLookAt;
    };

    BonewickGenericDropIn();
    BonewickGenericDropIn(const BonewickGenericDropIn& other);
    static void CopyFields(const BonewickGenericDropIn& from, BonewickGenericDropIn& to);

    // The visiting skull while it is there.
    BonewickDropIn* Bonewick() const noexcept { return _bonewick.Get(); }
    bool hasSpawned() const noexcept { return _hasSpawned; }

    // Stored.
    Verrin::Common::Prefab _bonewickDropIn;
    std::vector<BonewickVoiceLines> _voiceLines;
    float _delayBetweenSentences = 0.0f;
    Engine::Handle<Engine::Transform> _spawnPosition;
    std::vector<Verrin::Common::TypeReference<EntityEventKind>> _eventsToSpawnBonewick;
    Verrin::Common::OverrideProperty<float> _overrideBonewickLookSpeed;
    float _delayUntilSpawn = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEntityEvent(Verrin::Entities::BoxedValue& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void Spawn();
    void SpeakLine(std::size_t index);
    void Later(void (BonewickGenericDropIn::*step)(), float seconds, bool realtime);
    void LaterLine(std::size_t index, float seconds);

    Engine::Handle<BonewickDropIn> _bonewick;
    bool _hasSpawned = false;
    std::vector<Engine::TypeId> _subscribed;
    Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler _eventHandler;
    Verrin::Common::DelayedInvoke _pending;
};

} // namespace WildWeave
