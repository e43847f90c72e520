#pragma once
// The suit of armour in the courtyard that catches small objects tossed into its reach and throws them
// back to the player's nearer hand in a ballistic arc.
//
// Each physics step, a collider inside the catcher's trigger starts a catch while the armour is idle
// when it has a body, belongs to an entity of scale 0.7 or less that is not part of the user, not immune
// to physics magic, has a Grabbable, is held by someone or seen by the player (camera within 45° of the
// armour), and the last throw ended more than _delayForThrowingAgain ago (scaled time; also counted from
// start-up). The armour's right-hand effector then reaches for the object (any collider leaving the
// trigger gives up), makes whoever holds it let go and takes it into its scripted grab handler, winds
// up for 0.3 s, throws for 0.4 s, and on leaving the throw lets go (an object taken away meanwhile only
// loses its mark): GrabbedByArmorCatcherComponent goes, ArmorCatcherThrowEvent is raised, and the body
// gets the velocity of the lobbed launch angle that reaches 0.4 m above the nearer hand (one throw in
// _oneInChanceForUpper uses the flat angle), or when no angle reaches, a velocity change toward 4 m
// above it. For 0.5 s after the throw the body ignores
// _excludeGrabbedObjectLayers. The armour rests 1 s before it is idle again.
//
// States run as one routine loop started on enable and stopped on disable; the state and fields are
// kept. The IK solver is any behaviour that does the reaching (enabled while reaching, disabled 1 s
// after a throw ends); the catcher keeps the right-hand effector's position weight. Crossbow bolts
// (CrossbowBoltComponent) hitting the armour clank with the clips in turn. Main thread only.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class ArmorCatcher final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    enum class State : int32_t { Idle = 0, Grabbing = 1, GettingReady = 2, Throw = 3, ThrowEnd = 4 };

    static constexpr float MaxCatchScale = 0.7f;
    static constexpr float LookAngle = 45.0f;
    static constexpr float ReachDistance = 0.04f;

    ArmorCatcher();
    static void CopyFields(const ArmorCatcher& from, ArmorCatcher& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // For animation events and other components.
    void SetState(State aState) noexcept { _CurrentState = aState; }
    // Whether the main camera looks toward the armour within `aRange` degrees (strictly).
    bool IsLookingWithinAngle(float aRange);
    // The two launch angles (radians) that carry a projectile at speed v to a point x metres away and y
    // metres higher under the physics gravity; false (both 0) when it cannot reach.
    static bool TryGetLaunchAngle(float x, float y, float v, float& anglePlus, float& angleMinus);
    static bool TryGetLaunchAngle(float x, float y, float v, float g, float& anglePlus, float& angleMinus);
    // Whether a draw r in [0, oneInChance) gives the lobbed angle: every draw but 0, so the flat angle
    // comes one throw in oneInChance (always for 1 or less).
    static bool ThrowsLobbed(int r, int oneInChance) noexcept { return oneInChance > 1 && r != 0; }
    void AnimateHandIK(float from, float to, float time);
    void Change(float aValue) noexcept { _handPositionWeight = aValue; }
    void DisableIK();
    void RevertExcludeLayersOnThrownObject();
    void CheckGrabbedObjectState() noexcept {
        if (_targetObject.IsNull()) _CurrentState = State::Idle;
    }

    State _CurrentState = State::Idle;
    Engine::Handle<Engine::Behaviour> _FullBodyIK;
    Engine::Handle<Engine::Transform> _HandEffector_R;
    Engine::Handle<Engine::SceneObject> _HandBone_R;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::Transform> _GazeTarget;
    Engine::Handle<Engine::Transform> _REF_PlayerCompass;
    Engine::Handle<Verrin::Interaction::Handlers::ArtificialGrabHandler> _artificialGrabHandler;
    std::vector<Engine::Handle<Engine::AudioClip>> _AUDIO_Clips;
    Engine::Handle<Engine::AudioSource> _REF_AudioSource;
    float _delayForThrowingAgain = 2.0f;
    float _forceMultiplier = 1.25f;
    Verrin::Common::Range _forceRange{2.5f, 15.0f};
    float _forceMultiplierForArticulation = 0.0f;
    float _lesserUpMultiplier = 0.4f;
    float _upMultiplier = 4.0f;
    int _oneInChanceForUpper = 5;
    Engine::LayerMask _excludeGrabbedObjectLayers;

    Verrin::Entities::Entity targetObject() const noexcept { return _targetObject; }
    float timeOfLastThrow() const noexcept { return _timeOfLastThrow; }
    float handPositionWeight() const noexcept { return _handPositionWeight; }
    int audioIndex() const noexcept { return _audioIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine FSM();
    Engine::Routine Idle();
    Engine::Routine Grabbing();
    Engine::Routine GettingReady();
    Engine::Routine Throw();
    Engine::Routine ThrowEnd();
    void LetGoAndThrow();
    Verrin::Interaction::Interactables::Grabbable* FindGrabbable() const;
    void SetThrowing(bool throwing) const;

    Verrin::Entities::Entity _targetObject;
    Engine::Vector3 _initGazeTarget;
    Engine::Handle<Engine::Transform> _lastThrownObject;
    float _timeOfLastThrow = 0.0f;
    float _originalMultiplier = 1.25f;
    int _audioIndex = 0;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _currentGrabbable;
    Engine::LayerMask _previousGrabbedObjectExcludeLayers;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    float _handPositionWeight = 0.0f;
    bool _monitoring = false;
};

} // namespace WildWeave
