#pragma once
// The skull's voice and gaze while it rewinds and repeats its last line: while
// BonewickPlaybackEffectComponent is on the skull's entity (whoever repeats the line puts it there),
// the mixer is in _effectSnapshot and every read of the entity's GazeTargetComponent gives the point
// 100 units straight ahead of the skull's object. Adding the component moves the mixer to the effect
// snapshot at once; removing it moves the mixer to _defaultSnapshot at once and removes the override.
// Both snapshots are found by name in _audioMixer on Awake; a missing mixer or name is logged there and
// that move is skipped. Disabling the handler removes its override too (the override calls into it).
// Without an entity proxy on its object it does nothing (logged at Awake). Main thread only.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

// On the skull's entity while its last line is rewound and repeated.
struct BonewickPlaybackEffectComponent {};

// Where the skull's eyes look.
struct GazeTargetComponent {
    Engine::Vector3 Point;
};

class BonewickPlaybackEffectHandler final : public Engine::SceneComponent {
public:
    // How far ahead of the skull the overridden gaze point lies.
    static constexpr float StareDistance = 100.0f;

    BonewickPlaybackEffectHandler();
    static void CopyFields(const BonewickPlaybackEffectHandler& from, BonewickPlaybackEffectHandler& to);

    Engine::Handle<Engine::AudioMixer> _audioMixer;
    std::string _defaultSnapshotName;
    std::string _effectSnapshotName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEffectAdded(Verrin::Entities::Events::EntityComponentAddedEvent<BonewickPlaybackEffectComponent>& added);
    void OnEffectRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<BonewickPlaybackEffectComponent>& removed);
    void StareAhead(GazeTargetComponent& gaze);
    void MoveTo(const Engine::Handle<Engine::AudioMixerSnapshot>& snapshot) const;
    void RemoveOverride();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::AudioMixerSnapshot> _defaultSnapshot;
    Engine::Handle<Engine::AudioMixerSnapshot> _effectSnapshot;
    std::shared_ptr<Verrin::Entities::Components::Overrides::ComponentOverrideDelegate<GazeTargetComponent>> _gazeOverride;
    bool _subscribed = false;
};

} // namespace WildWeave
