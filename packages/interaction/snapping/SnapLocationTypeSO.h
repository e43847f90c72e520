#pragma once
// A kind of snap location (a data asset). Keeps, at run time only, the enabled locations of its kind in
// the order they registered, and finds the nearest free one. A location destroyed without unregistering
// is passed over.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "packages/interaction/contracts/ISnapLocation.h"

namespace Verrin::Interaction::Snapping {

class SnapLocationTypeSO : public Engine::Object {
public:
    SnapLocationTypeSO() = default;
    explicit SnapLocationTypeSO(std::string name) : Engine::Object(std::move(name)) {}

    // A location registered twice is kept once. Locations are engine objects (ArgumentException otherwise).
    void RegisterLocation(ISnapLocation& location);
    void UnregisterLocation(ISnapLocation& location);
    // The nearest free location within maxDistance (inclusive); of equal distances the later one.
    bool ClosestLocation(Engine::Vector3 worldPos, float maxDistance, ISnapLocation*& closestLocation) const;

    // The registered locations that still live, in order.
    std::vector<ISnapLocation*> SnapLocations() const;

protected:
    void OnObjectDestroy() override;

private:
    std::vector<Engine::Ref<ISnapLocation>> _snapLocations;
};

} // namespace Verrin::Interaction::Snapping
