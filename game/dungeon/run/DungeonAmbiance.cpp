/*
 * Picks the ambience clip for a scene and gives a volume knob its opening value. The two players
 * do their choosing once, in Awake, so the audio source and clip lists must be filled in before
 * then. The three components share no state, and each constructor registers its own type together
 * with its CopyFields.
 */
#include "game/dungeon/run/DungeonAmbiance.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/math/RandomUtil.h"

namespace WildWeave {

FortressAmbianceManager::FortressAmbianceManager() {
    // The static's initialiser runs on the first construction and is skipped afterwards; the comma
    // operator gives it a bool to hold.
    static const bool registered =
        (Engine::ComponentTypes::Register<FortressAmbianceManager>(&FortressAmbianceManager::CopyFields), true);
    (void)registered;
}

void FortressAmbianceManager::InjectMembers(Engine::DI::Injector& in) { in.Optional(_dungeonSceneEvent); }

void FortressAmbianceManager::Awake() {
    Engine::AudioSource* source = _audioSource.Get();
    if (!_dungeonSceneEvent || source == nullptr) return;
    for (const AmbianceLevel& entry : _ambianceLevels) {
        if (entry.Level != _dungeonSceneEvent->Level) continue;
        source->SetClip(entry.AmbianceClip.Get());
        source->Play();
    }
}

RandomFortressAmbianceManager::RandomFortressAmbianceManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RandomFortressAmbianceManager>(&RandomFortressAmbianceManager::CopyFields), true);
    (void)registered;
}

void RandomFortressAmbianceManager::Awake() {
    Engine::AudioSource* source = _audioSource.Get();
    // The empty test comes before the pick, which needs at least one clip.
    if (source == nullptr || _ambianceClips.empty()) return;
    source->SetClip(Verrin::Common::RandomUtil::GetBetterRandom(_ambianceClips).Get());
    source->Play();
}

AutoActivateVolumeKnowWhenVisible::AutoActivateVolumeKnowWhenVisible() {
    static const bool registered = (Engine::ComponentTypes::Register<AutoActivateVolumeKnowWhenVisible>(
                                        &AutoActivateVolumeKnowWhenVisible::CopyFields),
                                    true);
    (void)registered;
}

void AutoActivateVolumeKnowWhenVisible::OnBecameVisible() {
    if (_hasBecomeVisible) return;
    // Set before the knob is looked up, so a missing knob uses up the one activation too.
    _hasBecomeVisible = true;
    if (VolumeKnob* knob = _volumeKnob.Get()) knob->SetValue(_startVolume);
}

} // namespace WildWeave
