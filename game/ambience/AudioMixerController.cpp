/*
 * Keeps requests sorted by falling priority and moves the mixer when an add or a remove affects
 * the front of the list. The default snapshot is never an entry: it is read from the settings on
 * enable and when the last request goes. The settings must therefore be in place before the
 * component is enabled.
 */
#include "game/ambience/AudioMixerController.h"

#include <algorithm>
#include <functional>

#include "engine/di/Injector.h"

namespace WildWeave {

// Hashes the two addresses, not what they point to. A snapshot that reads as null counts as 0, so
// an entry's hash can change once its snapshot is gone.
std::size_t AudioMixerController::MixerSnapshot::GetHashCode() const noexcept {
    const Engine::AudioMixerSnapshot* snapshot = Snapshot.Get();
    const std::size_t snapshotHash = snapshot == nullptr ? 0 : std::hash<const void*>{}(snapshot) * 397;
    const std::size_t keyHash = Key == nullptr ? 0 : std::hash<const void*>{}(Key);
    return snapshotHash ^ keyHash;
}

void AudioMixerController::InjectMembers(Engine::DI::Injector& in) { in(_bonewickAudioSettings); }

void AudioMixerController::TransitionTo(Engine::AudioMixerSnapshot* snapshot, float transitionTime) {
    if (snapshot != nullptr) snapshot->TransitionTo(transitionTime);
}

void AudioMixerController::OnEnable() { TransitionTo(_bonewickAudioSettings.DefaultAudioMixerSnapshot.Get(), 0.0f); }

// With priorities 5, 3, 3, 1 listed, a new 3 goes in just before the 1 and a new 5 lands second,
// so neither moves the mixer; a 6 lands first and does. The same pair added twice is kept as two
// entries.
void AudioMixerController::AddSnapshot(Engine::AudioMixerSnapshot* snapshot, const void* key, int32_t priority,
                                       float transitionTime) {
    // After every entry of greater or equal priority.
    const auto at = std::upper_bound(_snapshots.begin(), _snapshots.end(), priority,
                                     [](int32_t p, const auto& entry) { return p > entry.Priority; });
    // Worked out before the insert, which may invalidate the iterator.
    const bool first = at == _snapshots.begin();
    _snapshots.insert(at, Verrin::Common::Prioritized<MixerSnapshot>(
                              priority, MixerSnapshot{Engine::Handle<Engine::AudioMixerSnapshot>(snapshot), key}));
    if (first) TransitionTo(snapshot, transitionTime);
}

void AudioMixerController::RemoveSnapshot(Engine::AudioMixerSnapshot* snapshot, const void* key, float transitionTime) {
    const MixerSnapshot wanted{Engine::Handle<Engine::AudioMixerSnapshot>(snapshot), key};
    // Finds the first match only, so a pair added twice has to be removed twice.
    const auto it = std::find_if(_snapshots.begin(), _snapshots.end(),
                                 [&](const auto& entry) { return entry.Value == wanted; });
    if (it == _snapshots.end()) return;
    const bool wasFirst = it == _snapshots.begin();
    _snapshots.erase(it);
    if (!wasFirst) return;
    // If the new front entry's snapshot is gone, Get gives null and TransitionTo leaves the mixer
    // where it is.
    TransitionTo(_snapshots.empty() ? _bonewickAudioSettings.DefaultAudioMixerSnapshot.Get()
                                    : _snapshots.front().Value.Snapshot.Get(),
                 transitionTime);
}

} // namespace WildWeave
