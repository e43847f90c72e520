#pragma once
// Snaps its grabbable into the nearest free location of its type within its distance when the grabbable
// is let go, and keeps it on the location's pose (after every per-frame update) until the location's
// stop event. A destroyed attribute leaves its location first; a location destroyed under it simply
// stops holding it, and the attribute snaps again on its next release.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/ISnapLocation.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace Verrin::Interaction::Attributes {

class SnapToLocationAttribute : public BaseAttributeComponent<ISnapToLocationAttribute, Interactables::IGrabbable> {
public:
    static constexpr float DefaultMaxDistanceToSnap = 0.1f;

    ISnapToLocationAttribute& Attribute() override { return *this; }
    Snapping::ISnapLocation* OccupyingLocation() const override { return _occupyingLocation.Get(); }

    // Editor data.
    void SetSnapLocationType(Snapping::SnapLocationTypeSO* type) noexcept { _snapLocationType = type; }
    float MaxDistanceToSnap() const noexcept { return _maxDistanceToSnap; }
    void SetMaxDistanceToSnap(float metres) noexcept { _maxDistanceToSnap = metres; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnGrabbableStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler);
    void OnLocationStopSnap(Snapping::ISnapLocation& location, ISnapToLocationAttribute& occupiedBy);

    Engine::Handle<Snapping::SnapLocationTypeSO> _snapLocationType;
    float _maxDistanceToSnap = DefaultMaxDistanceToSnap;
    Engine::Ref<Snapping::ISnapLocation> _occupyingLocation;
    // The grabbable whose stop event OnEnable subscribed to.
    Engine::Ref<Interactables::IGrabbable> _subscribedGrabbable;
};

} // namespace Verrin::Interaction::Attributes
