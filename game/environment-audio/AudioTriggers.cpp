/*
 * Keeps the shared list of occupied zones up to date as colliders come and go, and turns each
 * counted entry or exit into one fade request. Both trigger callbacks filter by layer first, then
 * edit the list owned by TriggerAudioManager, then call Raise. Exit has to unlist this zone before
 * it searches for a successor, or the zone could pick itself.
 */
#include "game/environment-audio/AudioTriggers.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/environment-audio/TriggerAudioManager.h"

namespace WildWeave {

// Instantiated copies keep their settings.
AudioTriggers::AudioTriggers() {
    // A function-local static runs its initialiser once, so the type is registered at the first
    // construction and later ones skip it.
    static const bool registered = (Engine::ComponentTypes::Register<AudioTriggers>(), true);
    (void)registered;
}

namespace {
void Raise(const AudioTriggerObject& audioTriggerObject) {
    // With no event to raise on, the request is dropped; the zone list has already been changed by
    // then.
    if (auto* fadeEvent = TriggerAudioManager::FadeEvent()) fadeEvent->Invoke(audioTriggerObject);
}
} // namespace

void AudioTriggers::Awake() { _colliderOfObject = GetComponent<Engine::Collider>(); }

bool AudioTriggers::Counts(const Engine::Collider& other) const {
    return _layersToTrigger.Contains(other.sceneObject().layer());
}

void AudioTriggers::OnTriggerEnter(Engine::Collider& other) {
    if (!Counts(other)) return;
    auto& occupied = TriggerAudioManager::audioTriggerColliders();
    const Engine::Handle<AudioTriggers> self(this);
    // A zone is listed once however many colliders enter it, so the single erase on exit removes
    // it completely.
    if (std::find(occupied.begin(), occupied.end(), self) == occupied.end()) occupied.push_back(self);
    Raise(_audioTriggerObjectEnter);
}

void AudioTriggers::OnTriggerExit(Engine::Collider& other) {
    if (!Counts(other)) return;
    auto& occupied = TriggerAudioManager::audioTriggerColliders();
    const Engine::Handle<AudioTriggers> self(this);
    if (const auto listed = std::find(occupied.begin(), occupied.end(), self); listed != occupied.end())
        occupied.erase(listed);

    const AudioTriggers* highest = nullptr;
    for (const Engine::Handle<AudioTriggers>& zone : occupied) {
        const AudioTriggers* live = zone.Get();
        // A zone that has been destroyed can still have a handle here; it is passed over, not
        // removed.
        if (live == nullptr) continue;
        // The null test lets the first live zone win at any priority, even a negative one. The
        // strict comparison keeps the earlier of equals: with priorities 1, 3, 3 the second zone
        // is chosen.
        if (highest == nullptr || live->Priority() > highest->Priority()) highest = live;
    }
    // Copied: a listener may change the zones while the set is being faded.
    const AudioTriggerObject requested = highest != nullptr ? highest->_audioTriggerObjectEnter : _audioTriggerObjectExit;
    Raise(requested);
}

} // namespace WildWeave
