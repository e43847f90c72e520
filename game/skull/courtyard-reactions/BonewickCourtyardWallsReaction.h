#pragma once
// What the skull says and does about the courtyard's walls. On the skull's object (beside its entity
// proxy, rigid body and, when it has them, its mixer controller and a decal renderer among its
// children, wired at creation).
//
// Over a wall: entering a trigger with an enabled OverCourtyardWallTriggerComponent shouts
// _reactionOverWall (immediate) unless the skull is held, it moves against the trigger's forward axis
// (back in), or engine real time has not reached the shout's cooldown (_reactionOverWallCooldown).
//
// Outside: entering a trigger with an enabled OutsideCourtyardTriggerComponent takes the reaction
// reservation (_reservationRequest; refused, the skull lies where it fell) and runs the stuck routine
// in engine real time: the skull is made kinematic (owner request) and pinned to the trigger's local
// x-y plane with a thud, the mixer snapshot comes in, it complains (landing line, then a random
// _reactions entry without quick repeats, both reserved and uninterruptible), gets that entry's decals
// (clear, a random decal, wetness), and after a draw from _delayBeforeThrowBack it is let go, takes the
// second reservation (_afterThrowBackReservationRequest, granted or not) and throws itself back: a lob
// to a random point of the nearest throw-back area (CourtyardWallThrowBackAreaComponent with a
// collider), else along the trigger's forward axis raised by a lob angle and spread at random. Caught
// within _grabReactionTimeout seconds it says the entry's grabbed line and ends 2 s later; else it ends
// silently. No trigger entry counts while the routine runs.
//
// Thrown objects: an EntityThrownOverCourtyardWallEvent on any entity (After band, order 0) whose
// IdentifierComponent names an entry of _objectOverWallReactions plays that entry's line, at most once
// per _objectOverWallCooldown pause-aware real seconds.
//
// Disabled: the subscription goes, the routine stops, the kinematic request and the snapshot (0.5 s)
// are withdrawn and the reservation disposed. Timers survive. Main thread only.
#include <string>
#include <vector>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/ambience/AudioMixerController.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/skull/courtyard-reactions/CourtyardWallMarkers.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickCourtyardWallsReaction final : public Verrin::Common::WiredComponent<BonewickCourtyardWallsReaction> {
public:
    // Real seconds from the thud to the landing line, and from the grabbed line to the end.
    static constexpr float LandingLineDelay = 0.1f;
    static constexpr float AfterGrabbedLine = 2.0f;
    static constexpr float SnapshotTransition = 0.5f;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        using R = BonewickCourtyardWallsReaction;
        return WireFields(GetComponentAttribute(&R::_entity), GetComponentAttribute(&R::_rigidbody),
                          GetComponentInChildrenAttribute(&R::_litDecalRenderer), GetComponentAttribute(&R::_audioMixerController));
    }

    // What the stuck skull says and gets.
    struct Reaction {
        Engine::Handle<Verrin::Audio::AudioAsset> AudioReaction;
        Engine::Handle<Verrin::Audio::AudioAsset> GrabbedReaction;
        bool Clear = false;
        bool ApplyWet = false;
        std::vector<Engine::Handle<Engine::Material>> Decals;
    };
    // A comment on an object thrown over the wall, by its identifier.
    struct ObjectReaction {
        Engine::Handle<Verrin::Audio::AudioAsset> Reaction;
        std::vector<std::string> Identifiers;
    };

    BonewickCourtyardWallsReaction();
    static void CopyFields(const BonewickCourtyardWallsReaction& from, BonewickCourtyardWallsReaction& to);

    // The launch velocity from `from` that lands on `to` at `angleDegrees` of elevation under the
    // scene's gravity: false for no horizontal distance (below 0.0001 m) or a target too high for the
    // angle.
    static bool TryGetLobImpulse(Engine::Vector3 from, Engine::Vector3 to, float angleDegrees, Engine::Vector3& velocity);

    std::vector<Reaction> _reactions;
    Engine::Handle<Verrin::Audio::AudioAsset> _reactionOverWall;
    float _reactionOverWallCooldown = 5.0f;
    float _objectOverWallCooldown = 5.0f;
    std::vector<ObjectReaction> _objectOverWallReactions;
    Engine::Handle<Verrin::Audio::AudioAsset> _landingReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _landingThud;
    Engine::Handle<Verrin::Audio::AudioAsset> _throwBackAudio;
    Verrin::Common::Range _delayBeforeThrowBack{1.0f, 1.5f};
    Verrin::Common::Range _throwBackRandomAngleRange{2.0f, 10.0f};
    Verrin::Common::Range _throwBackVelocityRange{10.0f, 15.0f};
    Verrin::Common::Range _throwBackLobAngleRange{40.0f, 60.0f};
    float _throwBackTorque = 6.0f;
    float _grabReactionTimeout = 30.0f;
    SerializedFeatureReservationRequest _reservationRequest;
    SerializedFeatureReservationRequest _afterThrowBackReservationRequest;
    Engine::Handle<Engine::AudioMixerSnapshot> _audioMixerSnapshot;

    bool isInRoutine() const noexcept { return _isInRoutine; }
    const ReactionReservation& featureReservation() const noexcept { return _featureReservation; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnThrownOverWall(EntityThrownOverCourtyardWallEvent& thrown, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OverWall(const Engine::Transform& trigger);
    Engine::Routine Stuck(Engine::Handle<Engine::Transform> trigger);
    Engine::Vector3 AimThrowBack(const Engine::Transform& trigger, Engine::Vector3 from) const;
    void ApplyDecals(const Reaction& reaction);
    bool IsHeld() const;
    void Release();
    void End();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer> _litDecalRenderer;
    Engine::Handle<AudioMixerController> _audioMixerController;

    ReactionReservation _featureReservation;
    bool _isInRoutine = false;
    float _reactionOverWallCooldownTimer = 0.0f;
    float _objectOverWallCooldownTimer = 0.0f;
    bool _kinematicRequested = false;
    bool _snapshotAdded = false;
    bool _subscribed = false;
};

} // namespace WildWeave
