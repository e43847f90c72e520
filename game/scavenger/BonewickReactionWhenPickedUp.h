#pragma once
// Lets the skull speak one line the first time the player picks up an object after the skull's cabinet
// was opened with its key (which sets DetectPickup). On a start of grab of its object's Grabbable, while
// enabled: when no line was spoken yet in this run, DetectPickup is set, the clip is set and the scene
// has a game manager, the manager's skull is asked to play the clip with default options; then the
// one line is used up (whether or not the skull spoke) and DetectPickup is cleared. An object without a
// clip never plays and does not use the line up.
//
// Both flags are shared by every such object and kept in the engine's state; they start false, are never
// saved and never reset: the one line is used up for the rest of the run, across scene loads. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace Scavenger_Update {

class BonewickReactionWhenPickedUp : public Engine::SceneComponent {
public:
    // Picking up may trigger the line; set by the skull's cabinet when it is opened with its key.
    static bool DetectPickup() noexcept;
    static void SetDetectPickup(bool value) noexcept;

    BonewickReactionWhenPickedUp();
    static void CopyFields(const BonewickReactionWhenPickedUp& from, BonewickReactionWhenPickedUp& to);

    // Editor data.
    void SetBonewickReaction(Engine::AudioClip* clip) { _BonewickReaction = clip; }

    // A line was spoken (or asked for) in this run.
    static bool HasPickedUp() noexcept;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler);

    Engine::Handle<Engine::AudioClip> _BonewickReaction;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    bool _subscribed = false;
};

} // namespace Scavenger_Update
