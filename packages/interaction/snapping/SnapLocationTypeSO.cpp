#include "packages/interaction/snapping/SnapLocationTypeSO.h"

#include <algorithm>
#include <limits>

#include "packages/interaction/snapping/SnapExtensions.h"

namespace Verrin::Interaction::Snapping {

void SnapLocationTypeSO::RegisterLocation(ISnapLocation& location) {
    if (std::find(_snapLocations.begin(), _snapLocations.end(), &location) == _snapLocations.end())
        _snapLocations.push_back(&location);
}

void SnapLocationTypeSO::UnregisterLocation(ISnapLocation& location) {
    std::erase(_snapLocations, &location);
}

bool SnapLocationTypeSO::ClosestLocation(Engine::Vector3 worldPos, float maxDistance,
                                         ISnapLocation*& closestLocation) const {
    ISnapLocation* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ISnapLocation* location : _snapLocations) {
        if (IsOccupied(*location)) continue;
        const float d = Engine::Vector3::Distance(location->Transform().position(), worldPos);
        if (d <= maxDistance && d <= bestDistance) {
            best = location;
            bestDistance = d;
        }
    }
    closestLocation = best;
    return best != nullptr;
}

void SnapLocationTypeSO::OnObjectDestroy() {
    _snapLocations.clear();
    Engine::Object::OnObjectDestroy();
}

} // namespace Verrin::Interaction::Snapping
