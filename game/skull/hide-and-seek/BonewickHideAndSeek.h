#pragma once
// The skull plays hide and seek. A scene component on the skull's object (beside its entity proxy, its
// grab component and its rigid body, which it is wired to at creation); the rig and the eye tracking
// are injected.
//
// Started by the let's-play-a-game intent naming hide and seek (UserUtteredIntentEvent from any source,
// During band, order 0, consumed), or with eye tracking by both eyes shut for
// _durationToTriggerHideAndSeek while the player holds or looks at the skull. Preparing says the
// announcement; its clip's length plus ActivationPause unscaled seconds later the skull hides unless the
// player peeked (an eye open while preparing, with eye tracking): then it says the peeking line and,
// once _durationToCancelHideAndSeek has passed with the eyes not both shut, calls the game off.
// Hiding: its size goes back to normal, it floats no more, it is let go, it stops, a puff and the
// teleport sound mark where it was, and it moves to a hiding place (BonewickHidingPlaceComponent),
// never the same one twice in a row while there are others; it asks for IsBeingUsedComponent and
// BonewickIsInHideAndSeekComponent, says the started line and falls into deep sleep. A hint every
// _durationForHideAndSeekHint. Found when, for _staringDurationToFindBonewick, the player looks at it
// closely (within the horizontal and vertical angles, with a clear line on _layersToIncludeForLinecast)
// from its hiding place, or it has been taken more than _minDistanceFromHidingSpotToTriggerFind away;
// the timer waits while the skull speaks. Found, it wakes, says the found line, and in the scenes of
// _teleportBackSceneMask goes back (puffs, sound) to where it stood on its first frame
// _durationUntilTeleportingBackIfFound unscaled seconds later, unless the player holds it then.
//
// All timers count scaled game time. A request while the game is preparing, running or finishing is
// taken and ignored. A scene without hiding places has no game: the request is taken and nothing else
// happens. Nothing happens in a frame without a gaze ray. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/scene/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/flow/events/ThraneScene.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickHideAndSeek final : public Verrin::Common::WiredComponent<BonewickHideAndSeek>,
                                  public Engine::IInjectableComponent {
public:
    // Seconds after the announcement's clip before the skull hides.
    static constexpr float ActivationPause = 1.5f;
    // How long a puff stays.
    static constexpr float PuffLifetime = 2.0f;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&BonewickHideAndSeek::_entity),
                          GetComponentAttribute(&BonewickHideAndSeek::_grabbable),
                          GetComponentAttribute(&BonewickHideAndSeek::_rigidbody));
    }

    BonewickHideAndSeek();
    static void CopyFields(const BonewickHideAndSeek& from, BonewickHideAndSeek& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    float _durationToTriggerHideAndSeek = 3.0f;
    float _staringDurationToFindBonewick = 1.0f;
    float _durationForHideAndSeekHint = 30.0f;
    float _durationToCancelHideAndSeek = 3.0f;
    float _durationUntilTeleportingBackIfFound = 3.0f;
    Verrin::WildWeave::ThraneSceneMask _teleportBackSceneMask = Verrin::WildWeave::ThraneSceneMask::None;
    float _angleLookAtBonewickHorizontal = 15.0f;
    float _angleLookAtBonewickVertical = 15.0f;
    float _maxLookAtAngle = 20.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _hideAndSeekTriggeredAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _foundBonewickReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _userPeekingInHideAndSeekAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _userCancelledHideAndSeekAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _hideAndSeekHintAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _hideAndSeekStartedAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _teleportAudio;
    Verrin::Common::Prefab _poofEffect;
    Engine::LayerMask _layersToIncludeForLinecast{Engine::LayerMask(-1)};
    float _minDistanceFromHidingSpotToTriggerFind = 0.25f;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    bool preparing() const noexcept { return _preparingHideAndSeek; }
    bool hiding() const noexcept { return _hideAndSeekActive; }
    bool finishing() const noexcept { return _finishingHideAndSeek; }
    bool userPeeked() const noexcept { return _userPeekedInHideAndSeek; }
    const std::vector<Verrin::Entities::Entity>& hidingSpots() const noexcept { return _hidingSpots; }
    Engine::Vector3 hidingSpotPosition() const noexcept { return _hidingSpotPosition; }
    Engine::Vector3 startingPosition() const noexcept { return _originalBonewickPosition; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered);
    void CollectHidingSpots();
    void PrepareHideAndSeek();
    void ActivateHideAndSeek();
    void Found();
    void TeleportBack();
    void ReadEyes();
    bool FindConditionHolds(const Verrin::Common::RayData& gaze, Engine::Vector3 centre) const;
    bool LineOfSightReachesSkull(Engine::Vector3 origin, Engine::Vector3 centre) const;
    bool IsHeld() const;
    Engine::Vector3 Centre() const;
    void MoveSkull(Engine::Vector3 position, Engine::Quaternion rotation);
    void Puff(Engine::Vector3 position) const;
    // A hiding place's index, never the last one while there are others; -1 when there is none.
    int ChooseHidingSpot();

    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IEyeTrackingInput> _eyeTrackingInput;

    bool _preparingHideAndSeek = false;
    bool _userPeekedInHideAndSeek = false;
    bool _hideAndSeekActive = false;
    bool _finishingHideAndSeek = false;
    bool _bothEyesClosed = false;
    bool _bothEyesOpen = false;
    bool _leftEyeClosed = false;
    bool _rightEyeClosed = false;
    bool _leftEyeClosedValid = false;
    bool _rightEyeClosedValid = false;
    bool _hasEyeTracking = false;
    bool _lookingAtBonewick = false;
    float _closedEyesTimer = 0.0f;
    float _cancelHideAndSeekTimer = 0.0f;
    float _findBonewickTimer = 0.0f;
    float _hideAndSeekActiveTimer = 0.0f;
    std::vector<Verrin::Entities::Entity> _hidingSpots;
    int _lastHidingSpot = -1;
    Engine::Vector3 _originalBonewickPosition = Engine::Vector3::zero();
    Engine::Quaternion _originalBonewickRotation = Engine::Quaternion::identity();
    Engine::Vector3 _hidingSpotPosition = Engine::Vector3::zero();
    Verrin::Common::DelayedInvoke _activation;
    Verrin::Common::DelayedInvoke _teleportBack;
    bool _listening = false;
};

} // namespace WildWeave
