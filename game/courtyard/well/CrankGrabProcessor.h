#pragma once
// A crank turned without physics: while held, the pivot (_rotationalTransform) turns about its up axis
// after the hand circling it, eased at _rotationSpeed, within DegreeRange. At an end of the range it
// stops turning, and a hand _distanceNeededToBreak or more from the handle there loses the grab.
// Released within _distanceNeededToStick degrees of an end, it snaps to that end: the pivot goes back
// to the rotation it had before the first frame. The handle keeps its own local position while held.
// Main thread only.
#include <limits>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace WildWeave {

class CrankGrabProcessor final : public Verrin::Interaction::Processors::BaseGrabProcessor<CrankGrabProcessor> {
public:
    CrankGrabProcessor();
    static void CopyFields(const CrankGrabProcessor& from, CrankGrabProcessor& to);

    Verrin::Common::Range DegreeRange() const noexcept { return _degreeRange; }
    void SetDegreeRange(Verrin::Common::Range value) noexcept { _degreeRange = value; }
    float CurrentDegree() const noexcept { return _currentDegree; }
    float CurrentAngle() const noexcept { return _currentAngle; }

    // Editor data.
    float _rotationSpeed = 10.0f;
    Engine::Handle<Engine::Transform> _rotationalTransform;
    float _distanceNeededToBreak = 0.2f;
    float _distanceNeededToStick = 15.0f;

protected:
    void Start() override;
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                    Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool parentMoved,
                       Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Verrin::Interaction::Handlers::IGrabHandler&, bool, Engine::Vector3) override {}

private:
    Engine::Vector3 PivotPosition() const;
    // The pivot's up axis in its parent's space.
    Engine::Vector3 Axis() const;

    Verrin::Common::Range _degreeRange{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Engine::Quaternion _originalRotation = Engine::Quaternion::identity();
    Engine::Vector3 _oldDirection{};
    Engine::Vector3 _originalLocalPos{};
    float _lastValidDegree = 0.0f;
    Engine::Ref<Verrin::Interaction::Interactables::IGrabbable> _grabbable;
    float _currentDegree = 0.0f;
    float _currentAngle = 0.0f;
};

} // namespace WildWeave
