#pragma once
// An audio zone on an object with a trigger collider. A counted collider (its object's layer in
// _layersToTrigger) entering lists the zone as occupied and asks for its enter set, whatever the
// priorities. One leaving unlists it and asks for the enter set of the highest-priority zone still
// listed (the first entered among equals), or for this zone's exit set when none is. The requests go
// through TriggerAudioManager::FadeEvent.
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "game/environment-audio/AudioTriggerObject.h"

namespace WildWeave {

class AudioTriggers : public Engine::SceneComponent {
public:
    AudioTriggers();
    int32_t _priority = 1;
    AudioTriggerObject _audioTriggerObjectEnter;
    AudioTriggerObject _audioTriggerObjectExit;
    Engine::LayerMask _layersToTrigger;

    int32_t Priority() const noexcept { return _priority; }
    Engine::Collider* ColliderOfObject() const noexcept { return _colliderOfObject.Get(); }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool Counts(const Engine::Collider& other) const;

    Engine::Handle<Engine::Collider> _colliderOfObject;
};

} // namespace WildWeave
