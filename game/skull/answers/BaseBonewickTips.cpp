/*
 * Chooses a random tip among those that fit the current scene and have not been said since the
 * last reset. Awake finds the skull's entity; PlayNextTip reads the scene and the save record
 * afresh on each call, gathers the playable indices, marks the drawn one and has it said on that
 * entity. _lastTip outlives a reset of the played flags, which lets the second try leave out the
 * tip just said.
 */
#include "game/skull/answers/BaseBonewickTips.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickTipList::BonewickTipList(const BonewickTipList& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void BonewickTipList::CopyFields(const BonewickTipList& from, BonewickTipList& to) {
    to._bonewickAudioTips = from._bonewickAudioTips;
    // A copy starts with every tip unsaid, whatever the source has played.
    for (BonewickAudioTip& tip : to._bonewickAudioTips) tip.HasPlayed = false;
}

void BonewickTipList::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The tips on '" + sceneObject().name() + "' have no entity proxy on their object; the skull will not give tips.", this);
}

void BonewickTipList::PlayNextTip(bool retrying) {
    const Verrin::Entities::Entity scene = Verrin::Entities::Entity::Scene();
    Verrin::WildWeave::SceneComponent current;
    if (!scene.IsNull()) scene.TryGet(current);
    const bool ringUnlocked = _micSaveData != nullptr && _micSaveData->TutorialFinished();
    std::vector<std::size_t> playable;
    for (std::size_t i = 0; i < _bonewickAudioTips.size(); ++i) {
        const BonewickAudioTip& tip = _bonewickAudioTips[i];
        if (tip.HasPlayed || !current.HasFlag(tip.SceneMask)) continue;
        if (tip.CheckIfRingIsUnlocked && !ringUnlocked) continue;
        if (retrying && static_cast<int>(i) == _lastTip) continue;
        playable.push_back(i);
    }
    if (playable.empty()) {
        if (retrying) return;
        // Clears tips of other scenes as well. The retry flag limits the recursion to one extra
        // call. With a single playable tip, the second question says nothing but leaves the flag
        // cleared, so the third says it again.
        for (BonewickAudioTip& tip : _bonewickAudioTips) tip.HasPlayed = false;
        PlayNextTip(true);
        return;
    }
    const std::size_t drawn = playable[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(playable.size())))];
    BonewickAudioTip& tip = _bonewickAudioTips[drawn];
    tip.HasPlayed = true;
    _lastTip = static_cast<int>(drawn);
    SayAsLineOf(_entity, tip.AudioAsset.Get(), true);
}

} // namespace WildWeave
