#pragma once
// The skull comments on the lock wards the player sees unlocking. On each WardUnlockSeenEntityEvent
// (any entity, After band, order 0) while enabled, the next line of _audioAssetsQueue is said
// _delayTime seconds of game time later, as a sound entity spoken by the entity of its object; the
// "Ward Comments" record counts the lines said, so each line comes once over the whole game and unlocks
// after the last line are silent. The line is picked when the unlock is seen: unlocks seen while earlier
// comments still wait take the lines after theirs. Disabling drops the waiting comments (their lines
// stay unsaid). Needs, injected: BonewickWardCommentSaveData. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/BonewickWardCommentSaveData.h"
#include "game/scavenger/WardUnlockSeenEntityEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickWardCommentsManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    BonewickWardCommentsManager();
    ~BonewickWardCommentsManager() override;
    static void CopyFields(const BonewickWardCommentsManager& from, BonewickWardCommentsManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    float _delayTime = 1.0f;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> _audioAssetsQueue;

    // Set by injection; tests set it directly.
    std::shared_ptr<Verrin::WildWeave::Save::BonewickWardCommentSaveData> _bonewickWardCommentSaveData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWardUnlockSeen(Scavenger_Update::WardUnlockSeenEntityEvent& seen);
    void StopListening();
    Engine::Routine Comment(int32_t index);

    Verrin::Entities::Entity _entity;
    int32_t _waitingComments = 0;
    bool _listening = false;
};

} // namespace WildWeave
