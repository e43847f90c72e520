#pragma once
// The well's crank: a hand circling the handle turns the target of the crank's articulated-body drive,
// so the crank turns physically. The circling is measured in the world X-Y plane, as the signed angle
// about the pivot's forward axis between the last and the new pivot-to-hand direction; a hand
// _distanceNeededToBreak or more from the handle loses the grab. The drive is a stiff spring (stiffness
// 100, damping 2) toward CurrentCirclePosition, the target kept clamped into DegreeRange.
//
// On the flat screen an interaction on the crank's entity turns it at _desktopAngleChangePerSecond:
// the first one toward the range's maximum (the bucket goes down, labelled "Lower Down"), each later
// one the other way ("Raise Up"). A run ends by itself at the bottom when lowering and at the top when
// raising. The target never runs 360 degrees or more past the clamped position. Main thread only.
#include <limits>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ArticulationDrive.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace WildWeave {

class PhysicalCrankGrabProcessor final
    : public Verrin::Interaction::Processors::BaseGrabProcessor<PhysicalCrankGrabProcessor> {
public:
    using InteractedAddedEvent = ::Verrin::Entities::Events::EntityComponentAddedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;
    using InteractedRemovedEvent = ::Verrin::Entities::Events::EntityComponentRemovedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;

    static constexpr const char* RaiseUp = "Raise Up";
    static constexpr const char* LowerDown = "Lower Down";

    PhysicalCrankGrabProcessor();
    ~PhysicalCrankGrabProcessor() override;
    static void CopyFields(const PhysicalCrankGrabProcessor& from, PhysicalCrankGrabProcessor& to);

    Verrin::Common::Range DegreeRange() const noexcept { return _degreeRange; }
    void SetDegreeRange(Verrin::Common::Range value) noexcept { _degreeRange = value; }
    // The crank's position in degrees, clamped into DegreeRange.
    float CurrentCirclePosition() const noexcept { return _currentCirclePosition; }
    // Degrees turned this frame.
    float ActualRotationAngle() const noexcept { return _actualRotationAngle; }
    // A flat-screen interaction is turning the crank.
    bool IsInteracting() const noexcept { return _isInteracting; }
    // The entity of the crank's handle.
    Verrin::Entities::Entity Entity() const;
    float TargetCirclePosition() const noexcept { return _targetCirclePosition; }

    // Editor data.
    float _distanceNeededToBreak = 1.0f;
    float _desktopAngleChangePerSecond = 1.0f;
    Engine::Handle<Engine::Transform> _rotationalTransform;
    Engine::Handle<Engine::ArticulationBody> _articulationBodyReference;
    Engine::Handle<Verrin::Entities::EntityProxy> _wellGuyEntityProxy;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                    Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool parentMoved,
                       Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Verrin::Interaction::Handlers::IGrabHandler&, bool, Engine::Vector3) override {}

private:
    Engine::Vector3 GrabDirection(Verrin::Interaction::Handlers::IGrabHandler& grabHandler) const;
    void ApplyDrive();
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);
    void OnInteractedRemoved(InteractedRemovedEvent& entityEvent);

    Verrin::Common::Range _degreeRange{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Engine::Vector3 _oldGrabDirection{};
    Engine::ArticulationDrive _xDrive{};
    float _targetCirclePosition = 0.0f;
    Verrin::Entities::Entity _crankEntity;
    Verrin::Entities::Entity _listenedEntity;
    bool _interactionReachedBottom = false;
    bool _goingUp = false;
    float _currentCirclePosition = 0.0f;
    float _actualRotationAngle = 0.0f;
    bool _isInteracting = false;
};

} // namespace WildWeave
