/*
 * Keeps a list of locations through references that read null once their object is gone, so each
 * reader checks before use. Registering and unregistering also sweep out dead entries, while the
 * const queries skip them and leave the list alone.
 */
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

#include <algorithm>
#include <limits>

#include "packages/interaction/snapping/SnapExtensions.h"

namespace Verrin::Interaction::Snapping {

namespace {
bool IsDead(const Engine::Ref<ISnapLocation>& location) { return location.Get() == nullptr; }
} // namespace

void SnapLocationTypeSO::RegisterLocation(ISnapLocation& location) {
    // Made before the list is touched: a location that is no engine object throws here and changes
    // nothing.
    Engine::Ref<ISnapLocation> added = &location;
    std::erase_if(_snapLocations, IsDead);
    if (std::find(_snapLocations.begin(), _snapLocations.end(), added) == _snapLocations.end())
        _snapLocations.push_back(added);
}

void SnapLocationTypeSO::UnregisterLocation(ISnapLocation& location) {
    std::erase_if(_snapLocations,
                  [&](const Engine::Ref<ISnapLocation>& kept) { return IsDead(kept) || kept.Get() == &location; });
}

std::vector<ISnapLocation*> SnapLocationTypeSO::SnapLocations() const {
    std::vector<ISnapLocation*> live;
    for (const Engine::Ref<ISnapLocation>& location : _snapLocations)
        if (ISnapLocation* l = location.Get()) live.push_back(l);
    return live;
}

bool SnapLocationTypeSO::ClosestLocation(Engine::Vector3 worldPos, float maxDistance,
                                         ISnapLocation*& closestLocation) const {
    ISnapLocation* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<ISnapLocation>& kept : _snapLocations) {
        ISnapLocation* location = kept.Get();
        if (location == nullptr || IsOccupied(*location)) continue;
        const float d = Engine::Vector3::Distance(location->Transform().position(), worldPos);
        // Because of <=, a tie goes to the later entry: with distances 0.08, 0.05 and 0.05 the
        // best moves to the second and then to the third.
        if (d <= maxDistance && d <= bestDistance) {
            best = location;
            bestDistance = d;
        }
    }
    // Written on failure too, so the caller's pointer becomes null and does not keep an earlier
    // result.
    closestLocation = best;
    return best != nullptr;
}

void SnapLocationTypeSO::OnObjectDestroy() {
    _snapLocations.clear();
    Engine::Object::OnObjectDestroy();
}

} // namespace Verrin::Interaction::Snapping
