#pragma once
// Says the next of a cycle of skull comments when asked (by scene events, e.g. a bell rung):
// PlayBonewickAudio(startDelay) waits startDelay s of game time, then PlayAudioLogic plays
// _bonewickCommentClips[_numberOfClip] on the object's own source and advances the index, back to 0
// after the last. A request that finds the source playing is dropped and keeps the index. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace WildWeave {

class BonewickBellTalk final : public Engine::SceneComponent {
public:
    BonewickBellTalk();
    static void CopyFields(const BonewickBellTalk& from, BonewickBellTalk& to);

    void PlayBonewickAudio(float startDelay);
    void PlayAudioLogic();
    int32_t numberOfClip() const noexcept { return _numberOfClip; }

    std::vector<Engine::Handle<Engine::AudioClip>> _bonewickCommentClips;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    int32_t _numberOfClip = 0;
    std::vector<Verrin::Common::DelayedInvoke> _pending;
};

} // namespace WildWeave
