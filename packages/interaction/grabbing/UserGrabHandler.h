#pragma once
// The grab handler of a tracked hand of the user. A press of the grab input tries the hand's triggers
// in order and grabs the best candidate (priority, then score; the first of equals stays); for 0.2 s
// after the request it keeps retrying each frame. Sticky objects stay held until a later press. The
// hand's own colliders stop pushing the held object and return 0.3 s after the release. The throw is
// the pose action's peak velocity, sped up for fast throws and turned into world space by the rig.
//
// Rig motion events: the moved flag compares against the last pose that counted as moved (so a slow
// creep is reported once it adds up), while the velocity is each frame's or physics step's own pose
// change over that frame's or step's time.
//
// Everything it works with may be destroyed under it: a trigger that goes is dropped from its lists (a
// grab through it ends), a held object that goes ends the grab, and the palm centre or hand colliders
// that go are done without. A grab the object refuses, or a retry that only clears the sticky flag,
// turns the hand's collisions with that object back on; a held sticky object destroyed while held
// leaves the next press to grab. Disabling forgets the grab inputs it held, whose releases go unheard.
//
// A copy (a hand's template) keeps the editor data, pointed at its own tree's palm and triggers.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/transforms/TransformOverrideParent.h"
#include "packages/common/transforms/TransformParentChild.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/interaction/grabbing/GrabTrigger.h"
#include "packages/interaction/hand/IHandColliders.h"

namespace Engine {
class Collider;
class SceneObject;
} // namespace Engine

namespace Verrin::Interaction::Handlers {

// The grab handler's throw tuning (UserGrabHandler::ThrowingVelocitySettings). At namespace scope so that it
// is complete, default members included, where the handler declares its modifiable value.
struct UserGrabHandlerThrowingVelocitySettings {
    Common::Range _throwingVelocityRange{3.5f, 6.0f};
    Common::Range _throwingMultiplier{1.0f, 1.5f};
    Engine::AnimationCurve _throwingMultiplierCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    UserGrabHandlerThrowingVelocitySettings() = default;
    UserGrabHandlerThrowingVelocitySettings(Common::Range velocityRange, Common::Range multiplierRange, Engine::AnimationCurve curve)
        : _throwingVelocityRange(velocityRange), _throwingMultiplier(multiplierRange),
          _throwingMultiplierCurve(std::move(curve)) {}
};

class UserGrabHandler : public Engine::SceneComponent,
                        public GrabOffset::IGrabOffsetGrabHandler,
                        public Engine::IInjectableComponent {
    friend void RegisterInteractionGrabbingFieldTables();
public:
    static constexpr float GRAB_TIMER = 0.2f;
    static constexpr float ReenableCollisionDelay = 0.3f;

    using ThrowingVelocitySettings = UserGrabHandlerThrowingVelocitySettings;

    UserGrabHandler();
    ~UserGrabHandler() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data; set before the object wakes.
    void SetIsLeftHand(bool value) { _isLeftHand = value; }
    void SetCenterPalmTransform(Engine::Transform* palm);
    void SetGrabTriggers(std::vector<GrabTrigger*> triggers);
    // The base value; modifiers the container injects (hand tracking's throw settings) act on it.
    void SetThrowingVelocitySettings(ThrowingVelocitySettings settings) {
        _throwingVelocitySettings.SetBaseValue(std::move(settings));
    }
    ModifiableVars::Modifiable<ThrowingVelocitySettings>& ThrowingVelocitySettingsValue() { return _throwingVelocitySettings; }
    // Normally injected.
    void SetGrabAction(std::shared_ptr<Input::IInputAction_Boolean> action) { _grabAction = std::move(action); }
    void SetPoseAction(std::shared_ptr<Input::IInputAction_Pose> action) { _poseAction = std::move(action); }
    void SetParentRigTransform(std::shared_ptr<Common::ITransform> rig) {
        _parentRigTransform = std::move(rig);
        _transform.reset();
    }
    void SetHandColliders(const std::shared_ptr<Hand::IHandColliders>& colliders) { _handColliders = colliders; }
    void SetGrabOffsetTypeHandler(std::shared_ptr<GrabOffset::IGrabOffsetTypeHandler> handler) {
        _grabOffsetTypeHandler = std::move(handler);
    }
    void SetInputSource(Input::InputSource source) { InputSource = source; }

    // IGrabHandler.
    void SubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Add(handler); }
    void UnsubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Remove(handler); }
    void SubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Add(handler); }
    void UnsubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Remove(handler); }
    void SubscribeUpdateEvent(const GrabHandlerEventHandler& handler) override { UpdateEvent.Add(handler); }
    void UnsubscribeUpdateEvent(const GrabHandlerEventHandler& handler) override { UpdateEvent.Remove(handler); }
    void SubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) override { FixedUpdateEvent.Add(handler); }
    void UnsubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) override {
        FixedUpdateEvent.Remove(handler);
    }
    bool IsGrabbing() const override { return _grabbed.Get() != nullptr; }
    Interactables::IGrabbable* Grabbed() const override { return _grabbed.Get(); }
    Engine::SceneObject* GrabbedGameObject() const { return _grabbedGameObject.Get(); }
    bool HasGrabInput() const override;
    Common::ITransform& Transform() override;
    Common::ITransform& GrabTransform() override;
    bool IsMirrored() const override { return _isLeftHand; }
    bool IsEnabled() const override { return enabled(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    bool HasGrabCandidate() const override;
    void ForceStartGrab(Interactables::IGrabbable& grabbable) override;
    // Grabs the best candidate of all triggers.
    void ForceStartGrab();
    bool ForceStopGrab() override;
    void GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) override;
    GrabOffset::GrabOffsetType* GrabOffsetType() const override;

    void AddGrabInput(GrabTrigger* trigger);
    void RemoveGrabInput(GrabTrigger* trigger);
    void SwitchGrabInput(GrabTrigger* trigger);

    // The editor data; the services come from the copy's container.
    static void CopyFields(const UserGrabHandler& from, UserGrabHandler& to);

    bool DisableInputListening() const { return _disableInputListening; }
    void SetDisableInputListening(bool value) { _disableInputListening = value; }
    GrabTrigger* CurrentGrabTrigger() const { return _currentGrabTrigger.Get(); }

    Engine::CallbackList<void(IGrabHandler&, Interactables::IGrabbable&)> StartGrabEvent;
    Engine::CallbackList<void(IGrabHandler&, Interactables::IGrabbable&)> StopGrabEvent;
    Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)> UpdateEvent;
    Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)> FixedUpdateEvent;
    Input::InputSource InputSource = Input::InputSource::None;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    struct Best {
        Engine::Ref<Interactables::IGrabbable> grabbable;
        Engine::Handle<Engine::SceneObject> gameObject;
        Engine::Handle<GrabTrigger> trigger;
    };
    struct RigSample {
        Engine::Vector3 position;
        Engine::Quaternion rotation = Engine::Quaternion::identity();
    };

    void OnGrabDown(Input::IInputAction_Boolean& action, Input::InputSource source);
    void OnGrabUp(Input::IInputAction_Boolean& action, Input::InputSource source);
    void GrabRequest(GrabTrigger* trigger);
    // False when the trigger's input is held already.
    bool InsertGrabInput(GrabTrigger* trigger);
    static bool ConsiderTrigger(GrabTrigger& trigger, Best& best, int& bestPriority, float& bestScore);
    Best BestCandidate(GrabTrigger* only) const;
    void Grab(Interactables::IGrabbable& grabbable, Engine::SceneObject* gameObject, GrabTrigger* trigger);
    void Release();
    void SetIgnoreCollisionWith(Engine::SceneObject& object, bool ignore);
    void ReenableCollision();
    Common::ITransform* WrapperOf(const GrabTrigger* trigger);
    // Drops the triggers destroyed since the last look (ending a grab made through one) and a grab
    // whose object is gone.
    void DropGone();
    // The palm centre, or this object once the palm centre is gone.
    Common::TransformWrapper& Palm();
    RigSample CurrentRigSample() const;
    void RaiseRigEvent(Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)>& event, RigSample& previous,
                       RigSample& lastSample, float deltaTime);

    // frame-local: filled and cleared within one call.
    std::vector<Engine::Collider*> _collidersBuffer;

    // The triggers whose input is held (a null one stands for every trigger), each once.
    std::vector<Engine::Handle<GrabTrigger>> _grabInputs;
    bool _isLeftHand = false;
    Engine::Handle<Engine::Transform> _centerPalmTransform;
    std::vector<Engine::Handle<GrabTrigger>> _grabTriggers;
    // Parallel to _grabTriggers.
    std::vector<std::unique_ptr<Common::TransformWrapper>> _triggerWrappers;
    ModifiableVars::Modifiable<ThrowingVelocitySettings> _throwingVelocitySettings{ThrowingVelocitySettings{}};
    std::shared_ptr<Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Common::ITransform> _parentRigTransform;
    Engine::Ref<Hand::IHandColliders> _handColliders;
    std::shared_ptr<GrabOffset::IGrabOffsetTypeHandler> _grabOffsetTypeHandler;
    float _timeGrabbed = 0.0f;
    bool _isStickyGrab = false;
    bool _didIgnoreCollision = false;
    bool _disableInputListening = false;
    bool _listening = false;
    Engine::Handle<GrabTrigger> _palmGrabTrigger;
    RigSample _prevParentPose;
    RigSample _prevParentPoseFixed;
    RigSample _lastFrameSample;
    RigSample _lastStepSample;
    // What the held object follows: the transform of this trigger (none: the hand's Transform()), or,
    // after a switch of input, the pose kept under it.
    Engine::Handle<GrabTrigger> _grabOffsetTrigger;
    std::optional<Common::TransformParentChild> _switchedGrabOffset;
    Engine::Handle<GrabTrigger> _currentGrabTrigger;
    Engine::Handle<Engine::SceneObject> _reenableCollisionObject;
    Common::DelayedInvoke _reenableCollisionDelayedInvoke;
    Engine::Ref<Interactables::IGrabbable> _grabbed;
    Engine::Handle<Engine::SceneObject> _grabbedGameObject;
    Common::TransformWrapper _palm;
    std::optional<Common::TransformOverrideParent> _transform;
};

} // namespace Verrin::Interaction::Handlers
