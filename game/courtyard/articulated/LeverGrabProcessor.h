#pragma once
// A two-position lever on an articulated hinge, moved by hand. Angles are signed degrees about the world
// direction of _angleAxis (local), measured from the lever's pointing direction (_leverUpDirection,
// local) at creation, so the scene places the lever at the hinge's zero.
//
// Held, the lever follows the angle of the hand's grab point about the hinge (less the grab's own angle
// against the lever at grab start), closing _lerpSpeed x frame time of the gap each frame, clamped to
// plus or minus _maxAngleFromZero, by setting the target of the hinge's drive; the hand is made to let
// go once its grab point is _distanceToBreak or more from the lever. Let go, the drive springs it to the
// end on the side of _originalAngle it is on. Crossing past _maxAngleFromZero - _snapAngle raises
// LeverPulledUpEvent, past the opposite raises LeverPulledDownEvent, once per change of state (the
// lever starts down whatever _defaultUp says).
//
// The drive (limits of plus or minus _maxAngleFromZero, damping 1.5, no force limit) goes to the x, y or
// z drive as _driveAxisToUse is right, up or forward; any other axis sets no drive. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ArticulationDrive.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace WildWeave {

class LeverGrabProcessor final : public Verrin::Interaction::Processors::BaseGrabProcessor<LeverGrabProcessor> {
public:
    using LeverEventHandler = Engine::CallbackList<void()>;
    static constexpr float Stiffness = 50.0f;
    static constexpr float Damping = 1.5f;

    LeverGrabProcessor();
    static void CopyFields(const LeverGrabProcessor& from, LeverGrabProcessor& to);

    LeverEventHandler& LeverPulledUpEvent() noexcept { return _leverPulledUpEvent; }
    LeverEventHandler& LeverPulledDownEvent() noexcept { return _leverPulledDownEvent; }

    void SetDrive(float stiffness, float angle);

    float CurrentAngle() const noexcept { return _currentAngle; }
    bool IsInUpPosition() const noexcept { return _isInUpPosition; }
    const Engine::ArticulationDrive& Drive() const noexcept { return _drive; }
    // The lever's angle now (signed, about the hinge, from its pointing direction at creation).
    float PointingAngle() const;
    Engine::ArticulationBody* ArticulationBody() const noexcept { return _articulationBody.Get(); }

    // Editor data.
    bool _defaultUp = false;
    Engine::Vector3 _driveAxisToUse = Engine::Vector3::right();
    Engine::Vector3 _angleAxis = Engine::Vector3::right();
    Engine::Vector3 _leverUpDirection = Engine::Vector3::up();
    float _maxAngleFromZero = 40.0f;
    float _snapAngle = 5.0f;
    float _lerpSpeed = 10.0f;
    float _distanceToBreak = 1.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool parentMoved,
                       Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Verrin::Interaction::Handlers::IGrabHandler&, bool, Engine::Vector3) override {}

private:
    Engine::Vector3 AngleAxisWorld() const;
    Engine::Vector3 PointingWorld() const;

    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    float _currentAngle = 0.0f;
    bool _isInUpPosition = false;
    float _originalAngle = 0.0f;
    Engine::Vector3 _originalDirection{};
    float _additionalAngle = 0.0f;
    LeverEventHandler _leverPulledUpEvent;
    LeverEventHandler _leverPulledDownEvent;
    Engine::ArticulationDrive _drive;
};

} // namespace WildWeave
