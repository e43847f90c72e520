#pragma once
// Starts and ends the current locomotion mode with a tracked-hand pose in place of the locomotion
// button: the hand shape of `_locomotionGesture`, the palm up (this object's down pointing up, within a
// twist limit) and the thumb out. Opening the hand with the palm still up commits the mode's path;
// turning the palm away cancels it. One per hand; this object's forward and up give the hand's
// pointing and palm directions. A copy keeps the editor data; the services come from its container.
// A hand entity without an input source is logged and the gesture stays idle.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/common/transforms/TransformParentChild.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class LocomotionGestureDetection : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterSnippetsHandsFieldTables();
public:
    static constexpr float StartGestureThreshold = 0.9f;
    static constexpr float EndGestureThreshold = 0.86f;
    // How far (metres, hand space x) the thumb tip must sit outside the index finger's base.
    static constexpr float ThumbOutDistance = 0.033f;
    // The hand's claim in its HandComponent priorities while the gesture is held.
    static constexpr int32_t HandPriority = 3;

    LocomotionGestureDetection();
    static void CopyFields(const LocomotionGestureDetection& from, LocomotionGestureDetection& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetLocomotionGesture(Verrin::Gestures::HandGestureSO* gesture) { _locomotionGesture = gesture; }
    void SetTeleportMaxTwistAngleToStart(float degrees) noexcept { _teleportMaxTwistAngleToStart = degrees; }
    void SetTeleportMinTwistAngleToCancel(float degrees) noexcept { _teleportMinTwistAngleToCancel = degrees; }
    void SetTeleportUpAngleStartRange(Verrin::Common::Range range) noexcept { _teleportUpAngleStartRange = range; }
    void SetTeleportUpAngleCancelRange(Verrin::Common::Range range) noexcept { _teleportUpAngleCancelRange = range; }

    // Services (the container fills them).
    void SetUserInfo(Engine::Ref<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = userInfo; }
    void SetHandEntity(Verrin::Entities::Entity handEntity) noexcept { _handEntity = handEntity; }
    void SetLocomotionManager(Engine::Ref<Verrin::Locomotion::ILocomotionManager> manager) {
        _locomotionManager = std::move(manager);
    }
    void SetFingerCurls(std::shared_ptr<Verrin::Input::IFingerCurlsInput> curls) { _fingerCurls = std::move(curls); }
    void SetTeleportPoseAction(std::shared_ptr<Verrin::Input::IInputAction_Pose> action) {
        _teleportPoseAction = std::move(action);
    }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }

    bool IsInLocomotionGesture() const noexcept { return _isInLocomotionGesture; }
    bool IsLocomotionActive() const noexcept { return _isLocomotionActive; }
    // The pose handed to the mode: the teleport pose relative to the user root.
    const Verrin::Common::ITransform& HandTransform() const noexcept { return _handTransform; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnUserLoaded();
    // The hand entity's input source; false when it has none.
    bool TryGetSource(Verrin::Input::InputSource& source) const;
    void UpdatePose(Verrin::Input::InputSource source);
    bool IsThumbOut(Verrin::Input::InputSource source) const;
    Engine::Vector3 HandForward() const;

    Engine::Handle<Verrin::Gestures::HandGestureSO> _locomotionGesture;
    float _teleportMaxTwistAngleToStart = 0.0f;
    float _teleportMinTwistAngleToCancel = 0.0f;
    Verrin::Common::Range _teleportUpAngleStartRange{-90.0f, 20.0f};
    Verrin::Common::Range _teleportUpAngleCancelRange{-90.0f, 50.0f};

    Engine::Ref<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _handEntity;
    // The scene's locomotion manager, a component: null once destroyed.
    Engine::Ref<Verrin::Locomotion::ILocomotionManager> _locomotionManager;
    std::shared_ptr<Verrin::Input::IFingerCurlsInput> _fingerCurls;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _teleportPoseAction;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;

    bool _isFacingUp = false;
    bool _isInLocomotionGesture = false;
    bool _isLocomotionActive = false;
    bool _isThumbCorrect = false;
    bool _continuousLocomotionActive = false;
    std::optional<Verrin::Common::TransformClass> _transformContainer;
    // The hand whose forward the gesture follows, read from the user each time (the user may go first).
    Verrin::Input::InputSource _currHandSource = Verrin::Input::InputSource::None;
    Verrin::Common::TransformParentChild _handTransform;
};

} // namespace Snippets
