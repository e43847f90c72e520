#pragma once
// Edits prepared grab offsets in the game: while one hand holds an object with an offset asset of that
// hand's type, the other (free) hand's move and turn buttons move and turn the object in the holding
// hand. The asset changes live (a grabbable that chose it follows at once); when the editing ends its
// values are written to the log. Movements are slowed the farther the free hand is from the object.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/interaction/attributes/GrabOffsetAttribute.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"

namespace Verrin::Interaction::GrabOffset {

class GrabOffsetEditor : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ROTATION_SLOWDOWN_MULTIPLIER = 1.3f;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Writes the asset's name, position and rotation to the log at information level.
    static void LogGrabOffset(const GrabOffsetSO& asset);
    // The text LogGrabOffset writes.
    static std::string FormatGrabOffset(const GrabOffsetSO& asset);

    bool IsEditing() const noexcept { return _isEditing; }
    Handlers::UserGrabHandler* CurrentGrabHandler() const noexcept { return _currentGrabHandler.Get(); }
    Handlers::UserGrabHandler* ManipulationGrabHandler() const noexcept { return _manipulationGrabHandler.Get(); }
    Attributes::GrabOffsetAttribute* CurrentGrabOffset() const noexcept { return _currentGrabOffset.Get(); }
    float SlowdownMultiplier() const noexcept { return _slowdownMultiplier; }

    // Editor data.
    void SetDistanceRange(Common::Range value) noexcept { _distanceRange = value; }
    void SetSlowdownRange(Common::Range value) noexcept { _slowdownRange = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    using HandHandle = Engine::Handle<Handlers::UserGrabHandler>;
    using AttributeHandle = Engine::Handle<Attributes::GrabOffsetAttribute>;

    void OnStartGrab(Handlers::IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable);
    void OnStopGrab(Handlers::IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable);
    void OnPositionChanged(Input::IInputAction_Boolean&, Input::InputSource source, bool pressed) {
        OnButtonChanged(_positionState, source, pressed);
    }
    void OnRotationChanged(Input::IInputAction_Boolean&, Input::InputSource source, bool pressed) {
        OnButtonChanged(_rotationState, source, pressed);
    }
    void OnButtonChanged(bool& state, Input::InputSource source, bool pressed);
    void StartEditing(Handlers::UserGrabHandler& holding, Handlers::UserGrabHandler& free,
                      Attributes::GrabOffsetAttribute& attribute);
    void StopEditing(Interactables::IGrabbable* editedObject);
    // The attribute's offset for the holding hand (mirrored for a mirrored hand).
    Common::TransformStruct HandOffset(Handlers::UserGrabHandler& holding, const Attributes::GrabOffsetAttribute& attribute) const;
    void ComputeManipulateTransform(Handlers::UserGrabHandler& holding, Handlers::UserGrabHandler& free,
                                    const Attributes::GrabOffsetAttribute& attribute);
    static bool IsMirrored(Handlers::UserGrabHandler& hand);
    void Forget(Handlers::UserGrabHandler* hand);

    // Per hand, in the order the hands took their objects.
    std::vector<std::pair<HandHandle, AttributeHandle>> _grabbedObjects;
    Common::Range _distanceRange{0.1f, 0.5f};
    Common::Range _slowdownRange{0.1f, 1.0f};
    std::shared_ptr<Input::IInputAction_Boolean> _positionAction;
    std::shared_ptr<Input::IInputAction_Boolean> _rotationAction;
    std::shared_ptr<Handlers::UserGrabHandler> _leftGrabHandler;
    std::shared_ptr<Handlers::UserGrabHandler> _rightGrabHandler;
    HandHandle _grabHandlers[2];
    // The hands this editor subscribed to, so that a new injection still unsubscribes the right ones.
    std::vector<HandHandle> _subscribedHands;
    std::shared_ptr<Input::IInputAction_Boolean> _subscribedPositionAction;
    std::shared_ptr<Input::IInputAction_Boolean> _subscribedRotationAction;
    bool _isEditing = false;
    HandHandle _currentGrabHandler;
    HandHandle _manipulationGrabHandler;
    AttributeHandle _currentGrabOffset;
    Common::TransformStruct _manipulateTransform;
    bool _positionState = false;
    bool _rotationState = false;
    Engine::Vector3 _prevPos;
    float _slowdownMultiplier = 1.0f;
};

} // namespace Verrin::Interaction::GrabOffset
