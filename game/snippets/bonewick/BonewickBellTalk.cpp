/*
 * Turns delayed requests into clips played one after another from a list. Each request adds a
 * timer to _pending, whose callback does the checks and the playing; the source's state therefore
 * counts when the delay ends, not when the request is made.
 */
#include "game/snippets/bonewick/BonewickBellTalk.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

BonewickBellTalk::BonewickBellTalk() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickBellTalk>(&BonewickBellTalk::CopyFields), true);
    (void)registered;
}

void BonewickBellTalk::CopyFields(const BonewickBellTalk& from, BonewickBellTalk& to) {
    to._bonewickCommentClips = from._bonewickCommentClips;
}

void BonewickBellTalk::Awake() { _source = sceneObject().GetComponent<Engine::AudioSource>(); }

void BonewickBellTalk::OnDestroy() {
    // Cancels requests still waiting, so none outlives the component.
    for (const auto& pending : _pending) pending.Cancel();
}

void BonewickBellTalk::PlayBonewickAudio(float startDelay) {
    const Engine::Handle<BonewickBellTalk> self(this);
    _pending.push_back(Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (BonewickBellTalk* talk = self.Get()) talk->PlayAudioLogic();
    }), startDelay));
}

void BonewickBellTalk::PlayAudioLogic() {
    Engine::AudioSource* source = _source.Get();
    if (source == nullptr || source->isPlaying() || _bonewickCommentClips.empty()) return;
    // The clip list is public and may have shrunk since the last play: index 4 with three clips
    // left becomes 2.
    _numberOfClip = std::clamp(_numberOfClip, 0, static_cast<int32_t>(_bonewickCommentClips.size()) - 1);
    source->SetClip(_bonewickCommentClips[static_cast<std::size_t>(_numberOfClip)].Get());
    source->Play();
    // With three clips the index runs 0, 1, 2 and back to 0.
    _numberOfClip = (_numberOfClip + 1) % static_cast<int32_t>(_bonewickCommentClips.size());
}

} // namespace WildWeave
